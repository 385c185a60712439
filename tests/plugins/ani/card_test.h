// What the tests of the ANI plug-in start from: a new card, and animations that tell their frames.
#pragma once

#include "common/modules.h"
#include "common/profile.h"
#include "common/sound.h"
#include "plugins/ani/settings.h"
#include "tests/support/media.h"
#include "tests/support/simulated_card.h"

#include <bit>

// A base of its own, so that the card is there before the manager looks for plug-ins.
struct WithCard {
    SimulatedCard card;
};

struct CardTest : WithCard, MediaTest {
    CardTest() {
        WritePrivateProfileStringA(saved.name, nullptr, nullptr, saved.file.c_str());
        WriteText(saved, "WavDirectory", folder.Path());
    }

    static CompressorSettings Defaults() {
        CompressorSettings settings{};
        EXPECT_TRUE(FILE_SetCompressorSettings("ani", nullptr, &settings, COMPRESSOR_DEFAULTS));
        return settings;
    }

    MediaFile Create(std::string name, int32_t frames, const WAVEFORMATEX* wave = nullptr,
                     Overwrite overwrite = Overwrite::Silently) const {
        const CompressorSettings settings = Defaults();
        return CreateMediaFile(name, "ani", overwrite, frames, &format, &settings, wave);
    }

    bool WriteFrame(const MediaFile& file, uint32_t seed) const {
        return FILE_WriteNextVideoFrame(file.module, file.handle, Picture(seed).data(), &format);
    }

    // Frame f shows Picture(seed + f). The sound is `mono` samples.
    MediaFile Make(const std::string& name, int32_t frames, uint32_t seed = 0,
                   const Bytes& sound = {}) const {
        MediaFile file = Create(name, frames, sound.empty() ? nullptr : &mono);
        for (int32_t frame = 0; frame < frames; ++frame)
            EXPECT_TRUE(WriteFrame(file, seed + frame));
        EXPECT_TRUE(sound.empty() || FILE_WriteNextAudioSamples(file.module, file.handle,
                                                                sound.data(), int(sound.size())));
        EXPECT_TRUE(file.Close());
        return OpenMediaFile(name, "ani");
    }

    Bytes Picture(uint32_t seed) const { return Noise(format.header.biSizeImage, seed); }

    static Bytes Pixels(const MediaFile& file, int32_t frame) {
        return ReadFrame(file, frame, {128, 96}).value_or(Frame{}).pixels;
    }

    // The texts of the boxes since the last call.
    std::vector<std::string> TakeBoxes() {
        std::vector<std::string> texts;
        for (const SeenBox& box : std::exchange(spy.boxes, {}))
            texts.push_back(box.text);
        return texts;
    }

    const ProfileSection saved = SettingsSection("AniCompressor");
    const VideoFormat format{MakeBitmapHeader(128, 96, 24)};
    const WAVEFORMATEX mono = MakeWaveFormat(44100, 8, 1);
};

using Texts = std::vector<std::string>;
