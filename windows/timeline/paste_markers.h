// The two striped markers with which the user says where the clipboard is to be pasted.
#pragma once

#include <windows.h>

#include <cstdint>

// Shows the markers; a click or Enter then pastes. A row of 32000 stands for no items of its kind.
void BeginPasteInsert(int32_t time, int32_t videoRow, int32_t soundRow, bool insert);

void CancelPaste();

// Follows a change of the view.
void PlacePasteMarkers();

// For the message loop: takes the markers' keys before an accelerator or the focus can.
bool TakePasteKey(const MSG& message);

// Of the class PasteWnd.
extern "C" LRESULT CALLBACK PasteWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
