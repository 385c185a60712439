// The summaries from which sound items are drawn: unsigned 8-bit mono samples of a whole source.
#pragma once

#include <cstdint>

struct Item;

inline constexpr int32_t waveformRate = 2400; // samples a second
inline constexpr uint8_t waveformSilence = 128;

// Gives a sound item's source its summary, unless it has one.
bool BuildWaveform(Item& item);

// For every item of the sound rows. False when the user stopped it.
bool BuildSoundWaveforms();
void FreeSoundWaveforms();

// Has the windows of the sound items draw their waveforms anew.
void InvalidateSoundItemBitmaps();
