// A dialog that gathers files from several folders for the bin that the Library shows.
#pragma once

#include <windows.h>

// True when files were added.
bool RunAddFilesDialog(HWND owner);

extern "C" INT_PTR CALLBACK AddFilesDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                            LPARAM lParam);
