/*
 * Searches, filters and edits the lists of items and sources that the model shares. Most queries
 * hand a test to Matching or FirstMatching, which walk the list in order and dereference each
 * member, so a list must hold no null. The lists hold plain pointers: removing a member destroys
 * nothing. Results are new lists, which do not follow later changes.
 */
#include "model/lists.h"

#include "common/text.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>

namespace {

// A member that is already there keeps its place and the size stays the same, which RestoreLinks
// relies on.
template <class Record>
void AddOnce(std::vector<Record*>& list, Record* record) {
    if (std::ranges::find(list, record) == list.end())
        list.push_back(record);
}

template <class Record>
Record* MemberAt(const std::vector<Record*>& list, int32_t index) {
    // A negative index becomes a huge size_t, so one comparison refuses both ends.
    return size_t(index) < list.size() ? list[index] : nullptr;
}

template <class Record>
std::vector<Record*> Matching(const std::vector<Record*>& list, auto matches) {
    std::vector<Record*> found;
    for (Record* record : list)
        if (matches(*record))
            found.push_back(record);
    return found;
}

template <class Record>
Record* FirstMatching(const std::vector<Record*>& list, auto matches) {
    const auto found = std::ranges::find_if(list, [&](Record* record) { return matches(*record); });
    return found == list.end() ? nullptr : *found;
}

bool IsLibraryItem(const Item& item) {
    return !item.inComposition;
}

SourceList SourcesOfKind(const SourceList& list, SourceKind kind) {
    return Matching(list, [&](const Source& source) { return source.kind == kind; });
}

// The member on the row with the smallest distance that is not negative.
Item* NearestOnRow(const ItemList& list, int32_t row, auto distanceTo) {
    Item* nearest = nullptr;
    // The strict comparison lets the earlier member win a tie.
    for (Item* item : list)
        if (item->row == row && distanceTo(*item) >= 0 &&
            (!nearest || distanceTo(*item) < distanceTo(*nearest)))
            nearest = item;
    return nearest;
}

} // namespace

ItemList& TrackItems(const Item& item) {
    return IsSound(item) ? SoundItems : VideoItems;
}

// The flag alone is not enough: an item may belong to the composition and yet be out of its list
// at the moment.
bool IsPlaced(const Item& item) {
    return item.inComposition && IsItemInList(&item, TrackItems(item));
}

int32_t GetCompositionEnd() {
    return std::max(GetLatestEnd(VideoItems), GetLatestEnd(SoundItems));
}

void AddItemToList(ItemList& list, Item* item) {
    AddOnce(list, item);
}

void RemoveItemFromList(ItemList& list, const Item* item) {
    std::erase(list, item);
}

void AddSourceToList(SourceList& list, Source* source) {
    AddOnce(list, source);
}

void RemoveSourceFromList(SourceList& list, const Source* source) {
    std::erase(list, source);
}

bool IsItemInList(const Item* item, const ItemList& list) {
    return std::ranges::find(list, item) != list.end();
}

// Compares pair by pair, so the cost grows with the product of the two sizes.
bool DoItemListsIntersect(const ItemList& a, const ItemList& b) {
    return std::ranges::find_first_of(a, b) != a.end();
}

Item* GetItem(const ItemList& list, int32_t index) {
    return MemberAt(list, index);
}

Source* GetSource(const SourceList& list, int32_t index) {
    return MemberAt(list, index);
}

// The answer for a missing item is an index that GetItem turns into NULL.
int32_t GetItemIndex(const Item* item, const ItemList& list) {
    return int32_t(std::ranges::find(list, item) - list.begin());
}

int32_t CountLibraryItemsInList(const ItemList& list) {
    return int32_t(Matching(list, IsLibraryItem).size());
}

ItemList CollectItemsAtTime(const ItemList& list, int32_t time) {
    return Matching(list, [&](const Item& item) { return ItemCovers(item, time); });
}

// Tests for a start inside the range, an end inside it, or an item that spans it. For 1000 to
// 2000, an item from 2000 to 2500 counts by its start, one from 500 to 2500 by the last test, and
// one from 500 to 1000 does not count.
ItemList CollectItemsInRange(const ItemList& list, int32_t from, int32_t to) {
    return Matching(list, [&](const Item& item) {
        const int32_t end = ItemEnd(item);
        return (from <= item.start && item.start <= to) || (from < end && end <= to) ||
               (item.start <= from && to <= end);
    });
}

// Only direct users are looked up. If an effect and its source clip are both listed, the clip
// drops out; listed without the effect, it stays.
ItemList CollectTopLevelItems(const ItemList& list) {
    return Matching(list,
                    [&](const Item& item) { return !DoItemListsIntersect(item.users, list); });
}

Item* FindItemOnRowAtTime(const ItemList& list, int32_t row, int32_t time) {
    return FirstMatching(
        list, [&](const Item& item) { return item.row == row && ItemCovers(item, time); });
}

// For an item from 1000 to 3000, starts at 2500, 3000 and 4000 lie at distances -500, 0 and 1000,
// so the one at 3000 is next. An item with a positive length rules itself out, its own distance
// being negative.
Item* FindNextItemOnRow(const Item& item, const ItemList& list) {
    return NearestOnRow(list, item.row,
                        [&](const Item& other) { return int64_t(other.start) - ItemEnd(item); });
}

Item* FindPrevItemOnRow(const Item& item, const ItemList& list) {
    return NearestOnRow(list, item.row,
                        [&](const Item& other) { return int64_t(item.start) - ItemEnd(other); });
}

Item* FindSingleItemAtTime(const ItemList& list, int32_t time) {
    const ItemList found = CollectItemsAtTime(list, time);
    return found.size() == 1 ? found.front() : nullptr;
}

bool IsAnyItemAtTime(const ItemList& list, int32_t time) {
    return FirstMatching(list, [&](const Item& item) { return ItemCovers(item, time); });
}

// Sorts its own copy, so the caller's list keeps its order, and items on the same row stay in list
// order.
ItemList InRowOrder(ItemList list) {
    std::ranges::stable_sort(list, {}, &Item::row);
    return list;
}

Item* GetItemByRowOrder(const ItemList& list, int32_t index) {
    return GetItem(InRowOrder(list), index);
}

int32_t GetMaxRow(const ItemList& list) {
    // std::ranges::max and min need at least one member, hence the test for an empty list here and
    // in the functions like it.
    return list.empty() ? 0 : std::ranges::max(list, {}, &Item::row)->row;
}

int32_t GetMinRow(const ItemList& list) {
    return list.empty() ? noRow : std::ranges::min(list, {}, &Item::row)->row;
}

int32_t GetMinRowOfType(const ItemList& list, ItemTrack track) {
    return GetMinRow(Matching(list, [&](const Item& item) { return item.track == track; }));
}

int32_t GetLatestEnd(const ItemList& list) {
    int32_t latest = 0;
    for (const Item* item : list)
        latest = std::max(latest, ItemEnd(*item));
    return latest;
}

int32_t GetEarliestStart(const ItemList& list) {
    return list.empty() ? unboundedLength : std::ranges::min(list, {}, &Item::start)->start;
}

std::optional<SnapEdge> FindSnapEdge(int32_t from, int32_t to, const Item* dragged) {
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (const Item* item : *list) {
            // The test for a null `dragged` matters: without it, each item that has no partner
            // would compare equal and be passed over.
            if (item->lifted || (dragged && item->partner == dragged))
                continue;
            // The start is tried before the end, so an item that lies wholly inside the range
            // answers with its start.
            for (const SnapEdge edge : {SnapEdge{item->start, false}, {ItemEnd(*item), true}})
                if (from <= edge.time && edge.time <= to)
                    return edge;
        }
    return std::nullopt;
}

// Climbs from the child through its users, their users and so on. If a clip feeds a transition
// that feeds an effect, the effect is found on the second step. An item is not its own parent
// here, which is why LinkSource tests for that case separately.
bool IsParentOf(const Item& parent, const Item& child) {
    ItemList pending = child.users;
    std::unordered_set<const Item*> seen;
    while (!pending.empty()) {
        const Item* user = pending.back();
        pending.pop_back();
        if (user == &parent)
            return true;
        // An item can be reached by several paths. Expanding it once saves repeated work and would
        // also end the walk on a circle.
        if (seen.insert(user).second)
            pending.insert(pending.end(), user->users.begin(), user->users.end());
    }
    return false;
}

int32_t CountSourcesOfKind(const SourceList& list, SourceKind kind) {
    return int32_t(SourcesOfKind(list, kind).size());
}

// The index counts sources of this kind alone: among kinds P, Q, P, index 1 of P is the third
// source.
Source* GetSourceOfKind(const SourceList& list, int32_t index, SourceKind kind) {
    return GetSource(SourcesOfKind(list, kind), index);
}

// Each name is compared with the path of its own variant, never across. A source that matches by
// one name wins over a later one that matches by both.
Source* FindSourceByFileName(const SourceList& list, const std::array<std::string, 2>& names) {
    return FirstMatching(list, [&](const Source& source) {
        return std::ranges::any_of(bothSettings, [&](SettingsIndex variant) {
            return !names[variant].empty() &&
                   EqualIgnoringCase(source.path[variant], names[variant]);
        });
    });
}

ItemList CollectLibraryItems(const SourceList& list) {
    ItemList found;
    for (const Source* source : list)
        std::ranges::copy(Matching(source->items, IsLibraryItem), std::back_inserter(found));
    return found;
}

// The index runs on across sources: if the first has two library items, index 2 is the first of
// the next source. The whole list is collected anew for each call, so a loop does better with
// CollectLibraryItems.
Item* GetNthLibraryItem(const SourceList& list, int32_t index) {
    return GetItem(CollectLibraryItems(list), index);
}
