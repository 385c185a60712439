// The scrolling panel that holds the column headers and the rows.
#pragma once

#include "tapedeck/engine/rows.h"

#include <windows.h>

inline constexpr char firstTapeName[] = "tape 1";

LRESULT CALLBACK DeckListWndProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam);

void CreateGrid();

void AddRow(const BatchRow& row, const std::string& tapeName, const std::string& notes);
// Like the last row, with the next file name and no times.
void AddProposedRow();
// There is always a row left.
void DeleteSelectedRows();

// Scrolls the cell into view, and selects its text so that typing replaces it.
void FocusCell(int index, int column);
// Below the focused row, which is added when there is none.
void FocusNextRow(int column);
