// The simulated card as a whole: what kind it is, how it fails, its clock and its log.
#pragma once

#include "mavek/card.h"

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>

// Ends the library call, and becomes its error text.
struct CardFault : std::runtime_error {
    using runtime_error::runtime_error;
};

// Runs the body of a library call, one call at a time. False when it failed or was set to fail.
bool Attempt(const char* call, const std::function<void()>& body) noexcept;

struct Machine {
    std::string folder; // ends with a backslash
    ParInfo info{};
    ParConfig config{};
    int32_t currentDrive = 0;
};
extern Machine machine;

// Whether a key of card.ini names this drive.
bool IsDriveMarked(const char* key, int32_t drive);

using Clock = std::chrono::steady_clock;
Clock::duration FramePeriod();

// A line of video.log.
std::string LogLine(const char* event, Clock::time_point when, int32_t frame,
                    const std::string& file);
void AppendToLog(const std::string& lines);
