/*
 * Takes items out of the composition, puts them back and destroys them. RemoveItem leaves the
 * object alive, so that InsertItem can restore it; DeleteItem does the same removal, then cuts the
 * remaining references and frees it. The commands at the end go through RecordDeleteUndo instead
 * of calling either directly.
 */
#include "model/item.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "model/clipboard.h"
#include "model/undo.h"
#include "model/upcalls.h"

#include <algorithm>

namespace {

// May run twice on one item, since the window pointer is cleared the first time.
void LeaveTheScreen(Item& item) {
    item.lifted = false;
    if (item.window)
        DestroyWindow(item.window);
    item.window = nullptr;
    item.selected = item.isCurrent = false;
    if (view.currentItem == &item) {
        ClearCurrentItem();
        DisableItemMenus();
    }
}

const char* KindSuffix(const Item& item) {
    switch (item.source->kind) {
    case SourceKind::Transition: return " (transition)";
    case SourceKind::Effect: return " (effect)";
    default: return IsSound(item) ? " (audio)" : " (video)";
    }
}

void AskAndDeleteSelected(const ItemList& list) {
    for (;;) {
        // Searches from the front each time, because a deletion changes the list. Answering No
        // clears the selection, or the same item would be found again.
        const auto next = std::ranges::find_if(list, &Item::selected);
        if (next == list.end())
            return;
        Item& item = **next;
        const int answer =
            ShowMessage(app.mainWindow, MessageCode::RemoveItem, item.name + KindSuffix(item), {},
                        MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES)
            RecordDeleteUndo(item);
        else if (answer == IDNO)
            item.selected = item.isCurrent = false;
        else
            return;
    }
}

} // namespace

void RemoveItem(Item& item) {
    if (!IsPlaced(item))
        return;
    ItemChanged(item);
    RemoveItemFromList(TrackItems(item), &item);
    LeaveTheScreen(item);
    UnlinkSourcesAndUsers(item);
    // Only the other side is cleared. The item keeps its own pointer, from which InsertItem can
    // restore the pair.
    if (item.partner && item.partner->partner == &item)
        item.partner->partner = nullptr;
}

void InsertItem(Item& item) {
    AddItemToList(TrackItems(item), &item);
    // Read before UnlinkPartner. The pair is joined again only if the partner is placed and has
    // found no other meanwhile.
    Item* partner = item.partner;
    UnlinkPartner(item);
    if (partner && !partner->partner && IsPlaced(*partner))
        LinkPartners(item, *partner);
    ItemChanged(item);
}

void DeleteItem(Item& item) {
    RemoveItem(item);
    // Needed again for an item that is not placed, where RemoveItem returns at once.
    LeaveTheScreen(item);
    UnlinkSourcesAndUsers(item);
    DropFromUndo(item);
    DropFromClipboard(item);

    Source& source = *item.source;
    // The plug-in is told before its parameter block is freed.
    if (IsFileType(source, "VFX") || IsFileType(source, "TRA"))
        ClosePluginItem(item);
    if (item.params)
        GlobalFree(item.params);
    RemoveItemFromList(source.items, &item);
    // An item that was taken out may remember this one without being named in return.
    for (Item* other : source.items)
        if (other->partner == &item)
            other->partner = nullptr;
    delete &item;
}

void ClearComposition() {
    // Ends only because each recorded deletion takes the front item out of the list.
    for (const ItemList* list : {&VideoItems, &SoundItems})
        while (!list->empty())
            RecordDeleteUndo(*list->front());
    ClearCurrentItem();
}

void DeleteSelectedItems() {
    AskAndDeleteSelected(VideoItems);
    AskAndDeleteSelected(SoundItems);
    ClearCurrentItem();
}
