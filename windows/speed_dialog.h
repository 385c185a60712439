// Giving a media item another frame rate.
#pragma once

#include <windows.h>

struct Item;

// Asks for the rate, records the undo entry and re-measures the item. False when nothing changed.
// The item's window and the render cache are left to the caller.
bool ChangeItemSpeed(Item& item);

extern "C" INT_PTR CALLBACK SetItemSpeedDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam);
