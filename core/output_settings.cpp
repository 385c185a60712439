/*
 * Checks and converts the values of an output set. The Is functions judge values before they are
 * put to use; the others derive a picture format, a frame duration, compressor settings or a
 * folder from a set and leave the set unchanged.
 */
#include "core/output_settings.h"

#include "common/bitmaps.h"
#include "common/modules.h"
#include "common/paths.h"
#include "mavek/media.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t microsecondsPerSecond = 1'000'000;
constexpr float maxRate = 1000; // times are whole milliseconds
constexpr uint32_t freshCompressorFlags = 14;

} // namespace

bool IsOutputDepth(int32_t bitDepth) {
    return bitDepth == depthWithPaletteFile || bitDepth == 8 || bitDepth == 16 || bitDepth == 24 ||
           bitDepth == 32;
}

bool IsOutputSize(int32_t width, int32_t height) {
    // The comparisons bound the sides only from above; a zero or negative side gets through to
    // IsSaneFrameSize.
    return width <= maxOutputSide && height <= maxOutputSide && IsSaneFrameSize(width, height);
}

bool IsOutputRate(float fps) {
    // A NaN fails both comparisons and is refused too.
    return fps >= 1 && fps <= maxRate;
}

bool IsOutputAudioFormat(const WAVEFORMATEX& format) {
    return (format.nChannels == 1 || format.nChannels == 2) &&
           (format.wBitsPerSample == 8 || format.wBitsPerSample == 16) &&
           format.nSamplesPerSec >= minSoundRate && format.nSamplesPerSec <= maxSoundRate;
}

bool IsVideoOut(int32_t videoOut) {
    return videoOut == VIDEO_OUT_NONE || videoOut == VIDEO_OUT_SCREEN ||
           videoOut == VIDEO_OUT_EXTERNAL || videoOut == VIDEO_OUT_BOTH;
}

VideoFormat OutputFormat(const OutputSet& set) {
    return {MakeBitmapHeader(set.width, set.height, std::max(set.bitDepth, 8))};
}

SIZE LargestOutputSize() {
    const auto& [first, second] = output.sets;
    // The sides may come from different sets: 160x240 and 320x120 give 320x240.
    return {std::max(first.width, second.width), std::max(first.height, second.height)};
}

int32_t MicrosecondsPerFrame(float fps) {
    // Needs a rate that IsOutputRate accepts, as 0 would give an infinite quotient that no int32_t
    // holds.
    return int32_t(microsecondsPerSecond / double(fps));
}

float RateFromMicroseconds(int32_t microseconds) {
    if (microseconds <= 0)
        return 1;
    const float exact = float(microsecondsPerSecond) / float(microseconds);
    // Cutting the decimals undoes the loss in MicrosecondsPerFrame: 15 fps is stored as 66666,
    // which gives 15.00015 and then 15 again.
    return std::max(float(std::trunc(exact * 1000.0) / 1000), 1.0f);
}

CompressorSettings CompressorAtRate(const OutputSet& set) {
    CompressorSettings settings = set.compressor;
    settings.rate = microsecondsPerSecond;
    // Rate divided by scale is the frames per second: 1000000 / 66666 for 15.
    settings.scale = MicrosecondsPerFrame(set.fps);
    return settings;
}

CompressorSettings DefaultCompressor(const std::string& fileType) {
    CompressorSettings settings{.flags = freshCompressorFlags};
    FILE_SetCompressorSettings(fileType.c_str(), nullptr, &settings, COMPRESSOR_DEFAULTS);
    return settings;
}

std::string DiskFolder(const std::string& value) {
    // An existing "C:\films" gets a backslash; "C:\films\a.avi" is cut to "C:\films\".
    const bool lacksBackslash = !FileNameOf(value).empty() && FolderExists(value);
    const std::string folder = lacksBackslash ? value + '\\' : FolderOf(value);
    return folder.empty() ? ModuleFolder(nullptr) : folder;
}

std::string OutputFolder(const OutputSet& set) {
    return FILE_IsADosDevice(set.fileType.c_str()) ? DiskFolder(set.outputFolder)
                                                   : set.outputFolder;
}
