// Between milliseconds, in which the composition keeps its times, and frames of the active set.
// Results beyond 32 bits stop at the ends of that range.
#pragma once

#include <cstdint>

// Cuts off the fraction.
int32_t Truncate(double value);

// An exact half rounds down, and a negative value towards zero.
int32_t RoundHalfDown(double value);

// rate / scale, cut to three decimals; 0 for a scale of 0.
float RateToThreeDecimals(uint32_t rate, uint32_t scale);

int32_t FramesToMs(int32_t frames);
int32_t MsToFrames(int32_t ms);

// The time of the nearest frame.
int32_t WholeFrameTime(int32_t ms);
