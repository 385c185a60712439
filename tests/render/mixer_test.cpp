/*
 * Feeds known samples through the mixer and compares the results with values worked out by hand.
 * MixFrameAudio adds the items of one frame into mixedAudio as pairs of 32-bit sums, and
 * ConvertMix turns those pairs into samples of the output format and returns their count. The
 * mixer carries its gain and leftover input from one frame to the next, so tests about continuity
 * keep one Mixer throughout. The last tests check the waveform summaries built from the same kind
 * of sound.
 */
#include "common/text.h"
#include "render/mixer.h"
#include "render/waveform.h"
#include "tests/render/support/composition.h"

#include <numeric>

namespace {

using Mixing = RenderTest;
using Words = std::vector<int16_t>;

Bytes BytesOfWords(const Words& words) {
    Bytes bytes(words.size() * 2);
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

std::vector<int32_t> LeftChannel(const Mixer& mixer) {
    std::vector<int32_t> left;
    std::ranges::transform(mixer.mixedAudio, std::back_inserter(left), &MixPair::left);
    return left;
}

Bytes Converted(std::vector<MixPair> pairs, const WAVEFORMATEX& format) {
    Mixer mixer(1);
    mixer.mixedAudio = std::move(pairs);
    ConvertMix(mixer, format);
    return mixer.outputSamples;
}

} // namespace

// Eight-bit output is 127 plus the sum over 256, cut towards zero: 511 gives 128 and -300 gives
// 126. Mono takes the mean first, so -32768 and 511 give -16128. The limiter is off, as it would
// lower the loud pairs before they could be clipped.
TEST_F(Mixing, SumsBeyondTheOutputsRangeAreClipped) {
    set.autoGainOn = false;
    const std::vector<MixPair> pairs = {
        {40000, -40000}, {-32768, 511}, {20000, 20000}, {-300, -300}};
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 16, 2)),
              BytesOfWords({32767, -32768, -32768, 511, 20000, 20000, -300, -300}));
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 16, 1)),
              BytesOfWords({0, -16128, 20000, -300}));
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 8, 2)),
              (Bytes{255, 0, 0, 128, 205, 205, 126, 126}));
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 8, 1)), (Bytes{127, 64, 205, 126}));
}

// A byte of 255 becomes 128 x 256 = 32768 in the mix, one more than 16 bits can hold, so it comes
// back as 255 only if the mix itself is not clipped. Means are cut towards zero as well: -5 and -2
// give -3.
TEST_F(Mixing, AMonoOutputTakesTheMeanOfBothSidesSoThatAMonoClipComesOutAsItWentIn) {
    const Bytes everyByte = [] {
        Bytes bytes(256);
        std::iota(bytes.begin(), bytes.end(), 0);
        return bytes;
    }();
    const Words extremes = {-32768, 32767, -1, 1, 0, 12345, -12345, -32767};
    const struct {
        WAVEFORMATEX format;
        Bytes in;
        Bytes out; // of a mono output of the same width
    } cases[] = {
        {MakeWaveFormat(44100, 8, 1), everyByte, everyByte},
        {MakeWaveFormat(44100, 16, 1), BytesOfWords(extremes), BytesOfWords(extremes)},
        {MakeWaveFormat(44100, 16, 2), BytesOfWords({1000, 3000, -5, -2, 32767, 32767}),
         BytesOfWords({2000, -3, 32767})},
        {MakeWaveFormat(44100, 8, 2), {255, 255, 0, 0, 127, 137}, {255, 0, 132}},
    };
    for (const auto& [format, in, out] : cases) {
        SCOPED_TRACE(Format("%d bits, %d channels", format.wBitsPerSample, format.nChannels));
        SetOutputSound(44100, format.wBitsPerSample, 1);
        // The sound of the case before would otherwise still be among SoundItems and be mixed in.
        CloseProject();
        AddSound(format, in, {.length = 2});
        Mixer mixer(1);
        MixFrameAudio(mixer, 0, SoundItems);
        const int32_t count = ConvertMix(mixer, set.audioFormat);
        ASSERT_EQ(count, 1764);
        // The clip is shorter than the frame's 1764 samples, so just the start is compared.
        EXPECT_EQ(Bytes(mixer.outputSamples.begin(), mixer.outputSamples.begin() + out.size()),
                  out);
    }
}

// At 11025 Hz and 29.97 frames a second a frame is worth 367.87 samples. Dropping the fraction
// would lose about 87 samples in 100 frames, so the mixer has to carry it on. At 1 Hz many frames
// give no sample.
TEST_F(Mixing, TheOutputKeepsPaceWithTheFramesAtAnyRate) {
    for (const auto& [fps, rate] :
         {std::pair{29.97f, 11025}, {29.97f, 48000}, {23.976f, 8000}, {7.f, 22050}, {30.f, 1}}) {
        set.fps = fps;
        Mixer mixer(1);
        int64_t samples = 0;
        for (int32_t frame = 0; frame < 100; ++frame) {
            MixFrameAudio(mixer, frame, {});
            samples += ConvertMix(mixer, MakeWaveFormat(rate, 16, 1));
            ASSERT_NEAR(samples, (frame + 1.0) * rate / fps, 2) << rate << " Hz at " << fps;
        }
    }
}

TEST_F(Mixing, AnAverageTakesInPairsFromTheBlockBefore) {
    set.autoGainOn = false;
    Mixer mixer(1);
    // Four pairs at 44100 Hz make one sample at 11025 Hz. The first four sum to 11, which gives 2,
    // and the fifth waits for the next block: 10, 20, 30 and 40 give 25.
    mixer.mixedAudio = {{1, 1}, {2, 2}, {3, 3}, {5, 5}, {10, 10}};
    EXPECT_EQ(ConvertMix(mixer, MakeWaveFormat(11025, 16, 1)), 1);
    EXPECT_EQ(mixer.outputSamples, BytesOfWords({2}));
    mixer.mixedAudio = {{20, 20}, {30, 30}, {40, 40}};
    EXPECT_EQ(ConvertMix(mixer, MakeWaveFormat(11025, 16, 1)), 1);
    EXPECT_EQ(mixer.outputSamples, BytesOfWords({25}));
}

TEST_F(Mixing, SlowSourcesAreRepeatedOrSmoothed) {
    const Bytes samples = {127, 130, 136};
    for (const bool smoothed : {false, true}) {
        set.audioInterpolateOn = smoothed;
        Mixer mixer(1);
        mixer.mixedAudio.resize(7);
        EXPECT_EQ(MixSamples(mixer, samples, ToPcmFormat(MakeWaveFormat(22050, 8, 1)), nullptr), 6);
        // The bytes stand for 0, 768 and 2304, each needed twice. Smoothing gives the mean of a
        // repeated value and its two neighbours, such as (0 + 768 + 768) / 3 = 512, and leaves
        // both ends as they are. The seventh pair stays 0, because six is all the input yields.
        EXPECT_EQ(LeftChannel(mixer), (smoothed ? std::vector{0, 256, 512, 1280, 1792, 2304, 0}
                                                : std::vector{0, 0, 768, 768, 2304, 2304, 0}));
    }
}

TEST_F(Mixing, TheVolumeRampsAlongItsGraphAndEndsWithTheFile) {
    Item& sound = AddSound(MakeWaveFormat(44100, 16, 1), BytesOfWords(Words(3000, 1000)),
                           {.start = 5, .length = 2});
    sound.levelGraph = {{0, 100}, {40, 50}, {80, 0}}; // gains of 0, 1 and 6
    Mixer mixer(1);
    MixFrameAudio(mixer, 4, SoundItems);
    EXPECT_EQ(LeftChannel(mixer), std::vector(1764, 0));
    MixFrameAudio(mixer, 5, SoundItems);
    // The gain rises from 0 to 1 within the frame's 40 ms, which is 25 a millisecond for samples
    // of 1000. The limit of 26 thus allows a gain that moves in steps of a millisecond.
    for (int i = 0; i < 1764; ++i)
        ASSERT_NEAR(mixer.mixedAudio[i].right, i * 1000 / 1764, 26) << "a millisecond's worth";
    MixFrameAudio(mixer, 6, SoundItems);
    // The file's 3000 samples end 1236 into this frame. The last one is on the ramp from 1 to 6,
    // and the pair after it is silent although the item goes on.
    EXPECT_NEAR(mixer.mixedAudio[3000 - 1764 - 1].left, 1000 + 5000 * 1235 / 1764, 126);
    EXPECT_EQ(mixer.mixedAudio[3000 - 1764].left, 0);
}

TEST_F(Mixing, TheLimiterGivesWayQuicklyAndRecoversSlowly) {
    set.dynamicGainThreshold = 50;
    Mixer mixer(2);
    mixer.mixedAudio.assign(200, {20000, 0});
    ConvertMix(mixer, MakeWaveFormat(44100, 16, 2));
    // Half of full scale is 16384, so the gain has to fall from 2 to about 0.82. The tolerance
    // allows for one step of 0.01.
    EXPECT_NEAR(mixer.mixGain, 16384 / 20000.0, 0.011);
    const double low = mixer.mixGain;
    mixer.mixedAudio.assign(1000, {});
    ConvertMix(mixer, MakeWaveFormat(44100, 16, 2));
    // Recovery is 0.0001 a sample, a hundredth of the speed of the fall, and it stops at the gain
    // the mixer started with.
    EXPECT_NEAR(mixer.mixGain, low + 0.1, 1e-9);
    mixer.mixedAudio.assign(20000, {});
    ConvertMix(mixer, MakeWaveFormat(44100, 16, 2));
    EXPECT_EQ(mixer.mixGain, 2);
}

// The item's length is on the frame grid: a little under the first file's, and over the second's.
TEST_F(Mixing, TheWaveformFillsItsSummaryAndNoMore) {
    set.fps = 2;
    for (const int ms : {1240, 1260}) {
        Words words(8 * ms, 2560);
        std::fill(words.begin() + 8000, words.end(), -5120);
        Item& sound = AddSound(MakeWaveFormat(8000, 16, 1), BytesOfWords(words), {});
        ASSERT_TRUE(BuildSoundWaveforms());
        const WaveformSummary& summary = sound.source->waveform;
        // At 2 frames a second the items last 1000 and 1500 ms, and the extra frame accounts for
        // 1200 entries.
        ASSERT_EQ(summary.size(), ms == 1240 ? 2432u : 3632u);
        // The level changes after 8000 samples, which is one second or 2400 entries. 2560 is 10 x
        // 256 and shows as 137; -5120 shows as 107.
        EXPECT_EQ(summary[2390], 137);
        EXPECT_EQ(summary[2410], 107);
        // The longer item outlasts its 1260 ms of sound, so its summary ends in silence.
        EXPECT_EQ(summary.back(), ms == 1240 ? 107 : 128);
    }
}

// A summary is the mean of both channels, and the limiter steps its gain from 0.5 down by 0.01 a
// sample while they stay above 75 % of full scale.
TEST_F(Mixing, TheWaveformOfALoudSoundIsLimitedFromHalfGain) {
    set.fps = 2;
    set.autoGainOn = true;
    // The limit is 24576. The fourth sample, at a gain of 0.47, is still at 28200, so the gain is
    // falling throughout the four entries compared.
    set.dynamicGainThreshold = 75;
    Item& sound = AddSound(MakeWaveFormat(8000, 16, 2), BytesOfWords(Words(16000, 30000)), {});
    ASSERT_TRUE(BuildSoundWaveforms());
    // 60000 x 0.50, 0.49, 0.48 and 0.47, over 256, around 127
    EXPECT_EQ(Bytes(sound.source->waveform.begin(), sound.source->waveform.begin() + 4),
              (Bytes{244, 241, 239, 237}));
}
