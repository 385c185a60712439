// Editing the two output settings sets, and making the program follow the active one.
#pragma once

#include <windows.h>

#include <cstdint>

// Fits the work buffers, the menus and the video output to the active set. The set takes the
// fallback size when there is no memory for its own.
void ApplyOutputSettings(int32_t fallbackWidth, int32_t fallbackHeight);

// True when the user accepted the dialog, and its settings are in force.
bool RunOutputSettingsDialog(HWND owner);

extern "C" INT_PTR CALLBACK SetFinalOutputSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                          LPARAM lParam);
