// Measuring for ./dev bench. A benchmark is a GoogleTest program in a folder of its own: its
// assertions check that the job was really done, and its figures go through Report.
#pragma once

#include "tests/support/scratch.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

struct Target {
    double least = -std::numeric_limits<double>::infinity();
    double most = std::numeric_limits<double>::infinity();
};

constexpr Target AtMost(double most) {
    return {.most = most};
}

constexpr Target AtLeast(double least) {
    return {.least = least};
}

// Adds a row to the table: Report("blend, time over ffmpeg's", 0.8, "x", AtMost(1)).
void Report(const std::string& figure, double value, const std::string& unit, Target target = {});

double SecondsFor(const std::function<void()>& job);

// The middle one of the values of that many runs. A run sets up and cleans up outside what it
// times.
double Median(int runs, const std::function<double()>& run);
double Median(std::vector<double> values);

// Runs ffmpeg in the folder, timed by the host, so that reaching it from Wine does not count.
double FfmpegSeconds(const ScratchFolder& folder, const std::string& arguments);

// The most memory that this process has held so far.
double PeakMegabytes();
