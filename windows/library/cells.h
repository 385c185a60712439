// What the Listing and its cells share.
#pragma once

#include <windows.h>

struct Item;

inline constexpr int cellWidth = 88;
inline constexpr int titleEditId = 1;

// NULL for an empty picture cell, and for one whose item has left the library since it was filled.
Item* ItemOfCell(HWND pictureCell);

// The picture cell in the row of a notes cell, or NULL.
HWND PictureCellBeside(HWND notesCell);
