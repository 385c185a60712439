/*
 * Checks the wav plugin on files built chunk by chunk, on ffmpeg's files and on damaged ones, and
 * has ffmpeg read back what the plugin writes. WaveOf joins the chunks that the small builders
 * return, and the fixture stores the result as in.wav and opens it. Written files go to output,
 * whose name changes when a file is created. Refusals are judged by a sample count of -1 and by
 * the message boxes that spy records, which the table tests empty after each case.
 */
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
        // The inner scope ends form before bytes is returned, because the size of the RIFF chunk
        // is known only when all chunks are in.
        const OpenChunk form(bytes, FourCC("RIFF"), FourCC("WAVE"));
        for (const auto& [id, data] : chunks)
            AppendChunk(bytes, id, data);
    }
    return bytes;
}

Chunks::value_type FormatChunk(const WAVEFORMATEX& format) {
    // The two calls give matching iterators only because BytesOf views format in place and does
    // not copy it. The chunk holds the whole structure, 18 bytes.
    return {FourCC("fmt "), Bytes(BytesOf(format).begin(), BytesOf(format).end())};
}

Chunks::value_type FormatChunk(int bits, int channels, WORD tag = WAVE_FORMAT_PCM) {
    WAVEFORMATEX format = MakeWaveFormat(8000, bits, channels);
    format.wFormatTag = tag;
    return FormatChunk(format);
}

// coding: the first word of the subformat, 1 for PCM and 3 for floating point.
Chunks::value_type ExtensibleChunk(int bits, int channels, DWORD coding) {
    // 22 is the number of bytes that the extension adds to the 18 of a WAVEFORMATEX. All bits of a
    // sample count as valid, and the channel mask is 0.
    StoredSoundFormat format{ToPcmFormat(MakeWaveFormat(8000, bits, channels)), 22, WORD(bits), 0,
                             pcmSubFormat};
    format.pcm.wf.wFormatTag = extensibleFormatTag;
    format.subFormat.Data1 = coding;
    return {FourCC("fmt "), Bytes(BytesOf(format).begin(), BytesOf(format).end())};
}

Chunks::value_type FactChunk(uint8_t length) {
    // The length is a little-endian 32-bit number of samples, so one byte reaches up to 255.
    return {FourCC("fact"), {length, 0, 0, 0}};
}

// 400 bytes are 100 samples of 16-bit stereo, 66 of 24-bit stereo with 4 bytes left over, or 50 of
// 8 channels at 8 bits.
const Chunks::value_type dataChunk{FourCC("data"), Noise(400, 1)};

struct Wave : MediaTest {
    MediaFile Open(const Bytes& contents) {
        Store(folder / "in.wav", contents);
        return OpenMediaFile(folder / "in.wav", "wav");
    }

    MediaFile Create(WAVEFORMATEX format, Overwrite overwrite = Overwrite::Silently) {
        // CreateMediaFile puts the final name into output, so "out" is "out.WAV" from the first
        // call on.
        return CreateMediaFile(output, "wav", overwrite, 0, nullptr, nullptr, &format);
    }

    static bool Write(const MediaFile& file, const Bytes& samples, int32_t count) {
        return FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(), count);
    }

    std::string output = folder / "out";
};

} // namespace

TEST_F(Wave, ReadsFfmpegsFilesExactly) {
    // ffmpeg gives PCM over 16 bits or 2 channels the extensible header, and a file that it writes
    // through a pipe sizes of 0xFFFFFFFF.
    const struct {
        const char* coding;
        int channels;
        WORD tag;
        const char* output;
    } cases[] = {
        {"u8", 1, WAVE_FORMAT_PCM, "in.wav"},
        {"s16le", 2, WAVE_FORMAT_PCM, "in.wav"},
        {"s24le", 2, extensibleFormatTag, "in.wav"},
        {"s16le", 3, extensibleFormatTag, "in.wav"},
        {"s16le", 2, WAVE_FORMAT_PCM, "-f wav - > in.wav"},
        {"s24le", 1, extensibleFormatTag, "-f wav - | cat > in.wav"},
    };
    for (const auto& [coding, channels, tag, output] : cases) {
        // The string serves twice: behind "-c:a pcm_" it names the codec, and behind "-f " the raw
        // format to compare with, each time followed by the channels.
        const std::string args = std::string(coding) + " -ac " + std::to_string(channels);
        SCOPED_TRACE(args + " " + output);
        Ffmpeg(folder, "-f lavfi -i anoisesrc=d=0.1:r=22050 -c:a pcm_" + args + " " + output);
        const Bytes contents = Contents(folder / "in.wav");
        ASSERT_GT(contents.size(), 44u);
        // The format tag lies at 20, behind the 12 bytes of the RIFF header and the 8 that start
        // the "fmt " chunk. Byte 4 is the lowest of the RIFF size, 0xFF only in the piped files.
        EXPECT_EQ(contents[20] | contents[21] << 8, tag);
        EXPECT_EQ(contents[4] == 0xFF, std::string(output) != "in.wav");

        const MediaFile file = OpenMediaFile(folder / "in.wav", "wav");
        // 0.1 seconds at 22050 a second are 2205 samples. The read below asks for 3000 and gets
        // these.
        EXPECT_EQ(SampleCount(file), 2205);
        PCMWAVEFORMAT format{};
        EXPECT_TRUE(FILE_GetOrigAudioFormat(file.module, file.handle, &format));
        // An extensible header is reported as plain PCM too, so callers need not know of it.
        EXPECT_EQ(format.wf.wFormatTag, WAVE_FORMAT_PCM);
        EXPECT_EQ(format.wf.nChannels, channels);
        EXPECT_EQ(ReadSound(file, 0, 3000), FfmpegOutput(folder, "-i in.wav -f " + args));
    }
}

TEST_F(Wave, FfmpegReadsOurFilesExactly) {
    const Bytes samples = Noise(101, 2); // an odd length needs a pad byte
    MediaFile file = Create(MakeWaveFormat(11025, 8, 1));
    EXPECT_EQ(output, folder / "out.WAV");
    // The operands run from left to right, with Close last. Writing 0 samples succeeds and adds
    // nothing, and the odd single byte after it must not be padded before the next 100.
    EXPECT_TRUE(Write(file, samples, 0) && Write(file, samples, 1) &&
                Write(file, {samples.begin() + 1, samples.end()}, 100) && file.Close());
    // 44 bytes of headers, 101 samples and the pad byte.
    EXPECT_EQ(Contents(output).size(), 44u + 102);
    EXPECT_EQ(FfmpegOutput(folder, "-i out.WAV -ar 11025 -f u8"), samples);
}

TEST_F(Wave, OpensWhatIsPcmWhateverTheOrderOfItsChunks) {
    const struct {
        Chunks chunks;
        // A "fact" of 90 shortens the 100 samples that the data holds, while 101 is more than PCM
        // could have there and is taken for compression. The chunk of 1 byte has a pad byte to be
        // skipped. A file without data is refused without a message.
        int32_t samples; // -1: refused
        const char* message;
    } cases[] = {
        {{FormatChunk(16, 2), dataChunk}, 100},
        {{dataChunk, {FourCC("odd "), {1}}, FactChunk(90), FormatChunk(16, 2)}, 90},
        {{FormatChunk(16, 2), FactChunk(101), dataChunk},
         -1,
         "This wave file contains compressed audio."},
        {{FormatChunk(4, 1, 2), dataChunk}, -1, "MAVEK only reads uncompressed wave files."},
        {{ExtensibleChunk(24, 2, 1), dataChunk}, 66},
        {{ExtensibleChunk(32, 2, 3), dataChunk}, -1, "MAVEK only reads uncompressed wave files."},
        {{FormatChunk(16, 2)}, -1},
    };
    for (const auto& [chunks, samples, message] : cases) {
        EXPECT_EQ(SampleCount(Open(WaveOf(chunks))), samples);
        // The box is constructed even when the count is 0, so a null message must be replaced
        // before it becomes a string.
        const std::vector<SeenBox> expected(message ? 1 : 0, {"MAVEK", message ? message : ""});
        EXPECT_EQ(std::exchange(spy.boxes, {}), expected);
    }
}

TEST_F(Wave, TakesPcmOfTheShapesThatTheEditorCanMixAndSaysWhyItRefusesOthers) {
    const auto shaped = [](uint32_t rate, int bits, int channels, int alignment = -1) {
        WAVEFORMATEX format = MakeWaveFormat(rate, bits, channels);
        // Only the alignment is changed; rate, bits and channels stay acceptable, so the refusal
        // can only be due to it.
        if (alignment >= 0)
            format.nBlockAlign = WORD(alignment);
        return FormatChunk(format);
    };
    const struct {
        Chunks::value_type format;
        int32_t samples;   // -1: refused
        const char* shape; // what the refusal names
    } cases[] = {
        {shaped(1000, 8, 8), 50},
        {shaped(192000, 32, 1), 100},
        {ExtensibleChunk(24, 2, 1), 66},
        {shaped(8000, 12, 2), -1, "12 bits a sample"},
        {shaped(8000, 20, 1), -1, "20 bits a sample"},
        {shaped(8000, 65535, 1), -1, "65535 bits a sample"},
        {shaped(8000, 0, 2), -1, "0 bits a sample"},
        {shaped(8000, 16, 9), -1, "9 channels"},
        {shaped(8000, 16, 65535), -1, "65535 channels"},
        {shaped(8000, 16, 0), -1, "0 channels"},
        {shaped(8000, 16, 2, 1), -1, "sample frames of 1 byte, where 2 channels of 16 bits take 4"},
        {shaped(8000, 8, 1, 2), -1, "sample frames of 2 bytes, where 1 channel of 8 bits takes 1"},
        {shaped(999, 16, 2), -1, "999 samples a second"},
        {shaped(192001, 16, 2), -1, "192001 samples a second"},
        {shaped(4, 16, 2), -1, "4 samples a second"},
        {shaped(0x80000000, 16, 2), -1, "2147483648 samples a second"},
    };
    for (const auto& [format, samples, shape] : cases) {
        SCOPED_TRACE(shape ? shape : "taken");
        // The cases sit on both sides of the limits: 1000 and 192000 samples a second are taken,
        // 999 and 192001 are not.
        EXPECT_EQ(SampleCount(Open(WaveOf({format, dataChunk}))), samples);
        const std::vector<SeenBox> expected(
            shape ? 1 : 0,
            {"MAVEK", "The sound of this wave file has " + std::string(shape ? shape : "") +
                          ".\n\nMAVEK reads uncompressed sound of 8, 16, 24 or 32 bits a sample, 1 "
                          "to 8 channels and 1,000 to 192,000 samples a second."});
        EXPECT_EQ(std::exchange(spy.boxes, {}), expected);
    }
}

TEST_F(Wave, SoundThatRunsPastTheEndOfTheFileIsReadForWhatItHolds) {
    const auto withSizes = [](uint32_t form, uint32_t data) {
        Bytes bytes = WaveOf({FormatChunk(16, 2), dataChunk});
        std::memcpy(&bytes[4], &form, sizeof form);
        // The size of the data stands 4 + 400 bytes before the end.
        std::memcpy(&bytes[bytes.size() - 404], &data, sizeof data);
        return bytes;
    };
    constexpr uint32_t formSize = 4 + 8 + 18 + 8 + 400;
    Bytes truncated = withSizes(formSize, 400);
    // 395 bytes of data remain, which are 98 whole samples of 4 bytes; the last 3 bytes are
    // dropped.
    truncated.resize(truncated.size() - 5);
    // The data claims 404 bytes, which end exactly where the file does, at 450, but 4 bytes behind
    // the form. That is not a file cut short, so it is refused.
    Bytes followed = withSizes(formSize, 404);
    Append(followed, Bytes(4, 0)); // behind the form: the "data" chunk is not the file's last
    const std::pair<Bytes, int32_t> cases[] = {
        {truncated, 98},
        {withSizes(0xFFFFFFFF, 0xFFFFFFFF), 100},
        {withSizes(0x7FFFF024, 0x7FFFF000), 100},
        {followed, -1},
    };
    for (const auto& [bytes, samples] : cases) {
        const MediaFile file = Open(bytes);
        EXPECT_EQ(SampleCount(file), samples);
        // A refused file has -1 samples, which would put the end of the expected range before its
        // start.
        if (file) {
            const Bytes& all = dataChunk.second;
            EXPECT_EQ(ReadSound(file, 0, 200), Bytes(all.begin(), all.begin() + samples * 4));
        }
    }
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(Wave, ReadsUpToTheEndAndNoFurther) {
    const MediaFile file = Open(WaveOf({FormatChunk(16, 2), dataChunk}));
    EXPECT_EQ(ReadSound(file, 98, 10), Bytes(dataChunk.second.end() - 8, dataChunk.second.end()));
    // Position 100 is the end and gives an empty result, which is not the same as the failure at
    // 101 or -1.
    EXPECT_EQ(ReadSound(file, 100, 10), Bytes());
    EXPECT_FALSE(ReadSound(file, 101, 1));
    EXPECT_FALSE(ReadSound(file, -1, 1));
}

TEST_F(Wave, AnExistingFileGoesOnlyWhenTheOpenSucceeds) {
    const WAVEFORMATEX format = MakeWaveFormat(8000, 8, 1);
    Store(folder / "out.WAV", Bytes{1});
    // The name is followed by fileNameStampRoom zero bytes and goes straight to the plugin, not
    // through CreateMediaFile. This open has to fail.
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
    // The old byte has outlived three failed opens, of which only the one with Overwrite::Ask
    // showed a box. output already has its extension, although no file was created.
    EXPECT_EQ(Contents(output), Bytes{1});

    spy.answer = IDYES;
    EXPECT_TRUE(Create(format, Overwrite::Ask).Close());
    EXPECT_FALSE(FileExists(output)); // nothing was written
}

TEST_F(Wave, AFailedWriteLeavesAValidFileAndAFailedCloseSaysSo) {
    const Bytes samples = Noise(40, 3);
    MediaFile file = Create(MakeWaveFormat(8000, 16, 2));
    EXPECT_TRUE(Write(file, samples, 10));
    // 2^30 samples of 4 bytes are 2^32 bytes, one more than a 32-bit size can express. The refusal
    // must come before samples is read, as it holds only 40 bytes.
    EXPECT_FALSE(Write(file, samples, 1 << 30)); // past 4 GB
    {
        // The disk fills up after 7 bytes, within the second sample. What was written before must
        // stay readable, and the scope ends the shortage before Close.
        const FullDisk full(file.module, 7);
        EXPECT_FALSE(Write(file, samples, 10));
    }
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(ReadSound(OpenMediaFile(output, "wav"), 0, 100), samples);

    file = Create(MakeWaveFormat(8000, 16, 2));
    EXPECT_TRUE(Write(file, samples, 10));
    // Close may release the last use of the plugin while full still refers to its module. This
    // second file prevents that, and outlives full because it is declared first.
    const MediaFile keepsThePluginLoaded = Open(WaveOf({FormatChunk(16, 2), dataChunk}));
    // With no room at all, Close cannot complete the file and must report it.
    const FullDisk full(file.module, 0);
    EXPECT_FALSE(file.Close());
}

TEST_F(Wave, SurvivesMutatedFiles) {
    // Held open for the whole run, so that the plugin is not unloaded and loaded again for each
    // mutation.
    const MediaFile keepsThePluginLoaded = Create(MakeWaveFormat(8000, 8, 1));
    const Bytes original = WaveOf({FormatChunk(16, 2), FactChunk(90), dataChunk});
    ForEachMutation(original, 300, [&](const Bytes& damaged) {
        if (const MediaFile file = Open(damaged)) {
            // A damaged file may be refused, but one that opens must deliver all the samples it
            // claims.
            EXPECT_TRUE(ReadSound(file, 0, SampleCount(file)));
        }
    });
}
