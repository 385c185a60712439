/*
 * Paints the picture panes, and turns the mouse into a picked colour or a moved key of the motion
 * path. Painting and mouse handling place the frame through the same function, so the pixel picked
 * is the one drawn under the mouse. A press captures the mouse and records what it hit, later
 * moves act on that record, and a release or a lost capture empties it.
 */
#include "render/params/panes.h"

#include "common/geometry.h"
#include "core/messages.h"
#include "core/ui.h"
#include "render/params/motion_path.h"
#include "render/params/navigation.h"
#include "render/params/preview.h"
#include "render/params/rows.h"
#include "render/working_format.h"

namespace {

// One record serves all the panes, since only one window at a time can hold the mouse capture.
struct PaneMouse {
    bool buttonHeld = false;
    std::optional<int32_t> draggedKeyTime; // of the motion path
} paneMouse;

bool IsResult(HWND pane) {
    return GetDlgCtrlID(pane) == IDC_PARAMS_RESULT;
}

bool ShowsPath(HWND pane) {
    return IsResult(pane) && paramsDialog.pathShown;
}

WorkImage* ImageOf(HWND pane) {
    switch (GetDlgCtrlID(pane)) {
    case IDC_PARAMS_SOURCE_1: return &previewImages.sourceA;
    case IDC_PARAMS_SOURCE_2: return &previewImages.sourceB;
    case IDC_PARAMS_RESULT: return &previewImages.result;
    }
    return nullptr;
}

RECT FrameIn(HWND pane) {
    const POINT origin = FrameOrigin(pane);
    return RectAt(origin.x, origin.y, previewImages.size.cx, previewImages.size.cy);
}

// Leaving the frame out of the fill spares it a black flash before the picture is drawn. The
// clipping must be restored afterwards, or the picture would be clipped away too.
void FillAround(HDC dc, const RECT& frame, const RECT& area) {
    const SavedDC saved(dc);
    ExcludeClipRect(dc, frame.left, frame.top, frame.right, frame.bottom);
    FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void Paint(HWND pane) {
    const PaintDC dc(pane);
    WorkImage* image = ImageOf(pane);
    if (!image || image->empty())
        return;
    const RECT frame = FrameIn(pane);
    const int width = Width(frame), height = Height(frame);
    VideoFormat format = PixelFormat(width, height);
    FillAround(dc, frame, ClientRect(pane));
    DrawDibDraw(ui.drawDib, dc, frame.left, frame.top, width, height, &format.header, image->data(),
                0, 0, width, height, DDF_HALFTONE | DDF_BACKGROUNDPAL);
    if (ShowsPath(pane))
        DrawMotionPath(dc, frame);
}

void PickPixel(HWND pane, POINT mouse) {
    const WorkImage* image = ImageOf(pane);
    const RECT frame = FrameIn(pane);
    if (!image || !PtInRect(&frame, mouse))
        return;
    // Rows run from the bottom up: in a frame of 240 rows, the top one is row 239.
    const size_t row = frame.bottom - 1 - mouse.y, column = mouse.x - frame.left;
    const auto pixel = std::bit_cast<RGBQUAD>((*image)[row * Width(frame) + column]);
    SetRowsFromColor(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue));
}

// Colour rows take precedence: while there is one, no key is dragged. The cursor is set on each
// move because the window class has none.
void Track(HWND pane, POINT mouse) {
    const bool picksColors = AnyRowHas(colorDescriptors);
    const bool dropper = picksColors && !IsResult(pane);
    SetCursor(dropper ? paramsDialog.eyeDropper : LoadCursorA(nullptr, IDC_ARROW));
    if (dropper && paneMouse.buttonHeld) {
        PickPixel(pane, mouse);
    } else if (!picksColors && paneMouse.draggedKeyTime) {
        MoveMotionPathPoint(*paneMouse.draggedKeyTime, mouse, FrameIn(pane));
        InvalidateRect(pane, nullptr, false);
    }
}

// Tracking at once lets a click without any movement pick a colour. The key's time is settled
// here, so a drag changes its place but not its time.
void Press(HWND pane, POINT mouse) {
    SetCapture(pane);
    paneMouse = {true, ShowsPath(pane) ? HitMotionPathPoint(mouse, FrameIn(pane)) : std::nullopt};
    Track(pane, mouse);
}

void Release() {
    // The record is emptied first, because ReleaseCapture sends WM_CAPTURECHANGED before it
    // returns. A release without a press in a pane does nothing.
    if (!std::exchange(paneMouse, {}).buttonHeld)
        return;
    ReleaseCapture();
    PreviewIfAutomatic();
}

} // namespace

MAVEK_EXPORT LRESULT CALLBACK BlankImageWndProc(HWND pane, UINT message, WPARAM wParam,
                                                LPARAM lParam) try {
    switch (message) {
    case WM_PAINT: Paint(pane); return 0;
    case WM_LBUTTONDOWN: Press(pane, PointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: Track(pane, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: Release(); break;
    case WM_CAPTURECHANGED:
    case WM_DESTROY: paneMouse = {}; break;
    }
    return DefWindowProcA(pane, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    // The exception has to end here, as it must not pass through the system code that called this
    // procedure.
    ShowMessage(GetParent(pane), MessageCode::OutOfMemory);
    return 0;
}
