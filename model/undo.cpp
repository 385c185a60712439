/*
 * Keeps undo and redo steps in one list and decides which to apply, in what order, and when to
 * free them. The Record functions build an entry and hand it to PushUndo, which numbers it, puts
 * it in front and has FinishEdit trim the list and rebuild the menu. UndoToEntry walks from the
 * front to the chosen entry, applies what IsOnTheWay lets through and moves it to the front. A new
 * edit does not discard the redo entries.
 */
#include "model/undo.h"

#include "core/app_state.h"
#include "core/prefs.h"
#include "model/item.h"
#include "model/undo_entry.h"

#include <algorithm>
#include <list>

namespace {

using UndoList = std::list<UndoEntry>;
UndoList entries; // the one made or applied last comes first
uint64_t entriesMade = 0;

bool IsHeldByUndo(const Item* item) {
    return std::ranges::any_of(
        entries, [&](const UndoEntry& entry) { return IsItemInList(item, entry.clipItems); });
}

// With the entry go the items that nothing else can bring back.
void FreeUndoEntry(UndoList::iterator entry) {
    // The items are moved out and the entry erased first, so that IsHeldByUndo looks at the
    // remaining entries and not at this one.
    const ItemList items = std::move(entry->clipItems);
    entries.erase(entry);
    for (Item* item : items)
        if (!IsPlaced(*item) && !IsHeldByUndo(item))
            DeleteItem(*item);
}

void TrimUndoList(size_t count) {
    while (entries.size() > count)
        FreeUndoEntry(std::prev(entries.end()));
    BuildUndoMenu();
}

void FinishEdit() {
    MarkProjectModified();
    // One more than the level: level 5 keeps 6 entries. Level 0 frees even the entry just pushed,
    // and with it those of its items that are not placed.
    TrimUndoList(prefs.undoLevel > 0 ? prefs.undoLevel + 1 : 0);
}

void PushUndo(UndoEntry entry) {
    entry.serial = ++entriesMade;
    for (const UndoEntry& other : entries)
        if (other.isUndo)
            entry.buildsOn.push_back(other.serial);
    entries.push_front(std::move(entry));
    FinishEdit();
}

// The edit is made the way it will be redone.
void PerformAndPush(UndoEntry entry) {
    entry.isUndo = false;
    ApplyUndoEntry(entry);
    PushUndo(std::move(entry));
}

// Such an edit concerns nothing but its own item's graph or markers.
bool StandsAlone(const UndoEntry& entry) {
    return entry.type == UndoType::Adjust || entry.type == UndoType::GlobalMarker ||
           entry.type == UndoType::ItemMarker;
}

// Whether an entry above the target is applied on the way to it.
bool IsOnTheWay(const UndoEntry& entry, const UndoEntry& target) {
    // When undoing, redo entries are passed over because their edits are already out. For the test
    // after it, take edits 1 and 2, both undone, then 1 redone: redoing 2 meets 1 above it as an
    // undo entry, but 2 was built on 1, so 1 stays in force.
    if (target.isUndo && !entry.isUndo)
        return false;
    // Redoing one step after another must not take back the steps already redone.
    if (!target.isUndo && entry.isUndo && std::ranges::count(target.buildsOn, entry.serial))
        return false;
    if (StandsAlone(target) && entry.item != target.item)
        return false;
    // A graph or marker entry is applied only for a target of its own type, so undoing a Move
    // leaves a later Adjust in force.
    return !StandsAlone(entry) || entry.type == target.type;
}

} // namespace

void RecordMoveUndo(Item& item) {
    PushUndo({.type = UndoType::Move, .item = &item, .positions = TakePositionSnapshot()});
}

void RecordAdjustUndo(Item& item) {
    PushUndo({.type = UndoType::Adjust, .item = &item, .levelGraph = item.levelGraph});
}

void RecordSpeedUndo(Item& item) {
    // A higher speed cuts points off the graph.
    PushUndo({.type = UndoType::Speed,
              .item = &item,
              .positions = TakePositionSnapshot(),
              .levelGraph = item.levelGraph,
              .rateScale = item.rateScale,
              .rate = item.rate});
}

void RecordLinkUndo(Item& item) {
    PushUndo({.type = UndoType::Link, .item = &item, .links = TakeSourceLinks(item)});
}

void RecordSeparateUndo(Item& item, Item& formerPartner) {
    PushUndo({.type = UndoType::Separate, .item = &item, .partners = {{&item, &formerPartner}}});
}

void RecordItemMarkerUndo(Item& item) {
    PushUndo({.type = UndoType::ItemMarker, .item = &item, .markers = item.markerList});
}

void RecordGlobalMarkerUndo() {
    PushUndo({.type = UndoType::GlobalMarker, .markers = globalMarkers});
}

void RecordAddUndo(Item& item) {
    PushUndo({.type = UndoType::Add, .item = &item, .clipItems = {&item}});
}

void RecordDeleteUndo(Item& item) {
    PerformAndPush({.type = UndoType::Delete, .item = &item, .clipItems = {&item}});
}

void RecordCutUndo(const ItemList& items) {
    PerformAndPush({.type = UndoType::Cut, .clipItems = items});
}

void RecordPasteUndo(const ItemList& clones, const PasteTarget& target) {
    // The snapshot is taken before the clones push other items aside. The entry is pushed last:
    // with undo off it is freed at once, and clones not yet placed would be deleted with it.
    UndoEntry entry{
        .type = UndoType::Paste, .clipItems = clones, .positions = TakePositionSnapshot()};
    PlaceClipItems(clones, target);
    PushUndo(std::move(entry));
}

void UndoToEntry(int32_t index) {
    // The cast turns a negative index into a huge one, so one test rejects both ends.
    if (size_t(index) >= entries.size())
        return;
    const auto target = std::next(entries.begin(), index);
    for (auto next = entries.begin();;) {
        // The iterator steps on before the splice moves its entry to the front. Undoing down to A
        // in the list C, B, A leaves A, B, C, so that redo starts with A.
        const auto entry = next++;
        if (entry == target || IsOnTheWay(*entry, *target)) {
            ApplyUndoEntry(*entry);
            entries.splice(entries.begin(), entries, entry);
        }
        if (entry == target)
            break;
    }
    FinishEdit();
}

bool CanUndo() {
    return std::ranges::any_of(entries, &UndoEntry::isUndo);
}

bool CanRedo() {
    return !std::ranges::all_of(entries, &UndoEntry::isUndo);
}

void SetUndoLevel(int32_t level) {
    prefs.undoLevel = std::clamp(level, 0, maxUndoLevel);
    if (prefs.undoLevel == 0)
        ClearUndo();
}

void ClearUndo() {
    TrimUndoList(0);
}

void BuildUndoMenu() {
    const HMENU menu = UndoMenu();
    while (GetMenuItemCount(menu) > 0)
        DeleteMenu(menu, 0, MF_BYPOSITION);
    if (entries.empty())
        AppendMenuA(menu, MF_STRING | MF_GRAYED, IDM_UNDO_FIRST, "Nothing To Undo");

    std::optional<UINT> firstUndo;
    std::optional<UINT> firstRedo;
    UINT command = IDM_UNDO_FIRST;
    for (const UndoEntry& entry : entries) {
        std::string text = UndoMenuText(entry);
        if (auto& first = entry.isUndo ? firstUndo : firstRedo; !first) {
            first = command;
            text += entry.isUndo ? "\tCtrl+Z" : "\tCtrl+A";
        }
        AppendMenuA(menu, MF_STRING, command++, text.c_str());
    }
    // Without an entry of that kind, the command is that of the first line, which may be of the
    // other kind; CanUndo and CanRedo tell the cases apart.
    undoCommandId = firstUndo.value_or(IDM_UNDO_FIRST);
    redoCommandId = firstRedo.value_or(IDM_UNDO_FIRST);
}

void DropFromUndo(const Item& item) {
    // Entries that name the item go whole. Their clipItems hold at most that same item, so no
    // other item loses its last holder here.
    const bool dropped = entries.remove_if([&](UndoEntry& entry) { return entry.item == &item; });
    for (UndoEntry& entry : entries)
        DropFromUndoEntry(entry, item);
    if (dropped)
        BuildUndoMenu();
}
