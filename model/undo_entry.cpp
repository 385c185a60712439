/*
 * Applies one undo or redo step by exchanging what the entry keeps with what the composition has
 * now, so that the same entry serves both directions. Apply chooses the work by type: positions,
 * graphs, item markers and source links are swapped, while whole items go out through
 * RemoveFromComposition and come back through ReturnToComposition or PlaceAgain. Links are saved
 * before an item leaves and made again after it returns. ApplyUndoEntry then flips isUndo.
 */
#include "model/undo_entry.h"

#include "model/item.h"
#include "model/item_times.h"
#include "model/upcalls.h"

#include <unordered_set>

namespace {

ItemPosition PositionOf(Item& item) {
    return {&item, item.start, item.inPoint, item.outPoint, item.row};
}

std::unordered_set<const Item*> PlacedItems() {
    std::unordered_set<const Item*> placed(VideoItems.begin(), VideoItems.end());
    placed.insert(SoundItems.begin(), SoundItems.end());
    return placed;
}

// For a change that may alter the item's span and its window.
void Reshape(Item& item, bool placed, auto change) {
    // Called on both sides of the change, so that the span the item leaves is reported as well as
    // the one it takes: for a start going from 1000 to 5000, the first call sees 1000 and the
    // second 5000.
    if (placed)
        ItemChanged(item);
    change();
    if (placed)
        ItemChanged(item);
    if (item.window)
        ClipItemWindow(item);
}

// A move undone or redone keeps to the item's take, which a capture stopped part-way since may have
// made shorter. Not so the move behind a change of speed, which measures the take itself.
void SwapPositionSnapshot(PositionSnapshot& positions, bool keepToTake) {
    // Swapping leaves the snapshot holding the state just left, ready for the opposite step. Items
    // placed since the snapshot was taken are not in it and stay where they are; items that are
    // out have their times swapped too, but without ItemChanged.
    const auto placed = PlacedItems();
    for (ItemPosition& position : positions) {
        Item& item = *position.item;
        if (position != PositionOf(item))
            Reshape(item, placed.contains(&item), [&] {
                std::swap(item.start, position.start);
                std::swap(item.inPoint, position.inPoint);
                std::swap(item.outPoint, position.outPoint);
                std::swap(item.row, position.row);
                // If the take is now 4000 long, a restored outPoint of 5000 lies past its end, and
                // the times have to be normalised.
                if (keepToTake && item.outPoint > item.sourceLength)
                    NormaliseItemTimes(item);
            });
    }
}

// Makes those of the entry's links that have both ends in the composition.
void RestorePlacedLinks(const UndoEntry& entry) {
    const auto placed = PlacedItems();
    // Filtered as a copy: a link with one end out stays in the entry, for a later step at which
    // both ends are placed.
    LinkSnapshot links = entry.links;
    std::erase_if(links, [&](const Link& link) {
        return !placed.contains(link.user) || !placed.contains(link.source);
    });
    RestoreLinks(links);
    for (const auto& [one, other] : entry.partners)
        if (placed.contains(one) && placed.contains(other))
            LinkPartners(*one, *other);
}

ItemList ClipItemsThatAre(const UndoEntry& entry, bool placed) {
    // A copy, so the entry goes on holding all of its items whichever of them are placed.
    ItemList items = entry.clipItems;
    std::erase_if(items, [&](const Item* item) { return IsPlaced(*item) != placed; });
    return items;
}

void RemoveFromComposition(UndoEntry& entry) {
    const ItemList items = ClipItemsThatAre(entry, true);
    // With nothing to take out, the links saved by an earlier removal must stay; an empty snapshot
    // would overwrite them.
    if (items.empty())
        return;
    // Links and partners are read before UnlinkPartner and RemoveItem, since an item that is out
    // has none left to read.
    entry.links = TakeLinkSnapshot(items);
    entry.partners.clear();
    for (Item* item : items) {
        if (item->partner)
            entry.partners.push_back({item, item->partner});
        UnlinkPartner(*item);
        RemoveItem(*item);
    }
}

void ReturnToComposition(UndoEntry& entry) {
    for (Item* item : ClipItemsThatAre(entry, false)) {
        // Inserted first, as RestorePlacedLinks ignores an item that is not placed.
        InsertItem(*item);
        RestorePlacedLinks(entry);
    }
}

// The same for a group, which pushes down what has taken its place.
void PlaceAgain(UndoEntry& entry) {
    const ItemList items = ClipItemsThatAre(entry, false);
    if (items.empty())
        return;
    PlaceClipItems(items, PlaceOf(items));
    RestorePlacedLinks(entry);
}

void UndoCut(UndoEntry& entry) {
    PlaceAgain(entry);
}

void RedoCut(UndoEntry& entry) {
    RemoveFromComposition(entry);
}

void UndoPaste(UndoEntry& entry) {
    RemoveFromComposition(entry);
    SwapPositionSnapshot(entry.positions, true);
}

// The snapshot also brings back the move that follows the paste of a Shift-drag.
void RedoPaste(UndoEntry& entry) {
    // The reverse order of UndoPaste: the other items first get back the places they had after the
    // paste, then the clones are put in among them.
    SwapPositionSnapshot(entry.positions, true);
    PlaceAgain(entry);
}

void SwapSpeed(UndoEntry& entry) {
    Item& item = *entry.item;
    // keepToTake is off because sourceLength still belongs to the present speed. If that is 4000
    // and the saved outPoint 8000, trimming now would lose half the item; it is measured again
    // below, once rate, scale and graph have been swapped.
    SwapPositionSnapshot(entry.positions, false);
    Reshape(item, IsPlaced(item), [&] {
        std::swap(item.rateScale, entry.rateScale);
        std::swap(item.rate, entry.rate);
        std::swap(item.levelGraph, entry.levelGraph);
        RemeasureAfterSpeedChange(item);
    });
}

void SwapLinkSnapshot(UndoEntry& entry) {
    Item& user = *entry.item;
    if (!IsPlaced(user))
        return;
    // Saved before anything is unlinked, and stored in the entry only after RestorePlacedLinks has
    // read the former links from it.
    const LinkSnapshot current = TakeSourceLinks(user);
    for (const Link& link : current)
        UnlinkSource(user, link.input, *link.source);
    RestorePlacedLinks(entry);
    entry.links = current;
    ItemChanged(user);
}

void Apply(UndoEntry& entry) {
    // Null for Cut, Paste and GlobalMarker, so their cases must not use it.
    Item* item = entry.item;
    const bool undo = entry.isUndo;
    switch (entry.type) {
    case UndoType::Move: return SwapPositionSnapshot(entry.positions, true);
    case UndoType::Delete: return undo ? ReturnToComposition(entry) : RemoveFromComposition(entry);
    case UndoType::Add: return undo ? RemoveFromComposition(entry) : ReturnToComposition(entry);
    case UndoType::Cut: return undo ? UndoCut(entry) : RedoCut(entry);
    case UndoType::Paste: return undo ? UndoPaste(entry) : RedoPaste(entry);
    case UndoType::Adjust:
        return Reshape(*item, IsPlaced(*item), [&] { item->levelGraph.swap(entry.levelGraph); });
    case UndoType::GlobalMarker: return; // nothing changes the global markers
    case UndoType::ItemMarker: return item->markerList.swap(entry.markers);
    case UndoType::Separate: return undo ? RestorePlacedLinks(entry) : UnlinkPartner(*item);
    case UndoType::Speed: return SwapSpeed(entry);
    case UndoType::Link: return SwapLinkSnapshot(entry);
    }
}

std::string EditText(const UndoEntry& entry) {
    const std::string name = entry.item ? entry.item->name : "";
    const bool sound = entry.item && IsSound(*entry.item);
    const char* track = sound ? " (Audio)" : " (Video)";
    switch (entry.type) {
    case UndoType::Move: return "Move " + name;
    case UndoType::Delete: return "delete " + name + track;
    case UndoType::Adjust: return "adjust " + name + (sound ? " volume" : " video level");
    case UndoType::Add: return "add " + name + track;
    case UndoType::GlobalMarker: return "change global marker";
    case UndoType::ItemMarker: return "change marker on " + name;
    case UndoType::Separate: return "seperate audio and video on " + name;
    case UndoType::Speed: return "change speed on " + name;
    case UndoType::Link: return "change A, B or Source on " + name;
    case UndoType::Cut: return "Cut";
    case UndoType::Paste: return "Paste";
    }
    return {};
}

} // namespace

PositionSnapshot TakePositionSnapshot() {
    PositionSnapshot positions;
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (Item* item : *list)
            positions.push_back(PositionOf(*item));
    return positions;
}

LinkSnapshot TakeSourceLinks(Item& user) {
    // The snapshot can also hold links in which the item is the source of another; only those in
    // which it is the user are kept.
    LinkSnapshot links = TakeLinkSnapshot({&user});
    std::erase_if(links, [&](const Link& link) { return link.user != &user; });
    return links;
}

void ApplyUndoEntry(UndoEntry& entry) {
    Apply(entry);
    entry.isUndo = !entry.isUndo;
}

std::string UndoMenuText(const UndoEntry& entry) {
    return (entry.isUndo ? "Undo " : "Redo ") + EditText(entry);
}

// Leaves entry.item alone, as DropFromUndo has already removed the entries that name the item. A
// pointer left in one of these lists would dangle once the item is deleted, and the next step
// would follow it.
void DropFromUndoEntry(UndoEntry& entry, const Item& item) {
    RemoveItemFromList(entry.clipItems, &item);
    std::erase_if(entry.links,
                  [&](const Link& link) { return link.user == &item || link.source == &item; });
    std::erase_if(entry.partners,
                  [&](const Partners& pair) { return pair.one == &item || pair.other == &item; });
    std::erase_if(entry.positions,
                  [&](const ItemPosition& position) { return position.item == &item; });
}
