// Reading and writing WAVE files, for the WAVE plug-in and for sound kept beside other media.
#pragma once

#include "common/files.h"
#include "mavek/media_types.h"

#include <variant>

struct WaveReader {
    File file;
    PCMWAVEFORMAT format{};
    uint64_t dataPosition = 0;
    int32_t sampleCount = 0;
};

enum class WaveFault {
    Unreadable,
    NotPcm,
    Compressed,   // it claims more samples than its data could hold as PCM
    UnusualShape, // PCM that is not read: PcmShapeFault
};

struct WaveRefusal {
    WaveFault fault;
    std::string shape; // of an UnusualShape, what keeps it out
};

std::variant<WaveReader, WaveRefusal> OpenWave(const std::string& path);

// What a box says of an UnusualShape.
std::string UnusualShapeText(const WaveRefusal& refusal);

// Reads up to count sample frames and says how many; `first` may be the end of the sound.
std::optional<int32_t> ReadSamples(const WaveReader& wave, int32_t first, int32_t count,
                                   void* destination);

struct WaveWriter {
    File file;
    PCMWAVEFORMAT format{};
    int32_t samplesWritten = 0;
};

std::optional<WaveWriter> CreateWave(const std::string& path, const PCMWAVEFORMAT& format);

// A write that fails adds nothing, and the file can still be finished.
bool WriteSamples(WaveWriter& wave, const void* samples, int32_t count);

// Fills in the sizes and closes the file.
bool FinishWave(WaveWriter& wave);
