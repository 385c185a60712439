// The About window, which is also the splash at start-up.
#pragma once

#include <windows.h>

inline constexpr char aboutClass[] = "AboutMAVEK";

void ShowAboutWindow();

extern "C" LRESULT CALLBACK AboutWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
