// The Library window: a bar of buttons above the Listing.
#pragma once

#include <windows.h>

// Brings the window to the front when it is open already. False when it cannot be made.
bool OpenLibraryWindow(HWND owner);

// Fits the buttons and the Listing to the interface font. Does nothing while the window is closed.
void LayoutLibraryBar();

// Writes app.libraryRect to the settings file, taking it from the window while that is open.
void WriteLibraryRect();

extern "C" LRESULT CALLBACK LibraryWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
