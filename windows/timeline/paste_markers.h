// The two striped markers with which the user says where the clipboard is to be pasted.
#pragma once

#include <windows.h>

#include <cstdint>

// Shows the markers; a click or Enter then pastes. A row of 32000 stands for no items of its kind.
void BeginPasteInsert(int32_t time, int32_t videoRow, int32_t soundRow, bool insert);

void CancelPaste();

// Of the class PasteWnd.
extern "C" LRESULT CALLBACK PasteWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
