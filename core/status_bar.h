// The status bar's three boxes: hint, progress and time. Nothing is drawn while it is hidden.
#pragma once

#include "core/command_ids.h"

#include <windows.h>

#include <cstdint>
#include <string>

// A command or control has its hint under its own id; an id without one clears the box. The texts
// fill in the hints that show a level, a position or a frame count.
// Both answer whether the status bar is shown.
bool ShowStatusHint(HWND window, int id, const std::string& text1 = {},
                    const std::string& text2 = {});
bool ShowStatusTime(HWND window, int32_t ms, bool clear);

// The text and the bar appear only once the job looks like taking a second or more.
void BeginStatusProgress(const std::string& text);
void UpdateStatusProgress(int32_t done, int32_t total);
void EndStatusProgress();
