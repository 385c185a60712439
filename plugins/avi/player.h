// Playing a list in real time. There is one player, and any thread may work it.
#pragma once

#include "play_list.h"

// Opens the devices and hands them the first frames. Tells the user what is missing.
bool QueuePlaying(const PlayList& list, HWND window);

bool StartPlaying();

// The number of frames played; -1, with the player stopped, once the list has ended or failed.
int32_t PlayPosition();

// Does nothing when nothing is queued.
void StopPlayer();
