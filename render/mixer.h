// Mixing sound: every source is brought to 44,100 pairs a second and summed, and the sum is then
// converted to the output's format.
#pragma once

#include "common/files.h"
#include "model/records.h"

inline constexpr int32_t mixRate = 44100;

struct MixPair {
    int32_t left;
    int32_t right;
};

// What one run of mixing carries from block to block.
struct Mixer {
    explicit Mixer(double maxGain) : maxGain(maxGain), mixGain(maxGain) {}

    double maxGain;
    double mixGain;             // the limiter keeps it at or below maxGain
    int64_t mixSampleTotal = 0; // pairs made so far, which gives the phase in a source's samples

    std::vector<MixPair> mixedAudio;  // the block being summed
    std::vector<MixPair> unconverted; // the end of the last block: too short for an output sample
    uint32_t outputPhase = 0;         // within the first of those, in 1 / output rate of a pair

    Bytes sourceSamples;
    Bytes outputSamples;
};

// Sums the items' sound for one frame of the active set into mixedAudio. An item that cannot be
// read is left out, and noted in render.unreadableFile.
void MixFrameAudio(Mixer& mixer, int32_t frame, const ItemList& soundItems);

// An item's volume graph, read from a source time on.
struct Volume {
    const LevelGraph& graph;
    int32_t sourceTime;
};

// Adds PCM samples to mixedAudio, and answers with the number of pairs that they have filled.
int32_t MixSamples(Mixer& mixer, std::span<const uint8_t> samples, const PCMWAVEFORMAT& format,
                   const Volume* volume);

// Converts mixedAudio into outputSamples, and answers with their number. Smoothing and limiting are
// as the active set has them.
int32_t ConvertMix(Mixer& mixer, const WAVEFORMATEX& format);
