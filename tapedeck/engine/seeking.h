// Bringing the tape to a frame.
#pragma once

#include <cstdint>

// Has the deck find the frame by itself.
void CueUp(int32_t target);

// Moves from where the tape is: by CueUp, or by the servo on a deck that cannot seek.
void StepFrames(int32_t distance);

// Steers the tape to deck.seekTarget, ever more slowly, and stops it there.
void NonSeekServo();
