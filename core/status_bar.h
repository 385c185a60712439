// The status bar's three boxes: hint, progress and time. Nothing is drawn while it is hidden.
#pragma once

#include "core/command_ids.h"

#include <windows.h>

#include <cstdint>
#include <string>

// A command or control of command_ids.h has a hint under its own id. These are the others.
enum : int {
    HINT_NONE = -1,
    HINT_CLIP_START_HALF = 29,
    HINT_CLIP_END_HALF = 30,
    HINT_CLIP_START_EDGE = 35,
    HINT_CLIP_END_EDGE = 36,
    HINT_TRANSITION_START_HALF = 43,
    HINT_TRANSITION_END_HALF = 44,
    HINT_TRANSITION_START_EDGE = 47,
    HINT_TRANSITION_END_EDGE = 48,
    HINT_EFFECT_START_EDGE = 56,
    HINT_EFFECT_END_EDGE = 57,
    HINT_EFFECT_START_HALF = 59,
    HINT_EFFECT_END_HALF = 60,
    HINT_VIDEO_LEVEL = 121,  // (level)
    HINT_VOLUME_LEVEL = 122, // (level)
    HINT_SPLIT_CLIP = 123,
    HINT_DRAG_GRIP = 124,
    HINT_TRIM = 125, // (position within the clip, new length)
    HINT_RENDERING = 170,
    HINT_RENDERING_FRAME = 171, // (frame, frames)
    HINT_PALETTE_FRAME = 172,   // (frame, frames)
    HINT_NO_AUDIO_DROP = 180,
    HINT_NO_VIDEO_DROP = 181,
};

// An id without a hint clears the box. Both answer whether the status bar is shown.
bool ShowStatusHint(HWND window, int id, const std::string& text1 = {},
                    const std::string& text2 = {});
bool ShowStatusTime(HWND window, int32_t ms, bool clear);

// The text and the bar appear only once the job looks like taking a second or more.
void BeginStatusProgress(const std::string& text);
void UpdateStatusProgress(int32_t done, int32_t total);
void EndStatusProgress();
