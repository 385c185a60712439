#include "shell/controls/spin.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/status_bar.h"
#include "core/ui.h"
#include "mavek/export.h"

namespace {

enum Timer : UINT_PTR { DelayTimer = 1, RepeatTimer = 2 };
constexpr UINT msPerDelayStep = 1000;
constexpr UINT slowestRepeatMs = 620;
constexpr UINT msPerSpeedStep = 20;

enum class Half { None, Upper, Lower };

struct MicroScrollData {
    Half pressedHalf = Half::None;
    bool drawnPressed = false; // not while the pointer is away
};

UINT KeyboardSetting(UINT which) {
    UINT value = 0;
    SystemParametersInfoA(which, 0, &value, 0);
    return value;
}

void DrawHalf(HDC dc, const RECT& rect, Half half, bool pressed, bool enabled) {
    FillRect(dc, &rect, ui.midGreyBrush);
    DrawBevel(dc, rect, pressed ? ui.darkGreyPen : WhitePen(),
              pressed ? ui.midGreyPen : ui.darkGreyPen);

    constexpr int arrowHeight = 4;
    const int x = (rect.left + rect.right - 1) / 2 + pressed;
    const int top = (rect.top + rect.bottom - arrowHeight) / 2 + pressed;
    const Selected pen(dc, enabled ? BlackPen() : ui.lightGreyPen);
    for (int line = 0; line < arrowHeight; ++line) {
        const int reach = half == Half::Upper ? line : arrowHeight - 1 - line;
        DrawLine(dc, {x - reach, top + line}, {x + reach + 1, top + line});
    }
}

void DrawSpin(HWND window, HDC dc, const MicroScrollData& spin) {
    const RECT client = ClientRect(window);
    const LONG right = client.right - 1, bottom = client.bottom - 1, middle = bottom / 2;
    DrawBevel(dc, client, BlackPen(), BlackPen());
    DrawLines(dc, BlackPen(), {{0, middle}, {right, middle}});
    for (const auto& [half, rect] : {std::pair{Half::Upper, RECT{1, 1, right, middle}},
                                     std::pair{Half::Lower, RECT{1, middle + 1, right, bottom}}})
        DrawHalf(dc, rect, half, spin.drawnPressed && spin.pressedHalf == half,
                 IsWindowEnabled(window));
}

void SetDrawnPressed(HWND window, MicroScrollData& spin, bool pressed) {
    spin.drawnPressed = pressed;
    DrawSpin(window, WindowDC(window), spin);
}

Half HalfAt(HWND window, POINT point) {
    const RECT client = ClientRect(window);
    if (!PtInRect(&client, point))
        return Half::None;
    return point.y >= client.bottom / 2 ? Half::Lower : Half::Upper;
}

void SendStep(HWND window, Half half) {
    SendMessageA(GetParent(window), WM_VSCROLL, half == Half::Upper ? SB_LINEUP : SB_LINEDOWN,
                 reinterpret_cast<LPARAM>(window));
}

void Track(HWND window, MicroScrollData& spin, POINT point) {
    if (spin.pressedHalf == Half::None)
        return;
    const Half half = HalfAt(window, point);
    if (half == Half::None && spin.drawnPressed) {
        SetDrawnPressed(window, spin, false);
        ShowStatusHint(app.mainWindow, IDH_NONE);
    } else if (half == spin.pressedHalf && !spin.drawnPressed) {
        SetDrawnPressed(window, spin, true);
    }
}

void Press(HWND window, MicroScrollData& spin, POINT point) {
    const Half half = HalfAt(window, point);
    if (spin.pressedHalf != Half::None || half == Half::None || !IsWindowEnabled(window))
        return;
    SetCapture(window);
    spin.pressedHalf = half;
    StartTimer(window, DelayTimer, KeyboardSetting(SPI_GETKEYBOARDDELAY) * msPerDelayStep);
    Track(window, spin, point);
    SendStep(window, half);
}

void StartRepeating(HWND window) {
    KillTimer(window, DelayTimer);
    StartTimer(window, RepeatTimer,
               slowestRepeatMs - KeyboardSetting(SPI_GETKEYBOARDSPEED) * msPerSpeedStep);
}

void Repeat(HWND window, const MicroScrollData& spin) {
    const RECT frame = ScreenRect(window);
    POINT pointer;
    if (spin.pressedHalf != Half::None && GetCursorPos(&pointer) && PtInRect(&frame, pointer))
        SendStep(window, spin.pressedHalf);
}

void EndPress(HWND window, MicroScrollData& spin) {
    if (std::exchange(spin.pressedHalf, Half::None) == Half::None)
        return;
    KillTimer(window, DelayTimer);
    KillTimer(window, RepeatTimer);
    if (GetCapture() == window)
        ReleaseCapture();
    SetDrawnPressed(window, spin, false);
}

void Destroy(HWND window, MicroScrollData* spin) {
    SetWindowRecord(window, nullptr);
    delete spin;
}

} // namespace

MAVEK_EXPORT LRESULT CALLBACK BrevikMicroScrollWndProc(HWND window, UINT message, WPARAM wParam,
                                                       LPARAM lParam) {
    if (message == WM_CREATE)
        SetWindowRecord(window, new (std::nothrow) MicroScrollData);
    auto* spin = WindowRecord<MicroScrollData>(window);
    if (!spin)
        return DefWindowProcA(window, message, wParam, lParam);

    switch (message) {
    case WM_PAINT: DrawSpin(window, PaintDC(window), *spin); return 0;
    case WM_ENABLE: SetDrawnPressed(window, *spin, false); return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: Press(window, *spin, PointFrom(lParam)); return 0;
    case WM_MOUSEMOVE: Track(window, *spin, PointFrom(lParam)); return 0;
    case WM_TIMER: wParam == DelayTimer ? StartRepeating(window) : Repeat(window, *spin); return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_CAPTURECHANGED: EndPress(window, *spin); return 0;
    case WM_DESTROY: Destroy(window, spin); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
