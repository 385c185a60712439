// Reading what another thread or program shows.
#pragma once

#include <windows.h>

#include <string>

// The text of any process's window or control.
inline std::string TextOf(HWND window) {
    std::string text(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0) + 1, '\0');
    SendMessageA(window, WM_GETTEXT, text.size(), LPARAM(text.data()));
    return text.c_str();
}
