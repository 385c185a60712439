// The Media, Transition and Effect menus.

#include "shell/commands/commands.h"

#include "core/app_state.h"
#include "model/item.h"
#include "model/undo.h"
#include "model/upcalls.h"
#include "windows/capture_dialog.h"
#include "windows/floater.h"
#include "windows/speed_dialog.h"
#include "windows/tape_glue.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/selection.h"

namespace {

void Separate() {
    Item* item = PlacedCurrentItem();
    if (!item || !item->partner)
        return;
    // Recorded while the two are still linked, because the partner is reached through the very
    // link that is about to be cut.
    RecordSeparateUndo(*item, *item->partner);
    UnlinkPartner(*item);
    // Selecting the same item again refreshes what is shown for it, now that it has no partner.
    SetCurrentItem(item);
}

// For the commands that take a library item too.
void ReportChange(const Item& item) {
    // A library item has no place in the composition, so there is no span to report and only the
    // project is marked as modified.
    if (IsPlaced(item))
        ItemChanged(item);
    else
        MarkProjectModified();
    ShowItemInfo(&item);
}

void ToggleAlpha() {
    if (Item* item = view.currentItem) {
        Toggle(item->useAlpha, IDM_ENABLE_ALPHA);
        ReportChange(*item);
    }
}

// Above 30 a second, frames are taken as fields, which are read at twice their height.
bool MakeRoomForFields(const Source& source) {
    if (!source.fieldBased)
        return true;
    const SIZE size = LargestOutputSize();
    // The buffers must hold the larger of the two heights: with a largest output of 320 by 240 and
    // fields from a source 240 high, they grow to 320 by 480. False means that they could not be
    // grown.
    return GrowDibBuffers(
        size.cx, std::max(size.cy, 2 * source.format[output.settingsIndex].header.biHeight));
}

void ChangeSpeed() {
    Item* item = view.currentItem;
    if (!item || !item->source->fileOpen[output.settingsIndex])
        return;
    // Kept from before the change, as the item's end moves with its speed. An item from 0 to 4000
    // ms that is doubled in speed ends at 2000, and the stretch it has left must be reported as
    // changed too.
    const TimeSpan before = {item->start, ItemEnd(*item)};
    if (!ChangeItemSpeed(*item))
        return;
    // The speed already chosen stays in force for now, so the steps below still run. The posted
    // command opens the dialog again after they are done.
    if (!MakeRoomForFields(*item->source))
        PostCommand(IDM_CHANGE_SPEED); // for another speed to be chosen
    DestroyItemWindow(*item);
    UpdateItemWindows();
    if (IsPlaced(*item))
        SpanChanged(before.start, before.end);
    ReportChange(*item);
}

// Does nothing for an item that has no window at present. The message is sent, not posted, so the
// window has dealt with it by the time this returns.
void SendToItemWindow(UINT message, WPARAM wParam) {
    if (view.currentItem && view.currentItem->window)
        SendMessageA(view.currentItem->window, message, wParam, 0);
}

void ChangeParameters() {
    Item* item = PlacedCurrentItem();
    // Media have no parameters to set, and what remains is either a transition or an effect.
    if (!item || IsMedia(*item))
        return;
    if (view.currentKind == SourceKind::Transition)
        ConfigureTransition(*item);
    else
        ConfigureEffect(*item, item->start);
}

// The items of the Transition and Effect menus stand for the buttons of the item's window.
void PressItemButton(int ofTransition, int ofEffect) {
    // currentKind describes the current item, so the two must be changed together. For any other
    // kind neither button is pressed.
    if (view.currentKind == SourceKind::Transition)
        SendToItemWindow(WM_COMMAND, ofTransition);
    else if (view.currentKind == SourceKind::Effect)
        SendToItemWindow(WM_COMMAND, ofEffect);
}

void ChooseFirstSource() {
    PressItemButton(IDC_CHOOSE_INPUT, IDC_CHOOSE_SOURCE_1);
}

void ChooseSecondSource() {
    PressItemButton(IDC_CHOOSE_OUTPUT, IDC_CHOOSE_SOURCE_2);
}

void SwapSources() {
    PressItemButton(IDC_SWAP_SOURCES, IDC_SWAP_SOURCES);
}

// Null stands for a capture without sound. Otherwise the pointer leads into the active set itself,
// not to a copy.
const WAVEFORMATEX* CaptureSound() {
    return ActiveSet().hasAudio ? &ActiveSet().audioFormat : nullptr;
}

void Capture() {
    OutputSet& set = ActiveSet();
    RunCaptureDialog(app.mainWindow, set.fileType, OutputFolder(set), OutputFormat(set),
                     set.compressor, CaptureSound());
}

void BatchCapture() {
    // A window already open is brought forward instead of starting a second batch. Ordinary
    // capture is the fallback when there is no such window and a batch cannot be started.
    if (!BringBatchWindowToFront() && !StartBatchCapture(OutputFormat(ActiveSet()), CaptureSound()))
        Capture();
}

// The Transition and Effect menus have their own ids but share functions, which tell the two apart
// by the current kind. The preview entries imitate a double click on the item's window, with or
// without the Control key.
constexpr Command commands[] = {
    {IDM_SEPARATE, Separate},
    {IDM_CHANGE_SPEED, ChangeSpeed},
    {IDM_ENABLE_ALPHA, ToggleAlpha},
    {IDM_PREVIEW_ITEM, [] { SendToItemWindow(WM_LBUTTONDBLCLK, 0); }},
    {IDM_PREVIEW_ITEM_CONTROL, [] { SendToItemWindow(WM_LBUTTONDBLCLK, MK_CONTROL); }},
    {IDM_CAPTURE, Capture},
    {IDM_BATCH_CAPTURE, BatchCapture},
    {IDM_UPDATE_CAPTURE_LIST, UpdateCaptureList},
    {IDM_TRANSITION_PARAMETERS, ChangeParameters},
    {IDM_TRANSITION_INPUT, ChooseFirstSource},
    {IDM_TRANSITION_OUTPUT, ChooseSecondSource},
    {IDM_TRANSITION_SWAP, SwapSources},
    {IDM_EFFECT_PARAMETERS, ChangeParameters},
    {IDM_EFFECT_SOURCE_1, ChooseFirstSource},
    {IDM_EFFECT_SOURCE_2, ChooseSecondSource},
    {IDM_EFFECT_SWAP, SwapSources},
};

} // namespace

const CommandTable itemCommands = commands;
