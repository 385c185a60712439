// What the engine's threads have to tell the window. It is all posted, so that they never wait.
#pragma once

#include <windows.h>

// lParam is the time, or the row's id.
enum : UINT { WM_DECK_TIME = WM_APP, WM_SEEK_TARGET, WM_ROW_FILE, WM_ROW_POINTS, WM_NOTICE };

void ReportMissingPort();

// On the window's thread: a box for each failure reported, one after the other.
void ShowWaitingNotices();
void ForgetNotices();
