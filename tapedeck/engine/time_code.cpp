/*
 * Converts between BCD time-code words, frame counts and text, by way of a Clock of separate
 * fields. The results depend on the shared counting, so a frame count means the same time only
 * while the rate and the drop-frame mode stay the same. FramesFromTimeCode sets that mode from
 * each word it reads, and later conversions follow it.
 */
#include "tapedeck/engine/time_code.h"

#include "common/text.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

FrameCounting counting;

namespace {

constexpr TimeCode dropFrameFlag = 0x40;
// Clears the flag bits that share bytes with the digits. Left in, the drop-frame flag would be
// read as 40 more frames.
constexpr TimeCode digitBits = 0x3F7F7F3F;
constexpr int32_t dropFrameMinute = 1800;
constexpr size_t longestText = 31;
constexpr size_t mostDigits = 8;

struct Clock {
    int32_t hours = 0;
    int32_t minutes = 0;
    int32_t seconds = 0;
    int32_t frames = 0;
};

Clock Unpack(TimeCode digits) {
    const auto field = [&](int shift) {
        return int32_t((digits >> (shift + 4) & 0xF) * 10 + (digits >> shift & 0xF));
    };
    return {field(24), field(16), field(8), field(0)};
}

TimeCode Pack(const Clock& clock) {
    const auto bcd = [](int32_t value) { return TimeCode(value / 10 << 4 | value % 10); };
    return bcd(clock.hours) << 24 | bcd(clock.minutes) << 16 | bcd(clock.seconds) << 8 |
           bcd(clock.frames);
}

// Drop-frame counting leaves out two numbers at the start of each minute but every tenth.
int32_t SkippedNumbers(int32_t minutes) {
    return 2 * (minutes - minutes / 10);
}

// In drop-frame counting at 30, one hour is number 108000 less 108 skipped, or frame 107892.
int32_t FramesFromClock(const Clock& clock) {
    const int32_t minutes = clock.hours * 60 + clock.minutes;
    const int32_t number = (minutes * 60 + clock.seconds) * counting.frameRate + clock.frames;
    return counting.dropFrame ? number - SkippedNumbers(minutes) : number;
}

// Adding the skipped numbers back may cross into a further minute, which has skipped its own.
int32_t DropFrameNumber(int32_t frames) {
    // The -1 forces a first pass. Frame 3598 lies in minute 1 and becomes 3600, which is in minute
    // 2, so the next pass adds 4 instead of 2 and settles on 3602, shown as 0:02:00.02.
    int32_t number = frames;
    for (int32_t minutes = -1; minutes != number / dropFrameMinute;) {
        minutes = number / dropFrameMinute;
        number = frames + SkippedNumbers(minutes);
    }
    return number;
}

Clock ClockFromFrames(int32_t frames) {
    const int32_t number = counting.dropFrame ? DropFrameNumber(frames) : frames;
    const int32_t rate = counting.frameRate;
    const int32_t seconds = number / rate;
    return {seconds / 3600, seconds / 60 % 60, seconds % 60, number % rate};
}

int32_t FramesInADay() {
    return FramesFromClock({.hours = 24});
}

int32_t WithinADay(int32_t frames) {
    const int32_t day = FramesInADay();
    // The remainder of a negative number is negative or zero, hence the added day and the second
    // remainder: -1 becomes the last frame of the day.
    return (frames % day + day) % day;
}

// Digits fill the clock from the right, and whatever stands between them does not matter.
std::optional<Clock> TypedClock(std::string_view text) {
    TimeCode digits = 0;
    size_t count = 0;
    // Digits after the eighth are ignored. At 30 frames a second "1234" is 12 seconds and 34
    // frames, which the limits below bring down to 29.
    for (const char c : text)
        if (c >= '0' && c <= '9' && count++ < mostDigits)
            digits = digits << 4 | TimeCode(c - '0');
    if (count == 0 || text.size() > longestText)
        return std::nullopt;
    const Clock typed = Unpack(digits);
    return Clock{std::min(typed.hours, 24), std::min(typed.minutes, 59),
                 std::min(typed.seconds, 59), std::min(typed.frames, counting.frameRate - 1)};
}

} // namespace

int32_t FramesFromTimeCode(TimeCode word) {
    counting.dropFrame = word & dropFrameFlag;
    return FramesFromClock(Unpack(word & digitBits));
}

TimeCode TimeCodeFromFrames(int32_t frames) {
    const TimeCode word =
        Pack(ClockFromFrames(std::abs(frames))) | (counting.dropFrame ? dropFrameFlag : 0);
    return frames < 0 ? -word : word;
}

// Gives the shorter way round midnight. At 30 without drop-frame, frame 10 less frame 2591990
// comes out as 20 past, not nearly a day before.
int32_t WithinHalfADay(int32_t frames) {
    const int32_t half = FramesInADay() / 2;
    return WithinADay(frames + half) - half;
}

TimeCode TimeCodeOnTape(int32_t frames) {
    // Folding first keeps the word from being negated: 150 frames before midnight becomes
    // 23:59:55.00 at 30 without drop-frame.
    return TimeCodeFromFrames(WithinADay(frames));
}

// Takes 64 bits so that a sum or difference can be formed without overflow before it is limited.
int32_t ClampTapeTime(int64_t frames) {
    const int64_t limit = FramesFromClock({.hours = 99});
    return int32_t(std::clamp(frames, -limit, limit));
}

std::string FormatTimeCode(int32_t frames) {
    const Clock clock = ClockFromFrames(std::abs(frames));
    return Format("%c%d:%02d:%02d.%02d%c", frames < 0 ? '-' : ' ', clock.hours, clock.minutes,
                  clock.seconds, clock.frames, counting.dropFrame ? 'd' : ' ');
}

int32_t ParseTimeCode(std::string_view text, int32_t& reference, TimeField field) {
    const std::optional<Clock> typed = TypedClock(text);
    if (!typed)
        return 0;
    int32_t result = FramesFromClock(*typed);
    if (text.find('+') != text.npos) {
        // With a reference of 300 at 30 frames a second, "+100" adds one second and makes 330. The
        // In field returns 300 and moves the reference to 330, so the pair stays in order; other
        // fields return 330 and leave the reference alone. A minus does the same in mirror image
        // for Out.
        result = ClampTapeTime(int64_t(reference) + result);
        if (field == TimeField::In)
            std::swap(result, reference);
    }
    if (text.find('-') != text.npos) {
        result = ClampTapeTime(int64_t(reference) - result);
        if (field == TimeField::Out)
            std::swap(result, reference);
    }
    return result;
}

int32_t ParseTimeCode(std::string_view text) {
    // Counting from zero lets a minus give a negative time.
    int32_t zero = 0;
    return ParseTimeCode(text, zero, TimeField::Plain);
}
