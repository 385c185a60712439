/*
 * Runs the paste mode, whose whole state is in `paste`. BeginPasteInsert fills it, makes a marker
 * in each shown track that has a row to paste to, and gives one marker the mouse capture. A press
 * on a marker starts a drag, which changes that marker's row and the time that both share; a press
 * elsewhere pastes. Enter, Escape, a right click and loss of the capture end the mode too, and
 * each way out goes through CancelPaste.
 */
#include "windows/timeline/paste_markers.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "mavek/export.h"
#include "model/clipboard.h"
#include "windows/timeline/auto_scroll.h"
#include "windows/timeline/drag_preview.h"
#include "windows/timeline/edits.h"
#include "windows/timeline/ruler.h"

namespace {

constexpr int markerWidth = 10;
constexpr UINT_PTR stripeTimer = 1;
constexpr UINT stripeMilliseconds = 200;
constexpr int stripePeriod = 11; // lines; the first six are white
constexpr int whiteLines = 6;

struct Marker {
    const Track* track;
    int32_t row = noRow;
    HWND window = nullptr;
};

// The defaults mean that no paste is going on. CancelPaste relies on this when it assigns an empty
// state.
struct PasteState {
    int32_t pasteTime = 0;
    bool pasteInsert = false;
    Marker video{&videoTrack};
    Marker sound{&soundTrack};
    Marker* dragged = nullptr;
    std::optional<int32_t> lastPasteFrame; // of the last step of the drag
    int stripePhase = 0;
};

PasteState paste;
// These point into the global itself, so they stay right when CancelPaste assigns a new value to
// it.
Marker* const markers[] = {&paste.video, &paste.sound};

bool IsPasting() {
    return paste.video.window || paste.sound.window;
}

void Paste() {
    // Copied first, because CancelPaste clears the time and the rows that are needed below.
    const PasteState chosen = paste;
    CancelPaste();
    PasteClipboard(chosen.pasteTime, chosen.sound.row, chosen.video.row, chosen.pasteInsert);
    InvalidateRect(app.videoArea, nullptr, FALSE);
    InvalidateRect(app.soundArea, nullptr, FALSE);
}

void PaintStripes(HWND window) {
    const PaintDC dc(window);
    const RECT client = ClientRect(window);
    for (int y = 0; y < client.bottom + markerWidth; ++y) {
        const bool isWhite = (y + paste.stripePhase) % stripePeriod < whiteLines;
        DrawLines(dc, isWhite ? WhitePen() : BlackPen(), {{0, y}, {client.right, y - markerWidth}});
    }
}

void AdvanceStripes(HWND window) {
    // Both markers have a timer but share one phase. As the marker with the capture alone advances
    // it, the stripes keep one speed whether one or two markers are shown.
    if (window == GetCapture())
        paste.stripePhase = (paste.stripePhase + 1) % stripePeriod;
    InvalidateRect(window, nullptr, FALSE);
}

// Tells whether the key was used; any other key is left to the caller.
bool PressKey(WPARAM key) {
    if (key == VK_RETURN)
        Paste();
    else if (key == VK_ESCAPE || (key == 'C' && GetKeyState(VK_CONTROL) < 0))
        CancelPaste();
    else
        return false;
    return true;
}

// The marker that holds the mouse hears of every click.
void Press(HWND window, POINT point) {
    // The click arrives in the coordinates of the marker with the capture, though it may lie on
    // the other one. Screen coordinates suit both.
    ClientToScreen(window, &point);
    for (Marker* marker : markers)
        if (const RECT place = ScreenRect(marker->window); PtInRect(&place, point))
            paste.dragged = marker;
    if (!paste.dragged)
        return Paste();
    // Without a last frame, the first step of the drag may snap to an edge.
    paste.lastPasteFrame.reset();
    PreviewDraggedTime(paste.pasteTime);
}

// The pointer is in the coordinates of the dragged marker's track area, not of the window.
void DragTo(HWND window, POINT pointer) {
    const Track& track = *paste.dragged->track;
    paste.dragged->row = track.RowAt(pointer.y);

    int32_t frame = SnapXToTick(pointer.x).frame;
    // Edges are tried when the pointer is more than one frame from the last result. After frame
    // 100, a pointer at 101 gives 101 as it stands, while one at 102 may snap. This lets a slow
    // drag leave an edge frame by frame.
    if (prefs.snapToOn && (!paste.lastPasteFrame || std::abs(*paste.lastPasteFrame - frame) > 1))
        frame = MsToFrames(SnapToEdges(FramesToMs(frame), nullptr));
    paste.lastPasteFrame = frame;
    paste.pasteTime = FramesToMs(frame);
    PlacePasteMarkers();
    SetAutoScroll(window, IsOutside(track.area, pointer));
    if (frame != view.position) {
        MovePlayMarker(FramesToMs(frame));
        PreviewDraggedTime(FramesToMs(frame));
    }
}

void MovePointer(HWND window, POINT point) {
    if (paste.dragged) {
        MapWindowPoints(window, paste.dragged->track->area, &point, 1);
        DragTo(window, point);
    }
}

void ScrollTowardsPointer(HWND window) {
    // The button was released while scrolling, so the timer is stopped here.
    if (!paste.dragged)
        return SetAutoScroll(window, false);
    const Track& track = *paste.dragged->track;
    const POINT pointer = PointerIn(track.area);
    ScrollAreaTowards(track, pointer);
    // The view may have moved under a resting pointer, so the marker's time and row are worked out
    // again.
    DragTo(window, pointer);
}

} // namespace

void BeginPasteInsert(int32_t time, int32_t videoRow, int32_t soundRow, bool insert) {
    // Ends a paste still under way; overwriting its state would lose the handles of its windows.
    CancelPaste();
    paste.pasteTime = time;
    paste.pasteInsert = insert;
    paste.video.row = videoRow;
    paste.sound.row = soundRow;
    for (Marker* marker : markers) {
        if (!marker->track->IsShown() || marker->row >= noRow)
            continue;
        marker->window = CreateWindowA("PasteWnd", "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0,
                                       marker->track->area, nullptr, app.appInstance, nullptr);
        SetFocus(marker->window);
        StartTimer(marker->window, stripeTimer, stripeMilliseconds);
    }
    PlacePasteMarkers();
    // Without a marker there is no paste mode, and the mouse is left alone.
    if (IsPasting())
        SetCapture(paste.video.window ? paste.video.window : paste.sound.window);
}

void CancelPaste() {
    // The state is emptied before the windows go, so a message that calls this again during
    // DestroyWindow finds nothing to destroy.
    const PasteState ended = std::exchange(paste, {});
    for (const HWND window : {ended.video.window, ended.sound.window})
        if (window)
            DestroyWindow(window);
}

void PlacePasteMarkers() {
    // UpdateItemWindows comes here without a paste as well; no marker then has a window, and
    // nothing is placed.
    const int x = SnapXToTick(MsToX(paste.pasteTime)).x;
    for (const Marker* marker : markers)
        if (marker->window)
            SetWindowPos(marker->window, HWND_TOP, x, marker->track->RowTop(marker->row),
                         markerWidth, marker->track->rowHeight, SWP_NOACTIVATE);
}

bool TakePasteKey(const MSG& message) {
    return IsPasting() && message.message == WM_KEYDOWN && PressKey(message.wParam);
}

MAVEK_EXPORT LRESULT CALLBACK PasteWndProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintStripes(window); return 0;
    case WM_KEYDOWN: PressKey(wParam); return 0;
    case WM_LBUTTONDOWN: Press(window, PointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: MovePointer(window, PointFrom(lParam)); return 0;
    // Ends the drag but not the paste: the markers stay until a click beside them or a key.
    case WM_LBUTTONUP: paste.dragged = nullptr; return 0;
    case WM_RBUTTONDOWN:
    case WM_CAPTURECHANGED: CancelPaste(); return 0;
    case WM_TIMER:
        // Any other timer of a marker is taken for that of the auto-scroll.
        if (wParam == stripeTimer)
            AdvanceStripes(window);
        else
            ScrollTowardsPointer(window);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
