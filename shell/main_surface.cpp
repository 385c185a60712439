/*
 * Paints the parts of the main window that its children leave bare: a background picture, black
 * frames, the corner beside the time scroll bar and, if the preferences ask for it, the status
 * bar's panels. The frames take their edges from where the child windows stand at that moment, so
 * the children must exist and be laid out before a paint. The status panels are reckoned from the
 * client area and the box sizes in app instead.
 */
#include "shell/main_surface.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/ui.h"
#include "shell/layout.h"

namespace {

// Two points are mapped because a RECT is a pair of them, top left and bottom right.
RECT ChildRect(HWND child) {
    RECT rect = ScreenRect(child);
    MapWindowPoints(nullptr, app.mainWindow, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// Growing the rectangle by one puts the line just outside the child, which would otherwise cover
// it.
void DrawFrameAround(HDC dc, RECT rect) {
    InflateRect(&rect, 1, 1);
    DrawBevel(dc, rect, BlackPen(), BlackPen());
}

void DrawFrames(HDC dc) {
    const RECT spin = ChildRect(app.zoomSpin);
    const RECT scrollBar = ChildRect(app.timeScrollBar);
    DrawFrameAround(dc, {layoutMargin, spin.top, spin.right, spin.bottom});
    DrawFrameAround(dc, {layoutMargin, app.videoTop, spin.right, scrollBar.bottom});

    const RECT corner = {scrollBar.right, scrollBar.top, spin.right, scrollBar.bottom};
    FillRect(dc, &corner, ui.darkGreyBrush);
    DrawLines(
        dc, BlackPen(),
        {{corner.right, corner.top}, {corner.left, corner.top}, {corner.left, corner.bottom}});
}

void DrawSunkenPanel(HDC dc, RECT panel) {
    DrawBevel(dc, panel, ui.darkGreyPen, ui.lightGreyPen);
    InflateRect(&panel, -1, -1);
    DrawBevel(dc, panel, ui.darkGreyPen, ui.lightGreyPen);
}

void DrawStatusPanels(HDC dc, const RECT& client) {
    const int top = client.bottom - app.statusBarHeight - 1;
    const int bottom = client.bottom - 3;
    const int timeLeft = client.right - app.timeBoxWidth - 7;
    DrawSunkenPanel(dc, {layoutMargin, top, timeLeft - 4, bottom});
    DrawSunkenPanel(dc, {timeLeft, top, client.right - 2, bottom});

    // A groove divides the first panel into the hint's and the progress bar's.
    const HPEN groove[] = {ui.lightGreyPen, ui.lightGreyPen, ui.midGreyPen,  ui.midGreyPen,
                           ui.midGreyPen,   ui.midGreyPen,   ui.darkGreyPen, ui.darkGreyPen};
    // The eight columns end two short of the progress box: with its left at 400 they run from 391
    // to 398, and 399 stays free.
    int x = app.progressBox.left - int(std::size(groove)) - 1;
    for (const HPEN pen : groove) {
        DrawLines(dc, pen, {{x, top}, {x, bottom}});
        ++x;
    }
}

} // namespace

void PaintMainWindow(HWND window) {
    const PaintDC dc(window);
    // The picture comes first, as it would otherwise paint over the frames and panels.
    DrawResourcePicture(dc, "Background");
    DrawFrames(dc);
    if (prefs.showStatusBar)
        DrawStatusPanels(dc, ClientRect(window));
}
