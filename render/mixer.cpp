/*
 * Brings the items' sound to 44,100 pairs a second, sums it, and converts the sum to the output's
 * PCM format. MixFrameAudio sizes and clears the block, and each item's samples go through a
 * shared buffer into MixSamples, which adds them; ConvertMix then turns the block into output
 * samples. One Mixer carries the sample total, the limiter's gain and the leftover pairs from
 * block to block, so blocks must be mixed and converted in order, each converted once before the
 * next begins.
 */
#include "render/mixer.h"

#include "common/sound.h"
#include "core/time.h"
#include "model/lists.h"
#include "render/buffers.h"
#include "render/media_frames.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int32_t pairsPerVolumeStep = 44; // a millisecond
constexpr int32_t spareSamples = 3;        // read beyond a frame, for the smoothing
constexpr int32_t byteCentre = 127;        // of 8-bit samples, in and out
constexpr int32_t fullScale = 32768;
constexpr double limiterAttack = 0.01; // gain for each output sample
constexpr double limiterRelease = 0.0001;

// --- From a source to the mix

// Reads the first two channels, at 16 bits.
class PcmReader {
public:
    // A mono source gets a right offset of 0, so that both halves of a pair read the same sample.
    // Channels after the second are stepped over with the frame.
    PcmReader(std::span<const uint8_t> samples, const PCMWAVEFORMAT& format)
        : samples(samples.data()), sampleBytes(format.wBitsPerSample / 8),
          frameBytes(SampleFrameBytes(format)),
          rightOffset(format.wf.nChannels > 1 ? sampleBytes : 0) {}

    MixPair operator[](int32_t index) const {
        const uint8_t* frame = samples + size_t(index) * frameBytes;
        return {Value(frame), Value(frame + rightOffset)};
    }

private:
    int32_t Value(const uint8_t* sample) const {
        if (sampleBytes < 2)
            return (*sample - byteCentre) * 256;
        // Takes the two highest bytes of a little-endian sample, so 24-bit sound loses its lowest
        // byte; the cast restores the sign.
        return int16_t(sample[sampleBytes - 2] | sample[sampleBytes - 1] << 8);
    }

    const uint8_t* samples;
    int32_t sampleBytes;
    int32_t frameBytes;
    int32_t rightOffset;
};

// Steps through a source at the mix's pace, and remembers the two samples before the present one.
struct SourceWalk {
    double step;
    double position;
    // Indices count from here, as the buffer starts with the block's first sample. Only the
    // fraction of the starting position matters: 1.5 with a step of 0.5 has origin 1, and moves on
    // to 2.0, index 1.
    int64_t origin = int64_t(position);
    int32_t present = 0, previous = 0, earlier = 0;

    void Advance() {
        position += step;
        earlier = std::exchange(previous, present);
        present = int32_t(int64_t(position) - origin);
    }
};

void AddScaled(MixPair& sum, double gain, double left, double right) {
    sum.left += int32_t(gain * left);
    sum.right += int32_t(gain * right);
}

void AddSmoothed(MixPair& sum, double gain, MixPair a, MixPair b, MixPair c) {
    AddScaled(sum, gain, (a.left + b.left + c.left) / 3.0, (a.right + b.right + c.right) / 3.0);
}

double GainAfter(const Volume* volume, int32_t pairs) {
    // Read in whole milliseconds, so 441 pairs lead 10 ms into the graph. Without a volume the
    // gain is 1 throughout.
    return volume ? GetGraphGainAt(volume->graph, volume->sourceTime + pairs * 1000 / mixRate) : 1;
}

int32_t FirstSampleOfFrame(uint32_t samplesPerSecond, int32_t frame) {
    return RoundHalfDown(samplesPerSecond / double(ActiveSet().fps) * frame);
}

int32_t SamplesInFrame(uint32_t samplesPerSecond, int32_t frame) {
    // The difference of two rounded boundaries, so that lengths vary but no error builds up: 8000
    // a second at 15 frames gives 533, 534 and 533, together 1600.
    return FirstSampleOfFrame(samplesPerSecond, frame + 1) -
           FirstSampleOfFrame(samplesPerSecond, frame);
}

void MixItemFrame(Mixer& mixer, const Item& item, int32_t frame) {
    const MediaFile& file = item.source->file[output.settingsIndex];
    PCMWAVEFORMAT format{};
    int32_t total = 0;
    if (IsSound(item) && !OpenVariant(*item.source))
        NoteMissingFile(*item.source);
    if (!item.source->fileOpen[output.settingsIndex] || !IsSound(item) ||
        frame < MsToFrames(item.start) || frame > MsToFrames(ItemEnd(item)) ||
        !FILE_GetOrigAudioFormat(file.module, file.handle, &format) || !IsSanePcm(format) ||
        !FILE_GetNumAudioSamples(file.module, file.handle, &total))
        return;
    const uint32_t rate = format.wf.nSamplesPerSec;
    const int32_t sourceFrame = frame - MsToFrames(item.start) + MsToFrames(item.inPoint);
    const int32_t first = FirstSampleOfFrame(rate, sourceFrame);
    // The start follows the frame's place in the source, but the length follows the output frame,
    // by which the mix block was sized. Near the end of the file only what remains is asked for.
    const auto count = int32_t(
        std::min(int64_t(SamplesInFrame(rate, frame)) + spareSamples, int64_t(total) - first));
    if (first < 0 || count <= 0)
        return;
    Bytes& samples = mixer.sourceSamples;
    samples.resize(size_t(count) * SampleFrameBytes(format));
    int32_t got = 0;
    FILE_GetAudioSamples(file.module, file.handle, first, count, samples.data(), &got);
    // After a short read the item is left out of this frame, as the rest of the buffer holds no
    // samples of it.
    if (got != count) {
        render.unreadableFile = item.source->path[output.settingsIndex];
        return;
    }
    const Volume volume{item.levelGraph, SourceTimeAt(item, FramesToMs(frame))};
    MixSamples(mixer, samples, format, &volume);
}

void MixItemsAtFrame(Mixer& mixer, const ItemList& items, int32_t frame) {
    for (const Item* item :
         InRowOrder(CollectItemsInRange(items, FramesToMs(frame), FramesToMs(frame + 1))))
        MixItemFrame(mixer, *item, frame);
}

// --- From the mix to the output

MixPair AverageSpan(std::span<const MixPair> pairs) {
    // Divides by the number of pairs, so there must be at least one; ConvertMix calls it for two
    // or more.
    int64_t left = 0, right = 0;
    for (const MixPair& pair : pairs) {
        left += pair.left;
        right += pair.right;
    }
    return {int32_t(left / std::ssize(pairs)), int32_t(right / std::ssize(pairs))};
}

// Answers with the size of the value before it was clipped.
int32_t StoreChannel(uint8_t* to, double sum, double gain, int bits) {
    // The lower bound is -INT32_MAX because the absolute value of INT32_MIN would not fit.
    const auto value = int32_t(std::clamp<double>(sum * gain, -INT32_MAX, INT32_MAX));
    // Dividing by 256 undoes the scaling of PcmReader: 32768 becomes 128 + 127 = 255.
    if (bits == 8) {
        *to = uint8_t(std::clamp(value / 256 + byteCentre, 0, UINT8_MAX));
    } else {
        const auto word = int16_t(std::clamp(value, -fullScale, fullScale - 1));
        std::memcpy(to, &word, sizeof word);
    }
    return std::abs(value);
}

// Answers with the peak. Mono is the mean of both channels, so that a mono source, which sounds on
// both, comes out as it went in.
int32_t StoreSample(uint8_t* to, MixPair pair, double gain, const WAVEFORMATEX& format) {
    const int bits = format.wBitsPerSample;
    if (format.nChannels == 1)
        return StoreChannel(to, (double(pair.left) + pair.right) / 2, gain, bits);
    return std::max(StoreChannel(to, pair.left, gain, bits),
                    StoreChannel(to + bits / 8, pair.right, gain, bits));
}

} // namespace

void MixFrameAudio(Mixer& mixer, int32_t frame, const ItemList& soundItems) {
    // The length is settled here: MixSamples adds to the pairs it finds and makes no room for
    // more.
    mixer.mixedAudio.assign(SamplesInFrame(mixRate, frame), {});
    MixItemsAtFrame(mixer, soundItems, frame);
}

int32_t MixSamples(Mixer& mixer, std::span<const uint8_t> samples, const PCMWAVEFORMAT& format,
                   const Volume* volume) {
    const PcmReader source(samples, format);
    const auto count = int32_t(samples.size() / SampleFrameBytes(format));
    const std::span<MixPair> mix = mixer.mixedAudio;
    const auto limit = int32_t(mix.size());
    const bool smoothed =
        ActiveSet().audioInterpolateOn && format.wf.nSamplesPerSec != mixRate && count > 0;
    const double step = format.wf.nSamplesPerSec / double(mixRate);
    SourceWalk walk{step, double(mixer.mixSampleTotal) * step};
    // One step ahead, so that the sample due is the middle one of the three averaged. At 22,050 a
    // second and from phase 0, samples of 0 and 300 begin as 0, 100 and 200.
    if (smoothed)
        walk.Advance();

    double gain = GainAfter(volume, 0), gainStep = 0;
    int32_t produced = 0;
    for (; produced < limit && walk.present < count; ++produced, gain += gainStep, walk.Advance()) {
        // The gain runs in straight lines of 44 pairs, each from the gain reached towards the
        // graph's value at the line's end. From 1 to 0.56, every pair lowers it by 0.01, without a
        // jump and without a graph lookup for each pair.
        if (produced % pairsPerVolumeStep == 0)
            gainStep =
                (GainAfter(volume, produced + pairsPerVolumeStep) - gain) / pairsPerVolumeStep;
        const MixPair pair = source[walk.present];
        if (smoothed)
            AddSmoothed(mix[produced], gain, source[walk.earlier], source[walk.previous], pair);
        else
            AddScaled(mix[produced], gain, pair.left, pair.right);
    }
    // The smoothing runs a pair ahead, and ends on one that counts even when it finds no room.
    if (smoothed && produced < limit)
        AddSmoothed(mix[produced], gain, source[walk.earlier], source[walk.previous],
                    source[walk.previous]);
    produced += smoothed;
    mixer.mixSampleTotal += produced;
    // Smoothing may have counted a pair beyond the block, which is not one that was filled.
    return std::min(produced, limit);
}

int32_t ConvertMix(Mixer& mixer, const WAVEFORMATEX& format) {
    const OutputSet& set = ActiveSet();
    const uint32_t rate = format.nSamplesPerSec;
    const int32_t threshold = Truncate(set.dynamicGainThreshold * double(fullScale) / 100);
    std::vector<MixPair>& pairs = mixer.unconverted;
    pairs.insert(pairs.end(), mixer.mixedAudio.begin(), mixer.mixedAudio.end());

    // Counted in whole 1 / rate of a pair, so that no rounding adds up from block to block.
    const auto count = int32_t((uint64_t(pairs.size()) * rate - mixer.outputPhase) / mixRate);
    const size_t sampleBytes = SampleFrameBytes(ToPcmFormat(format));
    mixer.outputSamples.resize(count * sampleBytes);
    size_t at = 0;
    for (int32_t i = 0; i < count; ++i) {
        // At 32,000 a second and from phase 0, this passes 1, 1 and then 2 pairs, while the phase
        // becomes 12,100, 24,200 and 4,300. Above 44,100 it can pass none, and the same pair is
        // used again.
        const uint32_t passed = (mixer.outputPhase + mixRate) / rate;
        const MixPair pair = set.audioInterpolateOn && passed > 1
                                 ? AverageSpan(std::span(pairs).subspan(at, passed))
                                 : pairs[at];
        const int32_t peak =
            StoreSample(&mixer.outputSamples[i * sampleBytes], pair, mixer.mixGain, format);
        // The gain changes after the sample is stored, so a peak itself still goes out at the old
        // gain. It falls 100 times as fast as it recovers: from 1 to 0.5 in 50 samples, and back
        // in 5,000.
        if (set.autoGainOn)
            mixer.mixGain =
                std::clamp(mixer.mixGain + (peak > threshold ? -limiterAttack : limiterRelease),
                           0.0, mixer.maxGain);
        at += passed;
        // The unsigned difference may wrap, but the sum comes out right and stays below rate.
        mixer.outputPhase += mixRate - passed * rate;
    }
    pairs.erase(pairs.begin(), pairs.begin() + at);
    return count;
}
