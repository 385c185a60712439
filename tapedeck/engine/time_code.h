// Tape positions: frames counted from 0:00:00.00, the deck's time code words, and texts.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

// Four bytes of two BCD digits each, lowest first: frames, seconds, minutes, hours.
using TimeCode = uint32_t;

// How frames are counted. Every thread converts times, hence the atomics.
struct FrameCounting {
    std::atomic<int32_t> frameRate = 30;
    std::atomic<bool> dropFrame = false; // follows the last time code decoded
};
extern FrameCounting counting;

int32_t FramesFromTimeCode(TimeCode word);
// For negative frames, the negated word of their magnitude.
TimeCode TimeCodeFromFrames(int32_t frames);

// Time code runs round a day, and the twelve hours before midnight count as before zero. Brings
// any time, or any distance between two, into that range.
int32_t WithinHalfADay(int32_t frames);
// As a deck takes it: five seconds before zero is 23:59:55.00.
TimeCode TimeCodeOnTape(int32_t frames);

// Limits a time from outside to what a text can show.
int32_t ClampTapeTime(int64_t frames);

// " 1:02:03.04 ", with "-" in front when negative and "d" behind for drop-frame counting.
std::string FormatTimeCode(int32_t frames);

// What the text is; the reference is then 0, the out point or the in point.
enum class TimeField { Plain, In, Out };

// With a sign the text is a distance from the reference. One that would cross the reference ("+"
// in an in point, "-" in an out point) moves the reference instead and answers with its old value.
int32_t ParseTimeCode(std::string_view text, int32_t& reference, TimeField field);
int32_t ParseTimeCode(std::string_view text);
