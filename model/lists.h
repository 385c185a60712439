// The composition's four lists, and the queries that find items and sources in a list.
#pragma once

#include "model/records.h"

#include <optional>

inline ItemList VideoItems; // clips, transitions and effects
inline ItemList SoundItems;
inline SourceList LibrarySources;
inline SourceList RenderCacheSources;

inline MarkerList globalMarkers;

// VideoItems or SoundItems, by the item's track.
ItemList& TrackItems(const Item& item);

// Whether it is in one of these two now.
bool IsPlaced(const Item& item);

// The later of their two ends, in ms.
int32_t GetCompositionEnd();

// --- Sets

void AddItemToList(ItemList& list, Item* item);
void RemoveItemFromList(ItemList& list, const Item* item);
void AddSourceToList(SourceList& list, Source* source);
void RemoveSourceFromList(SourceList& list, const Source* source);
bool IsItemInList(const Item* item, const ItemList& list);
bool DoItemListsIntersect(const ItemList& a, const ItemList& b);

// NULL for an index outside the list.
Item* GetItem(const ItemList& list, int32_t index);
Source* GetSource(const SourceList& list, int32_t index);

// The list's size for an item that is not in it.
int32_t GetItemIndex(const Item* item, const ItemList& list);

// --- Items. Results are in list order, and of equals the earlier member wins.

int32_t CountLibraryItemsInList(const ItemList& list);
ItemList CollectItemsAtTime(const ItemList& list, int32_t time);

// Those that overlap or touch [from, to].
ItemList CollectItemsInRange(const ItemList& list, int32_t from, int32_t to);

// Those that no other member uses.
ItemList CollectTopLevelItems(const ItemList& list);

Item* FindItemOnRowAtTime(const ItemList& list, int32_t row, int32_t time);

// The nearest on the item's row that lies wholly after it, or wholly before it.
Item* FindNextItemOnRow(const Item& item, const ItemList& list);
Item* FindPrevItemOnRow(const Item& item, const ItemList& list);

// NULL when none or several cover the time.
Item* FindSingleItemAtTime(const ItemList& list, int32_t time);
bool IsAnyItemAtTime(const ItemList& list, int32_t time);

// From the top row down. GetItemByRowOrder sorts for each call: walk InRowOrder instead.
ItemList InRowOrder(ItemList list);
Item* GetItemByRowOrder(const ItemList& list, int32_t index);

int32_t GetMaxRow(const ItemList& list);                        // 0 without items
int32_t GetMinRow(const ItemList& list);                        // noRow without items
int32_t GetMinRowOfType(const ItemList& list, ItemTrack track); // noRow without such items
int32_t GetLatestEnd(const ItemList& list);                     // 0 without items
int32_t GetEarliestStart(const ItemList& list);                 // unboundedLength without items

struct SnapEdge {
    int32_t time;
    bool isEnd;
};

// The first start or end within [from, to], in VideoItems and then SoundItems; not the nearest.
// Lifted items and the partner of the dragged item, which may be NULL, do not count.
std::optional<SnapEdge> FindSnapEdge(int32_t from, int32_t to, const Item* dragged);

// Whether the parent uses the child, directly or through other transitions and effects.
bool IsParentOf(const Item& parent, const Item& child);

// --- Sources

int32_t CountSourcesOfKind(const SourceList& list, SourceKind kind);
Source* GetSourceOfKind(const SourceList& list, int32_t index, SourceKind kind);

// The first with the same final name or the same thumbnail name. An empty name matches nothing.
Source* FindSourceByFileName(const SourceList& list, const std::array<std::string, 2>& names);

// Source by source.
ItemList CollectLibraryItems(const SourceList& list);
Item* GetNthLibraryItem(const SourceList& list, int32_t index);
