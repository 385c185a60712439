// BVMicroScroll, the editor's up/down control. For each step it sends its parent WM_VSCROLL with
// SB_LINEUP or SB_LINEDOWN and its own window.
#pragma once

#include "core/controls.h"

extern "C" LRESULT CALLBACK BrevikMicroScrollWndProc(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam);
