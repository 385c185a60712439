// The window of one row: its cells, and what clicking and typing in them does to the row.
#pragma once

#include <windows.h>

#include <string>

LRESULT CALLBACK DeckLineWndProc(HWND rowWindow, UINT message, WPARAM wParam, LPARAM lParam);

HWND Cell(int index, int column);
int RowOfCell(HWND cell);
int ColumnOfCell(HWND cell);

void CreateCells(int index, const std::string& tapeName, const std::string& notes);
// Tells the row's window its place in the list.
void NumberRow(int index);

// Takes what has been typed into the In and Out cells.
void CommitPoints(int index);

// Both pass over noRow.
void RefreshPointCells(int index);
void RefreshFileCell(int index);

void RepaintGrid();
