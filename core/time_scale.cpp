#include "core/time_scale.h"

#include "common/text.h"
#include "core/output_settings.h"
#include "core/time.h"
#include "core/view.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this level the labels stand less than a second apart.
constexpr int firstWholeSecondsLevel = 3;
constexpr int dropFrameNominalRate = 30;

// Leaves room to add and subtract two results.
int FramesToPixels(int64_t frames) {
    constexpr int64_t limit = INT32_MAX / 4;
    return int(std::clamp(frames * view.pixelsPerTick / view.framesPerTick, -limit, limit));
}

// Files keep the rate to three decimals, so it may come back a hair below 29.97.
bool IsDropFrameRate() {
    return std::abs(ActiveSet().fps - 29.97) < 0.01;
}

// Drop-frame time code skips the numbers 0 and 1 in every minute but each tenth.
int64_t NominalFrame(int64_t frame) {
    constexpr int skipped = 2;
    constexpr int perMinute = 60 * dropFrameNominalRate - skipped;
    constexpr int perTenMinutes = 10 * perMinute + skipped;
    const int64_t shortMinutes =
        frame / perTenMinutes * 9 + (frame % perTenMinutes - skipped) / perMinute;
    return frame + skipped * shortMinutes;
}

std::string TimeCode(int32_t seconds, int32_t frames) {
    return Format("%d:%02d:%02d:%02d ", seconds / 3600, seconds / 60 % 60, seconds % 60, frames);
}

bool TicksMeetLabels() {
    if (view.zoomLevel < firstWholeSecondsLevel)
        return true;
    const double labelFrames = double(view.zoomTable[view.zoomLevel]) * std::ceil(ActiveSet().fps);
    return std::fmod(labelFrames, view.framesPerTick) == 0;
}

} // namespace

int ClampCoordinate(int x) {
    return std::clamp(x, -maxCoordinate, maxCoordinate);
}

void SetZoomScale(int level) {
    view.zoomLevel = std::clamp(level, 0, zoomLevelCount - 1);
    view.zoomTable[0] = 1 / ActiveSet().fps;
    const int width = std::max(view.rulerWidth, zoomUnitPixels);
    const double frames = FramesInPixels(width);

    // At the latest, this ends with one tick for each label.
    view.framesPerTick = 0;
    do {
        ++view.framesPerTick;
        const int ticks = std::max(1, RoundHalfDown(frames / view.framesPerTick));
        view.pixelsPerTick = RoundHalfDown(double(width) / ticks);
    } while (view.pixelsPerTick <= 1 || !TicksMeetLabels());

    view.tickCount = RoundHalfDown(double(width) / view.pixelsPerTick);
    view.framesAcross = view.framesPerTick * view.tickCount;
}

int32_t FramesInPixels(int pixels) {
    return RoundHalfDown(double(ActiveSet().fps) * view.zoomTable[view.zoomLevel] * pixels /
                         zoomUnitPixels);
}

int MsToX(int32_t ms) {
    return FramesToPixels(int64_t(MsToFrames(ms)) - view.firstVisibleFrame);
}

int MsToWidth(int32_t duration) {
    return FramesToPixels(MsToFrames(duration)) + 1;
}

TickSnap SnapXToTick(int x) {
    const int pitch = std::max(1, view.pixelsPerTick);
    const int64_t tick = x / pitch + (x % pitch > pitch / 2);
    const int64_t frame = tick * view.framesPerTick + view.firstVisibleFrame;
    if (frame < 0)
        return {ClampCoordinate(MsToX(0)), 0};
    return {ClampCoordinate(Truncate(double(tick) * pitch)), Truncate(double(frame))};
}

int32_t TickTimeAt(int x) {
    return FramesToMs(SnapXToTick(x).frame);
}

bool IsLabelTick(int32_t frame) {
    const bool dropFrame = IsDropFrameRate();
    const double rate = dropFrame ? dropFrameNominalRate : ActiveSet().fps;
    const double labelStep = rate * view.zoomTable[view.zoomLevel];
    // A tick answers for the time codes from half a tick before it to where the next takes over.
    const auto firstLabelFrom = [&](int64_t tickFrame) {
        const int64_t code = dropFrame ? NominalFrame(tickFrame) : tickFrame;
        return std::ceil((code - view.framesPerTick / 2.0) / labelStep);
    };
    return firstLabelFrom(frame) < firstLabelFrom(int64_t(frame) + view.framesPerTick);
}

std::string FormatTimeString(int32_t ms) {
    const int32_t frame = MsToFrames(ms);
    if (!view.videoInSmpte)
        return std::to_string(frame);
    if (IsDropFrameRate()) {
        const int64_t code = NominalFrame(frame);
        return TimeCode(int32_t(code / dropFrameNominalRate), int32_t(code % dropFrameNominalRate));
    }
    // An out point lies just before its frame, and must not read as frame 25 of the second before.
    const int32_t seconds = FramesToMs(frame) / 1000;
    return TimeCode(seconds, frame - RoundHalfDown(double(seconds) * ActiveSet().fps));
}
