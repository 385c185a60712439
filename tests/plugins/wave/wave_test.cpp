#include "common/riff.h"
#include "common/sound.h"
#include "tests/support/faults.h"
#include "tests/support/ffmpeg.h"
#include "tests/support/media.h"
#include "tests/support/mutation.h"

namespace {

using Chunks = std::vector<std::pair<uint32_t, Bytes>>;

Bytes WaveOf(const Chunks& chunks) {
    Bytes bytes;
    {
        const OpenChunk form(bytes, FourCC("RIFF"), FourCC("WAVE"));
        for (const auto& [id, data] : chunks)
            AppendChunk(bytes, id, data);
    }
    return bytes;
}

Chunks::value_type FormatChunk(int bits, int channels, WORD tag = WAVE_FORMAT_PCM) {
    WAVEFORMATEX format = MakeWaveFormat(8000, bits, channels);
    format.wFormatTag = tag;
    return {FourCC("fmt "), Bytes(BytesOf(format).begin(), BytesOf(format).end())};
}

Chunks::value_type FactChunk(uint8_t length) {
    return {FourCC("fact"), {length, 0, 0, 0}};
}

const Chunks::value_type dataChunk{FourCC("data"), Noise(400, 1)};

struct Wave : MediaTest {
    MediaFile Open(const Bytes& contents) {
        Store(folder / "in.wav", contents);
        return OpenMediaFile(folder / "in.wav", "wav");
    }

    MediaFile Create(WAVEFORMATEX format, Overwrite overwrite = Overwrite::Silently) {
        return CreateMediaFile(output, "wav", overwrite, 0, nullptr, nullptr, &format);
    }

    static bool Write(const MediaFile& file, const Bytes& samples, int32_t count) {
        return FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(), count);
    }

    std::string output = folder / "out";
};

} // namespace

TEST_F(Wave, ReadsFfmpegsFilesExactly) {
    for (const std::string coding : {"u8 -ac 1", "s16le -ac 2"}) {
        Ffmpeg(folder, "-f lavfi -i anoisesrc=d=0.1:r=22050 -c:a pcm_" + coding + " in.wav");
        const MediaFile file = OpenMediaFile(folder / "in.wav", "wav");
        EXPECT_EQ(SampleCount(file), 2205);
        EXPECT_EQ(ReadSound(file, 0, 3000), FfmpegOutput(folder, "-i in.wav -f " + coding));
    }
}

TEST_F(Wave, FfmpegReadsOurFilesExactly) {
    const Bytes samples = Noise(101, 2); // an odd length needs a pad byte
    MediaFile file = Create(MakeWaveFormat(11025, 8, 1));
    EXPECT_EQ(output, folder / "out.WAV");
    EXPECT_TRUE(Write(file, samples, 0) && Write(file, samples, 1) &&
                Write(file, {samples.begin() + 1, samples.end()}, 100) && file.Close());
    EXPECT_EQ(Contents(output).size(), 44u + 102);
    EXPECT_EQ(FfmpegOutput(folder, "-i out.WAV -ar 11025 -f u8"), samples);
}

TEST_F(Wave, OpensWhatIsPcmWhateverTheOrderOfItsChunks) {
    const struct {
        Chunks chunks;
        int32_t samples; // -1: refused
        const char* message;
    } cases[] = {
        {{FormatChunk(16, 2), dataChunk}, 100},
        {{dataChunk, {FourCC("odd "), {1}}, FactChunk(90), FormatChunk(16, 2)}, 90},
        {{FormatChunk(16, 2), FactChunk(101), dataChunk},
         -1,
         "This wave file contains compressed audio."},
        {{FormatChunk(4, 1, 2), dataChunk}, -1, "MAVEK only reads uncompressed wave files."},
        {{FormatChunk(16, 0), dataChunk}, -1},
        {{FormatChunk(0, 2), dataChunk}, -1},
        {{FormatChunk(16, 2)}, -1},
    };
    for (const auto& [chunks, samples, message] : cases) {
        EXPECT_EQ(SampleCount(Open(WaveOf(chunks))), samples);
        const std::vector<SeenBox> expected(message ? 1 : 0, {"MAVEK", message ? message : ""});
        EXPECT_EQ(std::exchange(spy.boxes, {}), expected);
    }
    Bytes truncated = WaveOf(cases[0].chunks);
    truncated.pop_back();
    EXPECT_FALSE(Open(truncated));
}

TEST_F(Wave, ReadsUpToTheEndAndNoFurther) {
    const MediaFile file = Open(WaveOf({FormatChunk(16, 2), dataChunk}));
    EXPECT_EQ(ReadSound(file, 98, 10), Bytes(dataChunk.second.end() - 8, dataChunk.second.end()));
    EXPECT_EQ(ReadSound(file, 100, 10), Bytes());
    EXPECT_FALSE(ReadSound(file, 101, 1));
    EXPECT_FALSE(ReadSound(file, -1, 1));
}

TEST_F(Wave, AnExistingFileGoesOnlyWhenTheOpenSucceeds) {
    const WAVEFORMATEX format = MakeWaveFormat(8000, 8, 1);
    Store(folder / "out.WAV", Bytes{1});
    std::string unstamped = output + std::string(fileNameStampRoom, '\0');
    MediaFile file;
    EXPECT_FALSE(FILE_OpenFileForWrite(&file.module, &file.handle, unstamped.data(), "wav", 0, 0,
                                       nullptr, nullptr, &format));
    EXPECT_FALSE(Create(MakeWaveFormat(8000, 8, 0)));
    spy.answer = IDNO;
    EXPECT_FALSE(Create(format, Overwrite::Ask));
    EXPECT_EQ(spy.boxes,
              (std::vector{SeenBox{"WAVE file Reader/Writer",
                                   "Do you want to overwrite the existing file?\n\n" + output}}));
    EXPECT_EQ(Contents(output), Bytes{1});

    spy.answer = IDYES;
    EXPECT_TRUE(Create(format, Overwrite::Ask).Close());
    EXPECT_FALSE(FileExists(output)); // nothing was written
}

TEST_F(Wave, AFailedWriteLeavesAValidFileAndAFailedCloseSaysSo) {
    const Bytes samples = Noise(40, 3);
    MediaFile file = Create(MakeWaveFormat(8000, 16, 2));
    EXPECT_TRUE(Write(file, samples, 10));
    EXPECT_FALSE(Write(file, samples, 1 << 30)); // past 4 GB
    {
        const FullDisk full(file.module, 7);
        EXPECT_FALSE(Write(file, samples, 10));
    }
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadSound(OpenMediaFile(output, "wav"), 0, 100), samples);

    file = Create(MakeWaveFormat(8000, 16, 2));
    EXPECT_TRUE(Write(file, samples, 10));
    const MediaFile keepsThePluginLoaded = Open(WaveOf({FormatChunk(16, 2), dataChunk}));
    const FullDisk full(file.module, 0);
    EXPECT_FALSE(file.Close());
}

TEST_F(Wave, SurvivesMutatedFiles) {
    const MediaFile keepsThePluginLoaded = Create(MakeWaveFormat(8000, 8, 1));
    const Bytes original = WaveOf({FormatChunk(16, 2), FactChunk(90), dataChunk});
    ForEachMutation(original, 300, [&](const Bytes& damaged) {
        if (const MediaFile file = Open(damaged)) {
            EXPECT_TRUE(ReadSound(file, 0, SampleCount(file)));
        }
    });
}
