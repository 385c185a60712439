// What the Listing and its cells share.
#pragma once

#include <windows.h>

struct Item;

inline constexpr int cellWidth = 88;
inline constexpr int titleEditId = 1;

// NULL for an empty picture cell, and for one whose item has left the library since it was filled.
Item* ItemOfCell(HWND pictureCell);

// The cells of one list row share an index. An unknown window gets the one past the last.
size_t FindPictureCellIndex(HWND cell);
size_t FindStatsCellIndex(HWND cell);
size_t FindNotesCellIndex(HWND cell);
Item* ItemAtCellIndex(size_t index);
