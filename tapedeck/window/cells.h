// The cells' own behaviour: the focus, the colours, and choosing a file.
#pragma once

#include <windows.h>

void RegisterCellClasses();

// Makes it the cell that the keyboard and the mark button work on.
void NoteFocus(HWND cell);

// Both prepare the device context and answer with the background brush.
HBRUSH ColorCell(HWND cell, HDC dc);
HBRUSH ColorHeader(HDC dc);
