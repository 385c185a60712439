/*
 * Keeps one list of cloned items for cutting, copying and pasting. Copying clones the selection
 * into the list and pasting clones the list again, so the same contents can be pasted repeatedly
 * and never share an item with the composition. New contents are complete before SetClipboard
 * deletes the old ones, so a failed copy or merge leaves the list as it was.
 */
#include "model/clipboard.h"

#include "core/app_state.h"
#include "model/item.h"
#include "model/project_file.h"
#include "model/undo.h"

#include <optional>
#include <unordered_map>

namespace {

std::optional<ItemList> currentClip;

void DeleteItems(const ItemList& items) {
    for (Item* item : items)
        DeleteItem(*item);
}

void SetClipboard(std::optional<ItemList> items) {
    // currentClip is emptied before its items are deleted: DeleteItem takes an item out of the
    // clipboard through DropFromClipboard, which must not shorten the list that is being walked.
    DeleteItems(std::exchange(currentClip, std::nullopt).value_or(ItemList{}));
    currentClip = std::move(items);
    for (const UINT command : {IDM_PASTE_INSERT, IDM_PASTE})
        EnableCommand(command, currentClip.has_value());
}

// The clones have the links that the items have among themselves, and no others.
std::optional<ItemList> CloneItems(const ItemList& items) {
    ItemList clones;
    std::unordered_map<const Item*, Item*> cloneOf;
    for (const Item* item : items) {
        Item* clone = CloneItem(*item);
        if (!clone) {
            DeleteItems(clones);
            return std::nullopt;
        }
        clones.push_back(clone);
        cloneOf[item] = clone;
        // True only once both halves are cloned, so a pair is linked once, on the turn of its
        // second half.
        if (cloneOf.contains(item->partner))
            LinkPartners(*clone, *cloneOf[item->partner]);
    }
    // This needs a second pass, since a user can stand in the list ahead of its source.
    for (const Link& link : TakeLinkSnapshot(items))
        if (cloneOf.contains(link.user) && cloneOf.contains(link.source))
            LinkSource(*cloneOf[link.user], link.input, *cloneOf[link.source]);
    return clones;
}

bool CopyToClipboard(const ItemList& items) {
    auto clones = CloneItems(items);
    if (!clones)
        return false;
    SetClipboard(std::move(clones));
    return true;
}

void AppendWithPartner(ItemList& list, Item& item) {
    list.push_back(&item);
    if (item.partner)
        list.push_back(item.partner);
}

} // namespace

const ItemList* CurrentClip() {
    return currentClip ? &*currentClip : nullptr;
}

void ClearClipboard() {
    SetClipboard(std::nullopt);
}

ItemList CollectSelection() {
    ItemList selection;
    for (Item* item : VideoItems)
        if (item->selected)
            AppendWithPartner(selection, *item);
    // Partnered sound comes in through its video item above; taking it here too would list it
    // twice.
    for (Item* item : SoundItems)
        if (item->selected && !item->partner)
            selection.push_back(item);
    return selection;
}

bool CopySelection() {
    return CopyToClipboard(CollectSelection());
}

bool CutSelection() {
    const ItemList selection = CollectSelection();
    // Copying comes first, so that the items stay uncut when memory is short.
    if (!CopyToClipboard(selection))
        return false;
    RecordCutUndo(selection);
    ClearCurrentItem();
    return true;
}

bool PasteClipboard(int32_t time, int32_t soundRow, int32_t videoRow, bool insert) {
    const auto clones = currentClip ? CloneItems(*currentClip) : std::nullopt;
    if (!clones)
        return false;
    RecordPasteUndo(*clones, {time, soundRow, videoRow, insert});
    return true;
}

bool DuplicateItem(Item& item) {
    ItemList items;
    AppendWithPartner(items, item);
    const PasteTarget place = PlaceOf(items);
    // An item outside the composition is refused before the clipboard is touched.
    return item.inComposition && CopyToClipboard(items) &&
           PasteClipboard(place.time, place.soundRow, place.videoRow, false);
}

void DropFromClipboard(const Item& item) {
    if (currentClip)
        RemoveItemFromList(*currentClip, &item);
}

bool MergeProject(const std::string& path) {
    ItemList items;
    const bool read = ReadProject(path, items, items, true);
    if (!read) {
        DeleteItems(items);
        return false;
    }
    SetClipboard(std::move(items));
    MarkProjectModified();
    return true;
}
