/*
 * Keeps the current frame, the zoom and the pan, and turns scroll bar codes into new positions
 * within their bounds. The bars share one fixed range, so positions are scaled to thumbs and back.
 * A zoom resizes the preview, refits both pan bars and fetches the source frames again, whereas a
 * pan just repaints the panes. SetUpNavigation has to run first, since every zoom is a multiple of
 * the unit that it measures.
 */
#include "render/params/navigation.h"

#include "common/dialog_controls.h"
#include "common/geometry.h"
#include "core/output_settings.h"
#include "core/time.h"
#include "model/records.h"
#include "render/params/buttons.h"
#include "render/params/graph_control.h"
#include "render/params/preview.h"
#include "render/params/rows.h"

namespace {

// Of all three bars. The frame bar's position so is the frame's time on the graphs.
constexpr int barRange = paramTimeSpan;

constexpr int framesPerPage = 10;
constexpr int minZoom = 1;
constexpr int fittingZoom = 3; // the frame then fills the result pane
constexpr int maxZoom = 20;

// `unit` is the preview's size at zoom 1, and `pan` counts the preview pixels hidden to the left
// and above.
struct Navigation {
    SIZE unit{};
    int zoom = fittingZoom;
    POINT pan{};
} navigation;

// --- Scroll bars over a position from 0 to `last`

int ThumbOf(int32_t position, int32_t last) {
    // The product is taken in 64 bits because it may not fit in 32. A `last` of 0 or less, as when
    // the frame does not overhang its pane, leaves the thumb at 0.
    return last > 0 ? int(int64_t(barRange) * position / last) : 0;
}

// Nothing for the codes that ask for no move.
std::optional<int32_t> Scrolled(int32_t position, int32_t last, int32_t page, int code, int thumb) {
    int64_t wanted = position;
    switch (code) {
    case SB_LINEUP: --wanted; break;
    case SB_LINEDOWN: ++wanted; break;
    case SB_PAGEUP: wanted -= page; break;
    case SB_PAGEDOWN: wanted += page; break;
    case SB_THUMBPOSITION:
        // With a bar range of 1000 and a `last` of 300, position 100 has its thumb at 333, which
        // would scale back to 99.
        if (thumb != ThumbOf(position, last)) // rounded down twice, it would creep back
            wanted = int64_t(thumb) * last / barRange;
        break;
    case SB_TOP: wanted = 0; break;
    case SB_BOTTOM: wanted = last; break;
    // SB_THUMBTRACK ends up here too, so a dragged thumb counts once it is let go.
    default: return std::nullopt;
    }
    // `last` is negative for a frame smaller than its pane, and std::clamp needs its bounds in
    // order.
    return int32_t(std::clamp<int64_t>(wanted, 0, std::max(last, 0)));
}

// Answers with the bar's own position.
int PlaceThumb(int barId, int32_t position, int32_t last) {
    const int thumb = ThumbOf(position, last);
    SetScrollPos(ParamsControl(barId), SB_CTL, thumb, true);
    return thumb;
}

// --- Zoom and pan

SIZE PaneSize(HWND pane) {
    const RECT rect = ScreenRect(pane);
    return {Width(rect), Height(rect)};
}

// The pane within which the frame is panned.
SIZE ReferencePane() {
    return PaneSize(
        ParamsControl(paramsDialog.item->inputs == 0 ? IDC_PARAMS_RESULT : IDC_PARAMS_SOURCE_1));
}

// The largest size in the output's proportions that fits a third of the result pane each way. For
// a pane of 300 by 300 and an output of 640 by 480, 300 * 480 / 640 = 225 is below 300, so the
// width of 100 stays and the height becomes 75.
SIZE UnitOfZoom() {
    const SIZE pane = PaneSize(ParamsControl(IDC_PARAMS_RESULT));
    const int32_t width = ActiveSet().width, height = ActiveSet().height;
    SIZE unit{pane.cx / fittingZoom, pane.cy / fittingZoom};
    if (pane.cx * height / width < pane.cy)
        unit.cy = height * unit.cx / width;
    else
        unit.cx = width * unit.cy / height;
    return {std::max<LONG>(unit.cx, 1), std::max<LONG>(unit.cy, 1)};
}

// A smaller overhang after zooming out draws the pan back to the new limit, and a negative one
// hides the bar and sets the pan to 0.
void FitPanBar(int barId, LONG& pan, int32_t overhang) {
    ShowControl(paramsDialog.window, barId, overhang >= 0);
    pan = std::clamp<LONG>(pan, 0, std::max(overhang, 0));
    PlaceThumb(barId, pan, overhang);
}

// The preview grows no larger than the output, though the zoom itself counts on to its maximum.
// The size has to be set before the bars are fitted, since the overhangs come from it.
void SetZoom(int zoom) {
    SetPreviewSize({std::min<LONG>(zoom * navigation.unit.cx, ActiveSet().width),
                    std::min<LONG>(zoom * navigation.unit.cy, ActiveSet().height)});
    navigation.zoom = zoom;
    EnableButton(IDC_PARAMS_ZOOM_IN, zoom < maxZoom);
    EnableButton(IDC_PARAMS_ZOOM_OUT, zoom > minZoom);
    const SIZE pane = ReferencePane();
    FitPanBar(IDC_PARAMS_PAN_X, navigation.pan.x, previewImages.size.cx - pane.cx);
    FitPanBar(IDC_PARAMS_PAN_Y, navigation.pan.y, previewImages.size.cy - pane.cy);
}

void Pan(int barId, LONG& pan, int32_t frameExtent, int32_t paneExtent, int code, int thumb) {
    const int32_t overhang = frameExtent - paneExtent;
    // A code that asks for no move falls back to the present pan, and so leaves at the next test
    // without a repaint.
    const int32_t wanted = Scrolled(pan, overhang, paneExtent, code, thumb).value_or(pan);
    if (wanted == std::exchange(pan, wanted))
        return;
    PlaceThumb(barId, pan, overhang);
    for (const int pane : {IDC_PARAMS_SOURCE_1, IDC_PARAMS_SOURCE_2, IDC_PARAMS_RESULT})
        RepaintControl(pane);
}

// Lays the bars along the bottom and right edges of the result pane, which gives up a bar's
// thickness each way so that they do not cover it.
void MovePanBarsIntoResult() {
    const HWND result = ParamsControl(IDC_PARAMS_RESULT);
    const RECT whole = PlaceInParent(result);
    const int bar = PaneSize(ParamsControl(IDC_PARAMS_PAN_X)).cy;
    const int width = Width(whole) - bar, height = Height(whole) - bar;
    MoveWindow(ParamsControl(IDC_PARAMS_PAN_X), whole.left, whole.bottom - bar + 1, width, bar,
               true);
    MoveWindow(ParamsControl(IDC_PARAMS_PAN_Y), whole.right - bar + 1, whole.top, bar, height,
               true);
    MoveWindow(result, whole.left, whole.top, width, height, true);
}

void ShowFrameNumber() {
    const int64_t frame = int64_t(MsToFrames(paramsDialog.item->start)) + paramsDialog.currentFrame;
    SetControlText(paramsDialog.window, IDC_PARAMS_FRAME_NUMBER, std::to_string(frame));
}

} // namespace

// The order matters: the unit is measured on the whole result pane, then the pane may shrink to
// make room for the bars, and the zoom comes last because it fits the bars to the final pane.
void SetUpNavigation() {
    navigation = {.unit = UnitOfZoom()};
    for (const int bar : {IDC_PARAMS_FRAME_BAR, IDC_PARAMS_PAN_X, IDC_PARAMS_PAN_Y})
        SetScrollRange(ParamsControl(bar), SB_CTL, 0, barRange, false);

    const int32_t inputs = paramsDialog.item->inputs;
    for (const int id : {IDC_PARAMS_SOURCE_1, IDC_PARAMS_CAPTION_1})
        ShowControl(paramsDialog.window, id, inputs != 0);
    for (const int id : {IDC_PARAMS_SOURCE_2, IDC_PARAMS_CAPTION_2})
        ShowControl(paramsDialog.window, id, inputs > 1);
    if (inputs == 0)
        MovePanBarsIntoResult();
    SetZoom(fittingZoom);
    ShowFrameNumber();
}

POINT FrameOrigin(HWND pane) {
    const auto along = [](LONG frameExtent, LONG paneExtent, LONG pan) {
        // A frame of 300 in a pane of 400 starts at 50; one of 640 that is panned by 100 starts at
        // -100.
        return frameExtent < paneExtent ? (paneExtent - frameExtent) / 2 : -pan;
    };
    const SIZE frame = previewImages.size, room = PaneSize(pane);
    return {along(frame.cx, room.cx, navigation.pan.x), along(frame.cy, room.cy, navigation.pan.y)};
}

void ZoomPreview(int step) {
    const int zoom = navigation.zoom + step;
    if (zoom < minZoom || zoom > maxZoom)
        return;
    SetZoom(zoom);
    FetchSourceFrames();
    PreviewOrRepaint();
}

void PanHorizontal(int code, int thumb) {
    Pan(IDC_PARAMS_PAN_X, navigation.pan.x, previewImages.size.cx, ReferencePane().cx, code, thumb);
}

void PanVertical(int code, int thumb) {
    Pan(IDC_PARAMS_PAN_Y, navigation.pan.y, previewImages.size.cy, ReferencePane().cy, code, thumb);
}

void ScrollFrameBar(int code, int thumb) {
    const std::optional<int32_t> frame =
        Scrolled(paramsDialog.currentFrame, paramsDialog.lastFrame, framesPerPage, code, thumb);
    if (!frame)
        return;
    if (*frame != std::exchange(paramsDialog.currentFrame, *frame)) {
        // The thumb doubles as the time for the graphs, because the bar's range is their time
        // span: frame 50 with a last frame of 100 lies halfway.
        const int time = PlaceThumb(IDC_PARAMS_FRAME_BAR, *frame, paramsDialog.lastFrame);
        ShowFrameNumber();
        for (int row = 0; row < std::ssize(paramsDialog.rows); ++row)
            SendMessageA(RowGraph(row), GRAPH_SETCURRENTTIME, 0, time);
        FetchSourceFrames();
    }
    // Reached even when the frame has not changed, for instance when the thumb is dropped where it
    // was.
    PreviewIfAutomatic();
}
