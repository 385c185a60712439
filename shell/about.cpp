/*
 * Shows a borderless popup exactly as large as its picture, centred on the screen, with the build
 * line drawn over it. ShowAboutWindow creates it and gives it the mouse capture, so that clicks
 * reach AboutWndProc. A press inside the drag grip moves the window, and a press elsewhere arms
 * closeOnRelease, so that the release destroys it. WM_DESTROY clears app.aboutWindow, which is how
 * the rest of the code knows that the window has gone.
 */
#include "shell/about.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/ui.h"
#include "mavek/export.h"
#include "shell/dib_resource.h"

namespace {

constexpr char buildLine[] = "Build Oct  4 1995";
constexpr int buildLineMargin = 8;
constexpr int buildLineBottom = 360;

// Carries the decision from press to release. A release without such a press, for instance from a
// click begun before the window appeared, closes nothing.
bool closeOnRelease = false;

GdiObject<HBITMAP> LoadPicture(HWND window, HDC dc) {
    return LoadDIBResourceBitmap(window, dc, app.appInstance, "VerudOroDuzareveru", RT_BITMAP,
                                 false);
}

// The description starts zeroed, so a bitmap that could not be loaded measures 0 by 0.
SIZE SizeOf(HBITMAP bitmap) {
    BITMAP description{};
    GetObjectA(bitmap, sizeof description, &description);
    return {description.bmWidth, description.bmHeight};
}

void Paint(HWND window) {
    const PaintDC dc(window);
    const SavedDC saved(dc);
    const GdiObject<HBITMAP> picture = LoadPicture(window, dc);
    const SIZE size = SizeOf(picture.get());
    const MemoryDC source(CreateCompatibleDC(dc));
    // Declared after the picture and the memory DC, so it is undone first: the bitmap is out of
    // the DC before either is destroyed.
    const Selected selected(source.get(), picture.get());
    BitBlt(dc, 0, 0, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
    RealizePalette(dc);

    // Only the right and bottom edges matter, as the text is aligned to both.
    RECT line{0, 0, ClientRect(window).right - buildLineMargin, buildLineBottom};
    SetTextColor(dc, white);
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, buildLine, -1, &line, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM);
}

void Press(HWND window, POINT point) {
    closeOnRelease = !PtInRect(&app.dragGripRect, point);
    if (closeOnRelease)
        return;
    // The system's move loop needs the mouse for itself. SendMessageA returns when the move is
    // over, and the capture is then taken back so that the next click arrives here.
    ReleaseCapture();
    SendMessageA(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, 0);
    SetCapture(window);
}

void Release(HWND window) {
    if (!std::exchange(closeOnRelease, false))
        return;
    ReleaseCapture();
    DestroyWindow(window);
}

} // namespace

void ShowAboutWindow() {
    // One that has lost the mouse capture stays until it is clicked; there is never a second.
    if (app.aboutWindow)
        DestroyWindow(app.aboutWindow);
    // Measured before the window exists. On a screen 1024 wide, a picture 400 wide starts at 512 -
    // 200 = 312.
    const SIZE size = SizeOf(LoadPicture(app.mainWindow, WindowDC(app.mainWindow)).get());
    app.aboutWindow = CreateWindowA(aboutClass, " ", WS_POPUP | WS_VISIBLE,
                                    GetSystemMetrics(SM_CXSCREEN) / 2 - size.cx / 2,
                                    GetSystemMetrics(SM_CYSCREEN) / 2 - size.cy / 2, size.cx,
                                    size.cy, app.mainWindow, nullptr, app.appInstance, nullptr);
    SetCapture(app.aboutWindow);
    // Paints at once, without waiting for the message loop to reach WM_PAINT.
    UpdateWindow(app.aboutWindow);
}

MAVEK_EXPORT LRESULT CALLBACK AboutWndProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_LBUTTONDOWN: Press(window, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: Release(window); return 0;
    case WM_DESTROY: app.aboutWindow = nullptr; return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
