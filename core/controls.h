// How any window of the editor uses the editor's own two controls, and keeps a record of its own.
#pragma once

#include <windows.h>

inline constexpr char buttonClass[] = "BVButton";
inline constexpr char spinClass[] = "BVMicroScroll";

// To a button: a wParam of 1 turns its caption blue, 0 black.
inline constexpr UINT BUTTON_SETHIGHLIGHT = WM_USER + 1;

// The record behind a window's first window word. Its class reserves sizeof(void*) bytes.
template <class Record>
Record* WindowRecord(HWND window) {
    return reinterpret_cast<Record*>(GetWindowLongPtrA(window, 0));
}

inline void SetWindowRecord(HWND window, void* record) {
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(record));
}
