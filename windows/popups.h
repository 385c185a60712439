// What the Preview window, the floater and the Library have in common.
#pragma once

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/ui.h"

inline HWND CreatePopup(const char* windowClass, const char* title, RECT rect, HWND owner) {
    return CreateWindowA(windowClass, title, WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME,
                         rect.left, rect.top, Width(rect), Height(rect), owner, nullptr,
                         app.appInstance, nullptr);
}

// A child that its parent's layout places later.
inline HWND CreateChild(HWND parent, const char* windowClass, const char* text, DWORD style, int id,
                        RECT rect = RectAt(-4, -4, 2, 2)) {
    return CreateWindowA(windowClass, text, WS_CHILD | WS_VISIBLE | style, rect.left, rect.top,
                         Width(rect), Height(rect), parent, reinterpret_cast<HMENU>(INT_PTR(id)),
                         app.appInstance, nullptr);
}

inline void SetWindowFont(HWND window, HFONT font) {
    SendMessageA(window, WM_SETFONT, WPARAM(font), TRUE);
}

// The window follows the mouse as if it had been taken by its caption.
inline void BeginWindowMove(HWND window) {
    SendMessageA(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, GetMessagePos());
}

// The answer to an edit control's question for its colours.
inline LRESULT ColorGreyEdit(WPARAM dc) {
    SetTextColor(HDC(dc), black);
    SetBkColor(HDC(dc), lightGrey);
    return LRESULT(ui.lightGreyBrush);
}
