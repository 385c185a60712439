// Message boxes with a text and caption of the caller's own.
#pragma once

#include <windows.h>

#include <string>

inline int ShowBox(HWND owner, const std::string& text, const char* caption, UINT style) {
    return MessageBoxA(owner, text.c_str(), caption, style);
}

inline void ShowWarning(HWND owner, const std::string& text, const char* caption) {
    ShowBox(owner, text, caption, MB_OK | MB_ICONWARNING);
}
