/*
 * Draws a push button and turns mouse presses on it into WM_COMMAND messages to its parent. Its
 * state lives in a heap record that is attached to the window on WM_CREATE and freed on
 * WM_DESTROY; without the record, messages go to the default procedure. A press captures the
 * mouse, moves switch the look between pressed and normal, and a release inside sends the command.
 * State changes are drawn at once instead of waiting for WM_PAINT.
 */
#include "shell/controls/button.h"

#include "common/geometry.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/status_bar.h"
#include "core/ui.h"
#include "mavek/export.h"

namespace {

constexpr COLORREF highlightColor = RGB(0, 0, 192);

enum class ButtonState { Normal, Pressed, Disabled };

// While captured is true a press is under way, and state tells whether the pointer is over the
// button: Pressed inside, Normal outside. The highlight is independent of both. The text has room
// for 31 characters and the closing null.
struct BVButtonData {
    bool captured = false;
    ButtonState state = ButtonState::Normal;
    bool highlight = false;
    char text[32] = "";
};

// A frame whose corners are cut off.
void DrawNotchedOutline(HDC dc, const RECT& rect, HPEN pen) {
    // The right and bottom of a RECT lie just outside it, so the last pixels drawn are one less.
    // The path ends where it began, which closes the outline.
    const LONG left = rect.left, top = rect.top, right = rect.right - 1, bottom = rect.bottom - 1;
    DrawLines(dc, pen,
              {{left + 1, top},
               {right - 1, top},
               {right - 1, top + 1},
               {right, top + 1},
               {right, bottom - 1},
               {right - 1, bottom - 1},
               {right - 1, bottom},
               {left + 1, bottom},
               {left + 1, bottom - 1},
               {left, bottom - 1},
               {left, top + 1},
               {left + 1, top + 1},
               {left + 1, top}});
}

void DrawButton(HWND window, HDC dc, const BVButtonData& button) {
    const int w = ClientRect(window).right, h = ClientRect(window).bottom;
    const bool pressed = button.state == ButtonState::Pressed;
    // The frames lie inside each other, one pixel apart: outer outline at 0, black outline at 1,
    // bevel at 2, face from 3. A button of 40 by 20 has its face from 3,3 to 37,17.
    const RECT face{3, 3, w - 3, h - 3};
    FillRect(dc, &face, ui.midGreyBrush);
    DrawNotchedOutline(dc, {0, 0, w, h},
                       GetDlgCtrlID(window) == IDM_EXIT ? ui.darkGreyPen : BlackPen());
    DrawBevel(dc, {2, 2, w - 2, h - 2}, pressed ? ui.bluePen : WhitePen(),
              pressed ? ui.bluePen : ui.darkGreyPen);
    DrawNotchedOutline(dc, {1, 1, w - 1, h - 1}, BlackPen());

    const SavedDC saved(dc);
    SelectObject(dc, ui.interfaceFont);
    SetBkMode(dc, TRANSPARENT);
    // Disabled goes before highlight, so a highlighted button that is disabled still looks grey.
    SetTextColor(dc, button.state == ButtonState::Disabled ? lightGrey
                     : button.highlight                    ? highlightColor
                                                           : black);
    RECT caption{4, 4, w - 6, h - 5};
    // A pressed button shows its caption one pixel further right.
    OffsetRect(&caption, pressed ? 1 : 0, 0);
    DrawTextA(dc, button.text, -1, &caption, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
}

void SetState(HWND window, BVButtonData& button, ButtonState state) {
    button.state = state;
    DrawButton(window, WindowDC(window), button);
}

void SendCommand(HWND window) {
    // Sent, so the parent has carried out the command before this returns, and the button may be
    // gone by then. The last argument is 1 and not the window handle that a standard control would
    // pass.
    SendMessageA(GetParent(window), WM_COMMAND, GetDlgCtrlID(window), 1);
}

bool IsInside(HWND window, POINT point) {
    // With the mouse captured, points outside the window arrive here too, also with negative
    // coordinates.
    const RECT client = ClientRect(window);
    return PtInRect(&client, point);
}

void Create(HWND window, const CREATESTRUCTA& creation) {
    // The nothrow form gives null instead of an exception that would have to pass through the
    // window procedure. The window is then still created, but has no record.
    auto* button = new (std::nothrow) BVButtonData;
    SetWindowRecord(window, button);
    if (!button) {
        ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
        return;
    }
    CopyText(button->text, creation.lpszName ? creation.lpszName : "");
    // A window created disabled gets no WM_ENABLE for it, so the style is read here.
    if (creation.style & WS_DISABLED)
        button->state = ButtonState::Disabled;
}

void Track(HWND window, BVButtonData& button, POINT point) {
    if (!button.captured)
        return;
    const bool inside = IsInside(window, point);
    // Goes on only when the pointer has crossed the edge: inside while Normal, or outside while
    // Pressed. Other moves draw nothing, and a Disabled button fits neither case.
    if (button.state != (inside ? ButtonState::Normal : ButtonState::Pressed))
        return;
    SetState(window, button, inside ? ButtonState::Pressed : ButtonState::Normal);
    ShowStatusHint(app.mainWindow, inside ? GetDlgCtrlID(window) : IDH_NONE);
}

void Press(HWND window, BVButtonData& button, POINT point) {
    // The captured test ignores a second mouse button that goes down during a press.
    if (button.captured || button.state == ButtonState::Disabled)
        return;
    if (GetDlgCtrlID(window) == IDM_UNDO_POPUP) { // opens a menu, which takes the release
        SetState(window, button, ButtonState::Pressed);
        SendCommand(window);
        // The command may have destroyed the window and with it the record, so IsWindow has to be
        // asked before button is read. The state is tested as well, so that a button disabled by
        // the command stays disabled.
        if (IsWindow(window) && button.state == ButtonState::Pressed)
            SetState(window, button, ButtonState::Normal);
        return;
    }
    SetCapture(window);
    button.captured = true;
    // Draws the button pressed right away, without waiting for the first mouse move.
    Track(window, button, point);
}

void EndPress(HWND window, BVButtonData& button) {
    // Called on release and on loss of capture; the exchange makes the second call do nothing. A
    // button left Normal or Disabled is not redrawn.
    if (std::exchange(button.captured, false) && button.state == ButtonState::Pressed)
        SetState(window, button, ButtonState::Normal);
}

// The command comes last, since it may destroy the button.
void Release(HWND window, BVButtonData& button, POINT point) {
    if (!button.captured)
        return;
    // Must precede ReleaseCapture, which sends WM_CAPTURECHANGED back to this window and so calls
    // EndPress again.
    EndPress(window, button);
    ReleaseCapture();
    // Letting go outside the button cancels the press.
    if (IsInside(window, point))
        SendCommand(window);
}

void Highlight(HWND window, BVButtonData& button, bool highlight) {
    button.highlight = highlight;
    DrawButton(window, WindowDC(window), button);
}

// The owner repaints when it is ready.
void SetCaption(HWND window, BVButtonData& button, const char* text) {
    // The default procedure keeps the window's own text, so that asking the window for it gives
    // the new caption; the copy below is the one that is drawn.
    DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
    CopyText(button.text, text ? text : "");
}

void Destroy(HWND window, BVButtonData* button) {
    // Detached before it is deleted, so that messages arriving after WM_DESTROY find no record
    // instead of a freed one.
    SetWindowRecord(window, nullptr);
    delete button;
}

} // namespace

MAVEK_EXPORT LRESULT CALLBACK BrevikButtonWndProc(HWND window, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    // Runs before the lookup, so that the record is already there for WM_CREATE itself.
    if (message == WM_CREATE)
        Create(window, *reinterpret_cast<const CREATESTRUCTA*>(lParam));
    auto* button = WindowRecord<BVButtonData>(window);
    if (!button)
        return DefWindowProcA(window, message, wParam, lParam);

    switch (message) {
    case WM_PAINT: DrawButton(window, PaintDC(window), *button); return 0;
    case WM_SETTEXT: SetCaption(window, *button, reinterpret_cast<const char*>(lParam)); return 0;
    case WM_ENABLE:
        SetState(window, *button, wParam ? ButtonState::Normal : ButtonState::Disabled);
        return 0;
    case BUTTON_SETHIGHLIGHT: Highlight(window, *button, wParam); return 0;
    // Both mouse buttons work the button in the same way.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: Press(window, *button, PointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: Track(window, *button, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: Release(window, *button, PointFrom(lParam)); return 0;
    case WM_CAPTURECHANGED: EndPress(window, *button); return 0;
    case WM_DESTROY: Destroy(window, button); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
