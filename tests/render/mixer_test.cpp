#include "render/mixer.h"
#include "render/waveform.h"
#include "tests/render/support/composition.h"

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

TEST_F(Mixing, SumsBeyondTheOutputsRangeAreClipped) {
    set.autoGainOn = false;
    const std::vector<MixPair> pairs = {
        {40000, -40000}, {-32768, 511}, {20000, 20000}, {-300, -300}};
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 16, 2)),
              BytesOfWords({32767, -32768, -32768, 511, 20000, 20000, -300, -300}));
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 16, 1)),
              BytesOfWords({0, -32257, 32767, -600}));
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 8, 2)),
              (Bytes{255, 0, 0, 128, 205, 205, 126, 126}));
    EXPECT_EQ(Converted(pairs, MakeWaveFormat(44100, 8, 1)), (Bytes{127, 1, 255, 125}));
}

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
    mixer.mixedAudio = {{1, 0}, {2, 0}, {3, 0}, {5, 0}, {10, 0}};
    EXPECT_EQ(ConvertMix(mixer, MakeWaveFormat(11025, 16, 1)), 1);
    EXPECT_EQ(mixer.outputSamples, BytesOfWords({2}));
    mixer.mixedAudio = {{20, 0}, {30, 0}, {40, 0}};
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
    for (int i = 0; i < 1764; ++i)
        ASSERT_NEAR(mixer.mixedAudio[i].right, i * 1000 / 1764, 26) << "a millisecond's worth";
    MixFrameAudio(mixer, 6, SoundItems);
    EXPECT_NEAR(mixer.mixedAudio[3000 - 1764 - 1].left, 1000 + 5000 * 1235 / 1764, 126);
    EXPECT_EQ(mixer.mixedAudio[3000 - 1764].left, 0);
}

TEST_F(Mixing, TheLimiterGivesWayQuicklyAndRecoversSlowly) {
    set.dynamicGainThreshold = 50;
    Mixer mixer(2);
    mixer.mixedAudio.assign(200, {20000, 0});
    ConvertMix(mixer, MakeWaveFormat(44100, 16, 2));
    EXPECT_NEAR(mixer.mixGain, 16384 / 20000.0, 0.011);
    const double low = mixer.mixGain;
    mixer.mixedAudio.assign(1000, {});
    ConvertMix(mixer, MakeWaveFormat(44100, 16, 2));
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
        ASSERT_EQ(summary.size(), ms == 1240 ? 2432u : 3632u);
        EXPECT_EQ(summary[2390], 137);
        EXPECT_EQ(summary[2410], 107);
        EXPECT_EQ(summary.back(), ms == 1240 ? 107 : 128);
    }
}
