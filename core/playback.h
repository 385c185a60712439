// The play list that is playing.
#pragma once

#include "mavek/media_types.h"

struct PlaybackState {
    HMODULE playModule = nullptr;
    MediaHandle playHandle = nullptr;
    bool playing = false;
    bool paused = false;
    int32_t playStartTime = 0; // the composition time of the list's first frame, in ms
    bool lentToTape = false;   // the batch window holds a list to print
};

// Defined in playback.cpp, not inline: the 32-bit compiler aligns the record wider in some files
// than in others, and the linker then finds copies of two sizes.
extern PlaybackState playback;

// A plug-in's player stops whenever a frame is read from the plug-in's files, so nothing may read
// one while a list plays here or is lent to the batch window.
inline bool IsPlayerInUse() {
    return playback.playing || playback.lentToTape;
}
