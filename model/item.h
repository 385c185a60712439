// Making items, taking them out of the composition, putting them back and deleting them.
#pragma once

#include "model/changes.h"
#include "model/item_times.h"
#include "model/links.h"
#include "model/lists.h"

// A row that asks for no item on that track.
inline constexpr int32_t withoutRow = -1;

struct ItemRequest {
    bool place = false;   // dropped by the user: push others down, find sources, ask for parameters
    bool library = false; // it joins its source only: for the Library and the render cache
    int32_t videoRow = 0;
    int32_t soundRow = 0;
    int32_t start = 0;
    int32_t inPoint = 0;
    int32_t outPoint = unboundedLength;
    MarkerTimes markerTimes = noMarkers;
    int32_t effectNumber = 0;
    std::string name;         // a plug-in names an item that has none
    HGLOBAL params = nullptr; // copied
    uint32_t rateScale = 0;   // with rate, a speed in place of the file's own
    uint32_t rate = 0;
};

// Makes a video item, a sound item, or both as partners, as far as the source and the rows allow.
// Unless they are library items they join the composition, each with an undo entry and ItemChanged.
// Answers with the video item if there is one. A failure shows its message and leaves nothing.
Item* CreateItem(Source& source, const ItemRequest& request);

// The same into other lists, or for a project being read: no undo, and no change is reported.
Item* CreateItem(Source& source, const ItemRequest& request, ItemList& videoList,
                 ItemList& soundList);

// A copy in the same source, with no links, no window and no place in the composition. NULL after
// a message.
Item* CloneItem(const Item& item);

// Takes a placed item out of the composition, with ItemChanged. It loses its window, its selection
// and its links, but remembers its partner, which InsertItem links again if that is still free.
void RemoveItem(Item& item);
void InsertItem(Item& item);

// Destroys an item in any state, and makes undo and the clipboard forget it.
void DeleteItem(Item& item);

// The two commands. With undo on, the items live on in their entries.
void ClearComposition();
void DeleteSelectedItems();

// Has the item's plug-in accept it again, or opens its files again. False after a message.
bool ReopenItem(Item& item);

// A movable block with these bytes; empty when memory is short.
GlobalBlock MakeParamBlock(std::span<const uint8_t> bytes);
