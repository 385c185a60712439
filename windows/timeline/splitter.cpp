/*
 * Runs a bar that is dragged up and down while only an inverted band moves in the parent window.
 * Pressing the button fetches the limits from the parent, moving shifts the band, and releasing
 * removes the band and then sends the parent the final position. The drag state is a single static
 * struct, so all windows with this procedure share it, and WM_CREATE clears it.
 */
#include "windows/timeline/splitter.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/status_bar.h"
#include "core/ui.h"
#include "mavek/export.h"
#include "render/play_list.h"
#include "windows/timeline/auto_scroll.h"
#include "windows/timeline/glyphs.h"

#include <algorithm>

namespace {

constexpr int bandHeight = 4;

// In the parent's coordinates.
struct {
    RECT splitLimits;
    // Must match what was last passed to InvertRectPair, which takes it as the old rectangle next
    // time. All zeros means that there is no band.
    RECT band; // inverted while the bar is dragged
    bool splitDragging;
} splitter{};

// With limits of 100 and 300, a pointer at 350 gives 300 and one at 50 gives 100. Should top
// exceed bottom, top wins.
int SplitYAt(HWND window, POINT point) {
    const RECT& limits = splitter.splitLimits;
    return std::max(limits.top, std::min(PointInParent(window, point).y, limits.bottom));
}

void SetBand(HWND window, const RECT& band) {
    InvertRectPair(GetParent(window), splitter.band, band);
    splitter.band = band;
}

// The band lies above the position: for y = 200 it covers 196 to 200.
void MoveBand(HWND window, POINT point) {
    const int y = SplitYAt(window, point);
    SetBand(window, {splitter.splitLimits.left, y - bandHeight, splitter.splitLimits.right, y});
}

void PaintSplitter(HWND window) {
    const PaintDC dc(window);
    const auto [left, top, right, bottom] = ClientRect(window);
    DrawLines(dc, ui.darkGreyPen, {{left, bottom - 1}, {right - 2, bottom - 1}, {right - 2, top}});
    DrawLines(dc, WhitePen(), {{right, top}, {left + 1, top}, {left + 1, bottom}});
    // Drawn last, so that the black sides cover the ends of the grey and white lines.
    for (const int x : {left, right - 1})
        DrawLines(dc, BlackPen(), {{x, top}, {x, bottom}});
}

void BeginDrag(HWND window, POINT point) {
    StopPlaying();
    SetCapture(window);
    SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    splitter.splitDragging = true;
    // SendMessageA returns only after the parent has handled the request, so the limits are in
    // place for MoveBand, which clamps to them.
    SendMessageA(GetParent(window), SPLITTER_GETLIMITS, IDC_SPLITTER,
                 LPARAM(&splitter.splitLimits));
    MoveBand(window, point);
}

void MovePointer(HWND window, POINT point) {
    ShowStatusHint(app.mainWindow, IDC_SPLITTER);
    if (splitter.splitDragging)
        MoveBand(window, point);
}

void EndDrag(HWND window) {
    splitter.splitDragging = false;
    SetBand(window, {});
}

// A button release without a drag, for instance after the capture was lost, sends no position.
// ReleaseCapture brings WM_CAPTURECHANGED and so a second EndDrag, which finds the band already
// empty.
void Release(HWND window, POINT point) {
    if (!splitter.splitDragging)
        return;
    EndDrag(window);
    ReleaseCapture();
    SendMessageA(GetParent(window), SPLITTER_SETPOSITION, IDC_SPLITTER, SplitYAt(window, point));
}

} // namespace

MAVEK_EXPORT LRESULT CALLBACK GrabAVsplitWndProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    switch (message) {
    case WM_CREATE: splitter = {}; return 0;
    case WM_SIZE: InvalidateRect(window, nullptr, TRUE); return 0;
    case WM_PAINT: PaintSplitter(window); return 0;
    case WM_LBUTTONDOWN: BeginDrag(window, PointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: MovePointer(window, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: Release(window, PointFrom(lParam)); return 0;
    // Losing the capture to another window cancels the drag: the band goes and the parent gets no
    // new position.
    case WM_CAPTURECHANGED: EndDrag(window); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
