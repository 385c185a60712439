/*
 * Draws the time ruler to an off-screen bitmap, and inverts the play marker and the preview band
 * over its copy on the screen. A press above the baseline scrubs the play marker, and one on or
 * below it selects the band; the drag lasts until the button is released or the capture is lost.
 * The scroll position, scale, marker and band are all kept in `view`, which the item windows use
 * too. A change of scroll or zoom therefore goes through RefreshTimeline, which redraws the ruler
 * before it updates those windows.
 */
#include "windows/timeline/ruler.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/status_bar.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "core/view.h"
#include "mavek/export.h"
#include "model/lists.h"
#include "render/play_list.h"
#include "windows/preview.h"
#include "windows/timeline/auto_scroll.h"
#include "windows/timeline/glyphs.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/scroll_bars.h"

#include <algorithm>

namespace {

constexpr int bandBottom = 44;
constexpr int plainTickHeight = 2;
constexpr int labelTickHeight = 3;

// The play marker lives above this line, the preview band below it.
int Baseline() {
    return view.rulerHeight - 10;
}

void DrawTickLabel(HDC dc, int x, int32_t frame) {
    const std::string text = FormatTimeString(FramesToMs(frame));
    SIZE size{};
    GetTextExtentPoint32A(dc, text.c_str(), int(text.size()), &size);
    // Centred on the tick: a text 40 wide at x = 100 gets the box 80 to 122.
    RECT box{x - size.cx / 2, 1, x + size.cx / 2 + 2, size.cy};
    DrawTextA(dc, text.c_str(), -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

void DrawTicks(HDC dc) {
    // The loop includes tickCount, so that the tick which closes the last interval is drawn too.
    // With a first frame of 30 and 5 frames per tick, tick 3 stands for frame 45.
    for (int tick = 0; tick <= view.tickCount; ++tick) {
        const int x = tick * view.pixelsPerTick;
        const int32_t frame = view.firstVisibleFrame + tick * view.framesPerTick;
        const bool labelled = IsLabelTick(frame);
        if (labelled)
            DrawTickLabel(dc, x, frame);
        const int height = labelled ? labelTickHeight : plainTickHeight;
        PatBlt(dc, x, Baseline() - height, 1, height, BLACKNESS);
    }
}

// Inverting twice restores the picture, so the same call draws and erases, provided that markerX
// and the ruler's height have not changed in between. The columns form a point at the bottom: with
// the baseline at 30 their heights are 21, 25, 29, 25 and 21.
void InvertMarker(HDC dc) {
    constexpr int halfWidth = 2, stepDown = 4;
    for (int dx = -halfWidth; dx <= halfWidth; ++dx) {
        const int height = std::max(0, Baseline() - 1 - stepDown * std::abs(dx));
        PatBlt(dc, view.markerX + dx, 0, 1, height, DSTINVERT);
    }
}

RECT BandRect() {
    const int left = ClampCoordinate(MsToX(view.previewStart));
    const int right = ClampCoordinate(MsToX(view.previewEnd));
    // At least one pixel wide, so that a band shorter than a pixel can still be seen.
    return {left, Baseline() + 1, std::max(right, left + 1),
            std::max(bandBottom, view.rulerHeight)};
}

// The end that stays put while the other is dragged. As previewStart is kept at or before
// previewEnd, bandReversed has to tell which of them it is.
int32_t BandAnchor() {
    return view.bandReversed ? view.previewEnd : view.previewStart;
}

// Dragging from 5000 back to 3000 stores 3000 to 5000 as reversed, and BandAnchor still gives
// 5000.
void SetBand(HWND ruler, int32_t anchor, int32_t movingEnd) {
    view.bandReversed = movingEnd < anchor;
    view.previewStart = std::min(anchor, movingEnd);
    view.previewEnd = std::max(anchor, movingEnd);
    const RECT old = std::exchange(view.previewBand, BandRect());
    // The old band has to be inverted with the same rectangle that drew it, which is why
    // previewBand is stored and not worked out again.
    if (!EqualRect(&old, &view.previewBand))
        InvertRectPair(ruler, old, view.previewBand);
}

int32_t OneTickAfter(int32_t time) {
    return FramesToMs(MsToFrames(time) + view.framesPerTick);
}

void ScrubTo(int32_t frame) {
    MovePlayMarker(FramesToMs(frame));
    PreviewAtTime(FramesToMs(frame));
}

void FollowPointer(HWND ruler, int x) {
    const int32_t frame = SnapXToTick(x).frame;
    // A move within the same frame is ignored, so its picture is not asked for again.
    if (view.bandSelecting)
        SetBand(ruler, BandAnchor(), FramesToMs(frame));
    else if (view.rulerScrubbing && frame != view.position)
        ScrubTo(frame);
}

bool IsDragging() {
    return view.bandSelecting || view.rulerScrubbing;
}

void BeginScrubOrSelect(HWND ruler, POINT point, WPARAM keys) {
    StopPlaying();
    SetCapture(ruler);
    if (point.y < Baseline()) {
        view.rulerScrubbing = true;
        ScrubTo(SnapXToTick(point.x).frame);
    } else {
        view.bandSelecting = true;
        const int32_t time = TickTimeAt(point.x);
        // With Shift the old anchor stays and the band is stretched to the click. Otherwise a new
        // band begins there, one tick long: at 5 frames per tick, a click at frame 100 selects 100
        // to 105.
        SetBand(ruler, keys & MK_SHIFT ? BandAnchor() : time, OneTickAfter(time));
    }
}

void MovePointer(HWND ruler, POINT point) {
    ShowStatusHint(app.mainWindow, IDC_RULER);
    if (IsDragging()) {
        SetAutoScroll(ruler, IsBeside(ruler, point));
        FollowPointer(ruler, point.x);
    }
}

// Also runs when the capture is lost. A band dragged back to nothing is widened to one tick, so a
// drag cannot end with an empty one.
void EndDrag(HWND ruler) {
    if (view.bandSelecting && view.previewStart == view.previewEnd)
        SetBand(ruler, view.previewStart, OneTickAfter(view.previewStart));
    view.bandSelecting = view.rulerScrubbing = false;
    SetAutoScroll(ruler, false);
}

void Release(HWND ruler, POINT point) {
    // Noted now, because EndDrag clears the flag.
    const bool scrubbing = view.rulerScrubbing;
    if (view.bandSelecting)
        FollowPointer(ruler, point.x);
    EndDrag(ruler);
    // Releasing the capture sends WM_CAPTURECHANGED, which calls EndDrag again; by then both flags
    // are clear.
    if (GetCapture() == ruler)
        ReleaseCapture();
    // After the drag, so that moving on does not call off this last picture.
    if (const int32_t frame = SnapXToTick(point.x).frame; scrubbing && frame != view.position)
        ScrubTo(frame);
}

void ScrollTowardsPointer(HWND ruler) {
    if (!IsDragging())
        return SetAutoScroll(ruler, false);
    const POINT pointer = PointerIn(ruler);
    ScrollTimeTowards(ruler, pointer);
    // Handled like a mouse move, so that the band or marker follows the time that has scrolled
    // under a resting pointer.
    MovePointer(ruler, pointer);
}

void DeleteRulerBitmap() {
    if (view.rulerBitmap)
        DeleteObject(std::exchange(view.rulerBitmap, nullptr));
}

void RedrawRuler(HWND ruler) {
    // The scale comes first, as the ticks are drawn by it.
    SetZoomScale(view.zoomLevel);
    DrawTimeRuler(view.firstVisibleFrame, ruler);
    InvalidateRect(ruler, nullptr, FALSE);
}

void FitToWindow(HWND ruler) {
    const RECT frame = ScreenRect(ruler);
    // Rounded up to the next whole unit, and a full unit more if it already fits. With a unit of
    // 50, both 600 and 620 would give 650.
    view.rulerWidth = (Width(frame) / zoomUnitPixels + 1) * zoomUnitPixels;
    view.rulerHeight = std::max(1, Height(frame) - 2);
    DeleteRulerBitmap();
    // Made from the window's DC: a fresh memory DC holds a monochrome bitmap, and one compatible
    // with it would have no colours.
    view.rulerBitmap = CreateCompatibleBitmap(WindowDC(ruler), view.rulerWidth, view.rulerHeight);
    view.markerDrawn = false;
    RedrawRuler(ruler);
}

void PaintRuler(HWND ruler) {
    // The marker and the band are inverted on the screen, and stay true only if all is painted.
    InvalidateRect(ruler, nullptr, FALSE);
    const PaintDC dc(ruler);
    const MemoryDC picture(CreateCompatibleDC(dc));
    const Selected bitmap(picture.get(), view.rulerBitmap);
    BitBlt(dc, 0, 0, view.rulerWidth, view.rulerHeight, picture.get(), 0, 0, SRCCOPY);

    // The copied picture contains neither band nor marker. The band is worked out afresh because
    // the view may have scrolled, and markerDrawn is cleared because trying to erase the
    // overwritten marker would leave a stray one.
    view.previewBand = BandRect();
    InvertRect(dc, &view.previewBand);
    view.markerDrawn = false;
    DrawPositionMarker(dc, FramesToMs(view.position));
}

int32_t FirstFrameAfter(int code, int thumb) {
    const int32_t first = view.firstVisibleFrame;
    const int32_t end = CompositionEndFrame();
    // The view can lie beyond the end once the composition has become shorter. Any scroll code
    // then brings it back to the end.
    if (first > end)
        return end;

    // Moves to the right stop one frame before the end, so something stays in view. With an end of
    // 300, going 20 on from 290 gives 299. A view already at the end stays there.
    const auto rightTo = [&](int32_t frame) {
        return first < end ? std::min(frame, end - 1) : first;
    };
    // At a low frame rate a line may be less than half a frame.
    const int32_t line = std::max(1, FramesInPixels(zoomUnitPixels));
    const int32_t page = std::max(1, FramesInPixels(view.rulerWidth));
    switch (code) {
    case SB_LINELEFT: return std::max(0, first - line);
    case SB_PAGELEFT: return std::max(0, first - page);
    case SB_LINERIGHT: return rightTo(first + line);
    case SB_PAGERIGHT: return rightTo(first + page);
    case SB_LEFT: return 0;
    case SB_RIGHT: return rightTo(end);
    case SB_THUMBPOSITION: {
        const int32_t frame = RoundHalfDown(PlaceOfThumb(app.timeScrollBar, thumb, end));
        return frame > first ? rightTo(frame) : std::max(0, frame);
    }
    // Other codes, such as those sent while the thumb is still being dragged, leave the view where
    // it is.
    default: return first;
    }
}

} // namespace

int32_t CompositionEndFrame() {
    return MsToFrames(GetCompositionEnd());
}

// Changes the bitmap alone; the caller has to invalidate the window to show it. The bitmap must
// not be selected into another DC meanwhile, as GDI allows it in one at a time.
void DrawTimeRuler(int32_t firstFrame, HWND ruler) {
    view.firstVisibleFrame = firstFrame;
    const MemoryDC picture(CreateCompatibleDC(WindowDC(ruler)));
    const HDC dc = picture.get();
    const Selected bitmap(dc, view.rulerBitmap);
    const Selected font(dc, ui.interfaceFont);
    SetTextColor(dc, black);
    SetBkMode(dc, TRANSPARENT);

    const RECT whole{0, 0, view.rulerWidth, view.rulerHeight};
    FillRect(dc, &whole, ui.lightGreyBrush);
    DrawLines(dc, BlackPen(), {{0, Baseline()}, {view.rulerWidth, Baseline()}});
    DrawTicks(dc);
}

// The DC must be that of the ruler on the screen. The old marker is inverted away before markerX
// changes, since its place would be lost afterwards.
void DrawPositionMarker(HDC dc, int32_t ms) {
    ShowStatusTime(app.mainWindow, ms, false);
    if (view.markerDrawn)
        InvertMarker(dc);
    view.position = MsToFrames(ms);
    view.markerX = SnapXToTick(ClampCoordinate(MsToX(ms))).x;
    InvertMarker(dc);
    view.markerDrawn = true;
}

void MovePlayMarker(int32_t ms) {
    DrawPositionMarker(WindowDC(app.rulerWindow), ms);
}

void SetTimeScrollPos() {
    PlaceThumb(app.timeScrollBar, view.firstVisibleFrame, CompositionEndFrame());
}

// Sets the first frame and the thumb but draws nothing.
bool ScrollTimeline(int code, int thumb) {
    const int32_t first = FirstFrameAfter(code, thumb);
    if (first == view.firstVisibleFrame)
        return false;
    view.firstVisibleFrame = first;
    SetTimeScrollPos();
    return true;
}

void RefreshRuler() {
    RedrawRuler(app.rulerWindow);
}

void RefreshTimeline() {
    SetTimeScrollPos();
    RefreshRuler();
    // Paints the ruler at once, before the slower work on the item windows can delay it.
    UpdateWindow(app.rulerWindow);
    UpdateItemWindows();
}

void ZoomTimeline(int level) {
    // Goes before the change of level, so that a drag in progress is finished at the scale it was
    // made in.
    DestroyItemWindows();
    view.zoomLevel = level;
    RefreshTimeline();
}

void ToggleTimeFormat() {
    view.videoInSmpte = !view.videoInSmpte;
    RefreshRuler();
    ShowStatusTime(app.mainWindow, FramesToMs(view.position), true);
}

MAVEK_EXPORT LRESULT CALLBACK TimelineShowWndProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_SIZE: FitToWindow(window); return 0;
    case WM_DESTROY: DeleteRulerBitmap(); return 0;
    case WM_PAINT: PaintRuler(window); return 0;
    case WM_LBUTTONDOWN: BeginScrubOrSelect(window, PointFrom(lParam), wParam); return 0;
    case WM_MOUSEMOVE: MovePointer(window, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: Release(window, PointFrom(lParam)); return 0;
    case WM_CAPTURECHANGED: EndDrag(window); return 0;
    case WM_TIMER: ScrollTowardsPointer(window); return 0;
    case WM_RBUTTONDOWN:
        SetFocus(window);
        ToggleTimeFormat();
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}
