// The video area and the sound area, which hold the item windows.
#pragma once

#include <windows.h>

// Of the classes MediaMain and SoundsMain.
extern "C" {
LRESULT CALLBACK MainMediaWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK MainSoundWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
