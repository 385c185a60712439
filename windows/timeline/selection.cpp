/*
 * Keeps two separate notions: the current item, of which there is at most one and which decides
 * the item menus, and the selected items, of which there may be many. MakeItemCurrent joins them
 * by making one item, with its partner, the whole selection. Changes are stored in the items and
 * their windows or library cells are invalidated, so the painting follows later.
 */
#include "windows/timeline/selection.h"

#include "core/app_state.h"
#include "core/command_ids.h"
#include "model/lists.h"
#include "model/upcalls.h"
#include "windows/floater.h"
#include "windows/library/listing.h"
#include "windows/timeline/item_windows.h"

namespace {

void EnableCommands(std::initializer_list<UINT> commands, bool enable) {
    for (const UINT command : commands)
        EnableCommand(command, enable);
}

void EnableEditCommands(bool enable) {
    EnableCommands({IDM_COMPACT_ROW, IDM_DELETE, IDM_DUPLICATE, IDM_CUT, IDM_COPY, IDM_ADD_ROW},
                   enable);
}

// An item outside the composition is shown by a library cell, if it has one at present; otherwise
// there is nothing to repaint.
void Repaint(const Item& item) {
    if (item.inComposition)
        InvalidateItemWindow(item);
    else if (const HWND cell = FindItemCell(&item))
        InvalidateRect(cell, nullptr, FALSE);
}

// The sources of the current item carry marks.
void MarkAsCurrent(Item* item, bool current) {
    if (!item)
        return;
    item->isCurrent = current;
    Repaint(*item);
    for (const ItemList* sources : {&item->sourcesA, &item->sourcesB})
        for (const Item* source : *sources)
            Repaint(*source);
}

} // namespace

// Null leaves no current item. The previous one is still written to here, so it must not have been
// freed yet.
void SetCurrentItem(Item* item) {
    MarkAsCurrent(view.currentItem, false);
    view.currentItem = item;
    view.currentKind = item ? item->source->kind : SourceKind::None;
    MarkAsCurrent(item, true);
    ShowItemInfo(item);

    // Everything is disabled before one kind is enabled, as all kinds share the edit commands: a
    // later disabling would turn them off again.
    DisableItemMenus();
    switch (view.currentKind) {
    case SourceKind::Media: EnableMediaMenus(true, item); break;
    case SourceKind::Transition: EnableTransitionMenus(true); break;
    case SourceKind::Effect: EnableEffectMenus(true, item); break;
    case SourceKind::None: break;
    }
}

void MakeItemCurrent(Item& item) {
    // Has to come first, or it would undo the selection made below.
    DeselectAllItems();
    SetCurrentItem(&item);
    SelectItem(item, true);
}

// Partners are selected and deselected together.
void SelectItem(Item& item, bool selected) {
    for (Item* member : {&item, item.partner}) {
        if (member) {
            member->selected = selected;
            InvalidateItemWindow(*member);
        }
    }
}

int DeselectAllItems() {
    int count = 0;
    for (const ItemList* list : {&VideoItems, &SoundItems}) {
        for (Item* item : *list) {
            // Items that were not selected are neither repainted nor counted. A selected pair with
            // one item in each list counts as two, and library items are left out of the count.
            if (std::exchange(item->selected, false)) {
                InvalidateItemWindow(*item);
                ++count;
            }
        }
    }
    DeselectLibraryItems();
    return count;
}

// The item may be null when `enable` is false: each condition tests `enable` first, and IsSound is
// reached only if `open` holds.
void EnableMediaMenus(bool enable, const Item* item) {
    const SettingsIndex variant = output.settingsIndex;
    const bool open = enable && item->source->fileOpen[variant];
    const bool paired = enable && item->partner;
    // A format below 32 bits per pixel has no room for an alpha channel.
    const bool mayHaveAlpha = enable && item->source->format[variant].header.biBitCount >= 32;

    EnableEditCommands(enable);
    EnableCommand(IDM_CHANGE_SPEED, open && !paired && !IsSound(*item));
    EnableCommand(IDM_PREVIEW_ITEM, open);
    EnableCommand(IDM_SEPARATE, paired);
    EnableWindow(app.separateButton, paired);
    EnableCommand(IDM_ENABLE_ALPHA, mayHaveAlpha);
    CheckCommand(IDM_ENABLE_ALPHA, mayHaveAlpha && item->useAlpha);
}

void EnableTransitionMenus(bool enable) {
    EnableEditCommands(enable);
    EnableCommands({IDM_TRANSITION_PARAMETERS, IDM_TRANSITION_INPUT, IDM_TRANSITION_OUTPUT,
                    IDM_TRANSITION_SWAP},
                   enable);
}

void EnableEffectMenus(bool enable, const Item* item) {
    // An effect with one input gets the first source command; the second and the swap need two.
    const int32_t inputs = enable ? item->inputs : 0;
    EnableEditCommands(enable);
    EnableCommand(IDM_EFFECT_PARAMETERS, enable);
    EnableCommand(IDM_EFFECT_SOURCE_1, inputs >= 1);
    EnableCommands({IDM_EFFECT_SOURCE_2, IDM_EFFECT_SWAP}, inputs >= 2);
}

void DisableItemMenus() {
    EnableMediaMenus(false);
    EnableTransitionMenus(false);
    EnableEffectMenus(false);
}
