#include "tests/bench/bench.h"

#include "common/text.h"
#include "tests/support/ffmpeg.h"

#include <psapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

void Report(const std::string& figure, double value, const std::string& unit, Target target) {
    std::string goal;
    if (std::isfinite(target.least))
        goal += Format("at least %g ", target.least);
    if (std::isfinite(target.most))
        goal += Format("at most %g", target.most);
    const bool met = value >= target.least && value <= target.most;
    const char* verdict = goal.empty() ? "" : met ? "ok" : "MISSED";
    const int decimals = std::abs(value) >= 100 ? 0 : std::abs(value) >= 10 ? 1 : 2;
    std::printf("FIGURE\t%s\t%.*f %s\t%s\t%s\n", figure.c_str(), decimals, value, unit.c_str(),
                goal.c_str(), verdict);
    std::fflush(stdout);
}

double SecondsFor(const std::function<void()>& job) {
    const auto start = std::chrono::steady_clock::now();
    job();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(int runs, const std::function<double()>& run) {
    std::vector<double> values(runs);
    std::ranges::generate(values, run);
    return Median(std::move(values));
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double FfmpegSeconds(const ScratchFolder& folder, const std::string& arguments) {
    const HostResult result =
        RunOnHost(folder, "start=$(date +%s%N) && ffmpeg -nostdin -y -v error " + arguments +
                              " && echo $(($(date +%s%N) - start))");
    char* end = nullptr;
    const double nanoseconds = std::strtod(result.output.c_str(), &end);
    EXPECT_TRUE(result.status == 0 && *end == '\n') << "ffmpeg " << arguments << result.output;
    return nanoseconds / 1e9;
}

double PeakMegabytes() {
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    return memory.PeakWorkingSetSize / 1048576.0;
}
