/*
 * Converts between milliseconds and frames at the active set's rate, in doubles that are then
 * brought back into 32 bits.
 */
#include "core/time.h"

#include "core/output_settings.h"

#include <algorithm>
#include <cmath>

int32_t Truncate(double value) {
    // A NaN would pass through clamp, and its cast is undefined.
    return std::isnan(value) ? 0 : int32_t(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

int32_t RoundHalfDown(double value) {
    const int32_t whole = Truncate(value);
    // 2.5 gives 2, 2.6 gives 3 and -2.7 gives -2.
    return whole < INT32_MAX && value - whole > 0.5 ? whole + 1 : whole;
}

float RateToThreeDecimals(uint32_t rate, uint32_t scale) {
    // 30000 / 1001 becomes 29970 in whole numbers, then 29.97.
    return scale ? float(double(uint64_t(rate) * 1000 / scale) / 1000) : 0;
}

int32_t FramesToMs(int32_t frames) {
    return Truncate(frames * 1000.0 / ActiveSet().fps);
}

int32_t MsToFrames(int32_t ms) {
    return RoundHalfDown(double(ActiveSet().fps) * ms / 1000);
}

int32_t WholeFrameTime(int32_t ms) {
    return FramesToMs(MsToFrames(ms));
}
