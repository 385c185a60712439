// What the main window draws between its children.
#pragma once

#include <windows.h>

void PaintMainWindow(HWND window);
