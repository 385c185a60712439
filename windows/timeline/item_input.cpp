/*
 * Turns the messages of an item window into edits, playback and cursor hints. RouteItemMessage
 * ties a window to its item at WM_CREATE, looks that tie up for each later message, and hands on
 * painting, commands and mouse input. A left press goes through Press, which picks one gesture.
 * From then on item_drag.h holds the state, and pointer moves, button releases, timer ticks and
 * loss of capture reach it only through the window whose item is DraggedItem().
 */
#include "windows/timeline/item_input.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/status_bar.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "mavek/export.h"
#include "render/effect_host.h"
#include "render/play_list.h"
#include "windows/playing.h"
#include "windows/timeline/auto_scroll.h"
#include "windows/timeline/glyphs.h"
#include "windows/timeline/item_drag.h"
#include "windows/timeline/item_paint.h"
#include "windows/timeline/selection.h"
#include "windows/timeline/source_links.h"

namespace {

constexpr int edgeZoneWidth = 10;

// An edge that is cut off by the view cannot be trimmed.
std::optional<Edge> EdgeZoneAt(const Item& item, int x, WPARAM keys) {
    // Shift is for selecting, so in Press a Shift press near an edge becomes a move, not a trim.
    if (keys & MK_SHIFT)
        return std::nullopt;
    const ItemWndData& data = *WindowDataOf(item);
    const int width = ClientRect(item.window).right;
    // Half the width caps the zones, so they cannot overlap in a narrow window. At 100 pixels the
    // zones are x below 10 and x above 90; at 12 pixels each shrinks to 6, and x = 6 belongs to
    // neither.
    const int zone = std::min(edgeZoneWidth, width / 2);
    if (x < zone && data.clipStart <= 0)
        return Edge::Start;
    if (x > width - zone && data.clipEnd >= ItemLength(item))
        return Edge::End;
    return std::nullopt;
}

// Sound cannot be a source.
std::optional<ChooseMode> ChooseModeFor(const Item& item) {
    return IsSound(item) ? std::nullopt : ActiveChooseMode();
}

void ToggleSelection(Item& item) {
    // The flag is read again after this call, so the current item follows the new state:
    // deselecting leaves no current item.
    SelectItem(item, !item.selected);
    SetCurrentItem(item.selected ? &item : nullptr);
}

void Press(Item& item, POINT point, WPARAM keys) {
    // A left press can arrive while the right button holds a graph drag, and there is room for
    // only one drag.
    if (DraggedItem())
        return;
    StopPlaying();
    const bool shift = keys & MK_SHIFT;
    // The order sets the priority: choosing a source beats the split tool, which beats Ctrl+Shift.
    // Each of these returns before the selection code below.
    if (const auto mode = ChooseModeFor(item))
        return ChooseSource(*mode, item, shift);
    if (prefs.splitTool)
        return BeginSplit(item, point);
    if (shift && keys & MK_CONTROL)
        return BeginTrimToPoint(item, point);

    if (shift)
        ToggleSelection(item);
    else
        MakeItemCurrent(item);
    if (const auto edge = EdgeZoneAt(item, point.x, keys))
        BeginTrim(item, *edge, point);
    else
        BeginMove(item, point, keys);
}

// Without a cursor, the class's own stays.
Prompt PromptAt(const Item& item, int x, WPARAM keys) {
    // The modes are tested in the same order as in Press, so that the cursor announces what a
    // click would do. Choosing an input or output with no current item gives no prompt.
    if (const auto mode = ChooseModeFor(item))
        return view.currentItem || mode == ChooseMode::Source ? ChoosePrompt(*mode)
                                                              : Prompt{nullptr, IDH_NONE};
    if (prefs.splitTool)
        return {ui.splitCursor, IDH_SPLIT_CLIP};
    if (const auto edge = EdgeZoneAt(item, x, keys))
        return edge == Edge::Start ? Prompt{ui.moveRightCursor, IDH_MEDIA_START_EDGE}
                                   : Prompt{ui.moveLeftCursor, IDH_MEDIA_END_EDGE};
    const bool firstHalf = x < ClientRect(item.window).right / 2;
    if (IsMedia(item))
        return {nullptr, firstHalf ? IDH_MEDIA_FIRST_HALF : IDH_MEDIA_SECOND_HALF};
    return {nullptr, firstHalf ? IDH_TRANSITION_FIRST_HALF : IDH_TRANSITION_SECOND_HALF};
}

void MovePointer(const Item& item, POINT point, WPARAM keys) {
    if (DraggedItem() == &item)
        return ContinueItemDrag(point, keys);
    const auto [cursor, hint] = PromptAt(item, point.x, keys);
    if (cursor)
        SetCursor(cursor);
    ShowStatusHint(app.mainWindow, hint);
}

// Windows sends WM_LBUTTONDOWN for the first click of the pair, so Press has already run. An
// effect is configured at the time under the pointer, which is worked out from the x in the parent
// window, not in the item's own.
void DoubleClick(Item& item, POINT point) {
    if (IsMedia(item))
        PlayItem(item);
    else if (item.source->kind == SourceKind::Effect)
        ConfigureEffect(item, TickTimeAt(PointInParent(item.window, point).x));
    else
        ConfigureTransition(item);
}

void BeginChoosing(Item& item, ChooseMode mode) {
    StopPlaying();
    MakeItemCurrent(item);
    ToggleChooseMode(mode);
}

void RunCommand(Item& item, int command) {
    switch (command) {
    // DestroyWindow sends WM_DESTROY before it returns, so Destroy has already detached the window
    // by then. Nothing after this call may use the item.
    case IDC_DESTROY_ITEM_WINDOW: DestroyWindow(item.window); break;
    case IDC_CHOOSE_INPUT:
    case IDC_CHOOSE_SOURCE_1: BeginChoosing(item, ChooseMode::Input); break;
    case IDC_CHOOSE_OUTPUT:
    case IDC_CHOOSE_SOURCE_2: BeginChoosing(item, ChooseMode::Output); break;
    case IDC_CHOOSE_SOURCE: BeginChoosing(item, ChooseMode::Source); break;
    case IDC_SWAP_SOURCES:
        StopPlaying();
        SwapSources(item);
        MakeItemCurrent(item);
        break;
    }
}

// Answers false for a message that is left to the system.
bool RouteMouse(Item& item, UINT message, WPARAM keys, POINT point) {
    const bool dragged = DraggedItem() == &item;
    switch (message) {
    case WM_LBUTTONDOWN: Press(item, point, keys); return true;
    case WM_MOUSEMOVE: MovePointer(item, point, keys); return true;
    case WM_RBUTTONDOWN:
    // Windows reports the second of two quick right presses as a double click. It counts as a
    // press here, or that press would do nothing.
    case WM_RBUTTONDBLCLK:
        if (TrackOf(item).showLevelGraphs && !DraggedItem())
            PressLevelGraph(item, point, keys);
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The button is taken from the message because keys no longer holds the flag of a button
        // that has just gone up.
        if (dragged)
            ReleaseItemDrag(message == WM_LBUTTONUP ? MK_LBUTTON : MK_RBUTTON, point, keys);
        return true;
    case WM_CAPTURECHANGED:
        // Losing the capture, for instance to another window, keeps the edit as it stands instead
        // of undoing it.
        if (dragged)
            FinishItemDrag();
        return true;
    case WM_TIMER:
        if (dragged)
            ScrollItemDrag();
        else
            SetAutoScroll(item.window, false);
        return true;
    default: return false;
    }
}

// The drag is let go before the window is detached; otherwise DraggedItem() would go on naming an
// item whose window is gone.
void Destroy(HWND window, const Item& item) {
    if (DraggedItem() == &item)
        AbandonItemDrag();
    DetachItemWindow(window);
}

LRESULT RouteItemMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // This must come before the lookup below, since WM_CREATE itself goes on to place the buttons
    // and needs the record.
    if (message == WM_CREATE)
        AttachItemWindow(window, *static_cast<Item*>(LPCREATESTRUCTA(lParam)->lpCreateParams));
    ItemWndData* data = WindowRecord<ItemWndData>(window);
    // WM_NCCREATE, for one, comes before WM_CREATE and finds no record yet, so it gets the default
    // handling.
    if (!data)
        return DefWindowProcA(window, message, wParam, lParam);

    Item& item = *data->item;
    switch (message) {
    case WM_CREATE:
    case WM_SIZE: PlaceGlyphButtons(window, item); return 0;
    case WM_DESTROY: Destroy(window, item); return 0;
    case WM_ERASEBKGND: return TRUE; // painting covers all
    case WM_PAINT: PaintItemWindow(window, *data); return 0;
    case WM_DRAWITEM: DrawToolButton(*LPDRAWITEMSTRUCT(lParam)); return TRUE;
    case WM_COMMAND: RunCommand(item, LOWORD(wParam)); return 0;
    case WM_LBUTTONDBLCLK: DoubleClick(item, PointFrom(lParam)); return TRUE;
    default:
        return RouteMouse(item, message, wParam, PointFrom(lParam))
                   ? 0
                   : DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

void EndTimelineGestures() {
    FinishItemDrag();
}

// Both window classes share one router. Whether an item is sound is asked of the item, not of its
// window class.
MAVEK_EXPORT LRESULT CALLBACK ItemMediaWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    return RouteItemMessage(window, message, wParam, lParam);
}

MAVEK_EXPORT LRESULT CALLBACK ItemSoundWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    return RouteItemMessage(window, message, wParam, lParam);
}
