// BVButton, the editor's own push button. It sends its parent WM_COMMAND with its id and lParam 1.
#pragma once

#include "core/controls.h"

extern "C" LRESULT CALLBACK BrevikButtonWndProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
