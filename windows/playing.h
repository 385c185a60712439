// Starting to play in the Preview window. StopPlaying ends it.
#pragma once

#include <cstdint>
#include <optional>

struct Item;

// Plays the list that has been built into `playback`, and closes it when that fails. The play
// marker runs from the composition time, in ms; without one it stays where it is.
void StartPlaying(std::optional<int32_t> startTime);

// Plays a clip alone. The marker follows it if it lies on the composition.
void PlayItem(const Item& item);
