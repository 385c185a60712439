// What the item windows do with the mouse and with commands.
#pragma once

#include <windows.h>

// Completes a move, trim or graph drag where it stands, and calls off a split that has not
// happened yet. Due before any command, which would otherwise meet a half-made edit.
void EndTimelineGestures();

// Of the classes MediaWnd and SoundsWnd, which need double clicks and one pointer of window bytes.
extern "C" {
LRESULT CALLBACK ItemMediaWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ItemSoundWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
