// Sound through the whole program: what comes out of a film, and what is refused on the way in.

#include "common/riff.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"
#include "tests/support/ffmpeg.h"

#include <gtest/gtest.h>

namespace {

// Runs the whole editor on generated wave files. One test lays quiet mono noise on the sound area,
// renders it at 16 and at 8 bits and compares the decoded film with the source bytes. The other
// writes wave files with odd formats and checks the message that refuses each. Output settings go
// into the ini file before the editor starts, and message boxes are answered in the order in which
// they come up.
struct Sound : testing::Test {
    Editor editor;

    Sound() { LoadAllFileDlls(); }

    void Set(const char* key, const std::string& value) {
        WritePrivateProfileStringA("OUTPUT_SETTINGS", key, value.c_str(),
                                   (editor.folder / "mavek.ini").c_str());
    }

    std::string MakeWave(const std::string& name, const WAVEFORMATEX& format,
                         const Bytes& samples) {
        std::string path = editor.folder / name;
        MediaFile file =
            CreateMediaFile(path, "wav", Overwrite::Silently, 0, nullptr, nullptr, &format);
        // The count is in sample frames, not bytes: 88200 bytes of 16-bit mono make 44100. A
        // failed write is reported here, but the path is still returned.
        EXPECT_TRUE(FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(),
                                               int32_t(samples.size() / format.nBlockAlign)) &&
                    file.Close());
        return path;
    }
};

// Noise that stays below the level at which the limiter of a first start steps in.
Bytes QuietNoise(int bits, size_t count) {
    Bytes samples = Noise(count * bits / 8, 1);
    if (bits == 8) {
        // Samples of 8 bits are unsigned around the middle, so the distance from 128 is scaled: 0
        // becomes 31 and 255 becomes 222.
        for (uint8_t& sample : samples)
            sample = uint8_t(127 + (sample - 128) * 3 / 4);
    } else {
        // Little-endian samples of 16 bits have their signed high byte at the odd places. Scaling
        // it alone, 127 to 95 and -128 to -96, is enough to lower the peaks.
        for (size_t at = 1; at < samples.size(); at += 2)
            samples[at] = uint8_t(int8_t(samples[at]) * 3 / 4);
    }
    return samples;
}

TEST_F(Sound, AMonoClipComesOutOfAMonoOutputSampleForSample) {
    for (const int bits : {16, 8}) {
        SCOPED_TRACE(std::to_string(bits) + " bits");
        Set("FileType", "WAV");
        Set("HasVideo", "0");
        Set("AudioChannels", "1");
        Set("AudioBitsPSample", std::to_string(bits));
        const Bytes samples = QuietNoise(bits, 44100);
        const std::string name = "mono " + std::to_string(bits) + ".wav";
        editor.Start();
        editor.AddFile(MakeWave(name, MakeWaveFormat(44100, bits, 1), samples));
        editor.DragFromLibrary(0, IDC_SOUND_AREA, {1, 15});
        ASSERT_EQ(editor.ItemWindows(IDC_SOUND_AREA).size(), 1u);
        const std::string film = "film " + std::to_string(bits) + ".WAV";
        editor.MakeSingleFile(editor.folder / film);
        editor.Command(IDM_EXIT);
        EXPECT_EQ(editor.Answer(IDNO), "Save changes to project?");
        ASSERT_EQ(editor.WaitForEnd(), 0u);

        const Bytes out = FfmpegOutput(editor.folder, "-i '" + film + "' -f " +
                                                          std::string(bits == 8 ? "u8" : "s16le"));
        ASSERT_GE(out.size(), samples.size() * 29 / 30); // to within the last frame
        // Must hold before the comparison, which reads as many bytes from samples as out has.
        ASSERT_LE(out.size(), samples.size());
        EXPECT_TRUE(std::equal(out.begin(), out.end(), samples.begin()));
    }
}

TEST_F(Sound, AWaveFileOfAShapeThatIsNotMixedIsRefusedWithItsReason) {
    WAVEFORMATEX twelveBits = MakeWaveFormat(44100, 16, 2);
    twelveBits.wBitsPerSample = 12;
    WAVEFORMATEX loose = MakeWaveFormat(44100, 16, 2);
    loose.nBlockAlign = 1;
    // Each case breaks one rule only: twelveBits keeps the block size of 16-bit stereo, and loose
    // keeps its 16 bits.
    const std::pair<WAVEFORMATEX, std::string> cases[] = {
        {twelveBits, "12 bits a sample"},
        {loose, "sample frames of 1 byte, where 2 channels of 16 bits take 4"},
        {MakeWaveFormat(4, 16, 2), "4 samples a second"},
    };
    editor.Start();
    for (const auto& [format, shape] : cases) {
        // Written as another program would, since our writer keeps to whole sample frames.
        Bytes contents;
        {
            const OpenChunk form(contents, FourCC("RIFF"), FourCC("WAVE"));
            // The first 16 bytes leave out cbSize, which plain PCM does without.
            AppendChunk(contents, FourCC("fmt "), BytesOf(format).first(16));
            AppendChunk(contents, FourCC("data"), Noise(400, 1));
        }
        const std::string path = editor.folder / "odd.wav";
        Store(path, contents);
        editor.AddFile(path);
        EXPECT_EQ(
            editor.Answer(IDOK),
            "The sound of this wave file has " + shape +
                ".\n\nMAVEK reads uncompressed sound of 8, 16, 24 or 32 bits a sample, 1 to 8 "
                "channels and 1,000 to 192,000 samples a second.");
        // Each refusal brings two boxes, first the reason and then the path; both must be answered
        // before the next file is added.
        EXPECT_EQ(editor.Answer(IDOK), "Trouble opening or reading file:\n" + path);
    }
    const HWND listing = GetDlgItem(editor.WaitFor("LibraryWindow"), IDC_LISTING);
    // The title in the first cell is still empty, so no refused file has left its name there.
    EXPECT_EQ(TextOf(GetWindow(ChildrenOf(listing, "ItemPicture").at(0), GW_CHILD)), "");
}

} // namespace
