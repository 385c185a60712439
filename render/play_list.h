// Play lists of the media plug-ins, for one clip or for a span of the composition.
//
// A list that was built is open in `module` and `handle`, and the caller closes it. After a failure
// both are NULL.
#pragma once

#include "mavek/media_types.h"

struct Item;

// The item's part of its own file.
bool BuildItemPlayList(const Item& item, HMODULE& module, MediaHandle& handle, bool wantAudio,
                       bool wantVideo);

// The span between two times in ms, with the active set. Whatever cannot be played straight from a
// clip's file is rendered into the cache first.
bool BuildPlayList(HMODULE& module, MediaHandle& handle, int32_t start, int32_t end);

// The clip that alone makes the composition at that time, just as its file has it; or NULL.
Item* FindDirectPlayItem(int32_t time, bool wantAudio, bool wantVideo);

// Ends the playing of the list in `playback`, if it is playing, and closes it.
void StopPlaying();
