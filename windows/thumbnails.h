// Rendering the small stand-in files that the thumbnail settings work from.
#pragma once

#include <windows.h>

// Makes a thumbnail file for each media entry whose final file is open and whose thumbnail file is
// not. The progress dialog runs on a thread of its own, which has ended when this returns.
void MakeAllThumbnails();

extern "C" {
DWORD WINAPI CThumbnailsThread(void* unused);
INT_PTR CALLBACK CreateThumbnailsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}
