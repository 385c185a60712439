// The bar that shares the height between the video area and the sound area.
#pragma once

#include <windows.h>

// Sent to the parent with the splitter's control id in wParam. Coordinates are the parent's.
inline constexpr UINT SPLITTER_GETLIMITS = WM_USER + 19;   // lParam: a RECT to fill
inline constexpr UINT SPLITTER_SETPOSITION = WM_USER + 20; // lParam: the new y

// Of the class AVSplitGrab.
extern "C" LRESULT CALLBACK GrabAVsplitWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
