// Five final renders beside ffmpeg doing the same, each of 300 frames of 640 x 480 with sound.

#include "common/text.h"
#include "core/prefs.h"
#include "tests/bench/bench.h"
#include "tests/render/support/composition.h"
#include "tests/support/ffmpeg.h"

namespace {

// Must be a multiple of 25: the pattern's duration is written in whole seconds as frames / 25,
// which is 12 here, and Compare expects exactly this many frames back.
constexpr int frames = 300;
// Odd, so that theirRuns[runs / 2] is the true middle after sorting, index 1 of 3.
constexpr int runs = 3;
constexpr char uncompressed[] = " -c:v rawvideo -pix_fmt bgr24 -flipped_raw_rgb 1";

struct Render : RenderTest {
    Render() {
        SetOutputSize(640, 480);
        set.hasAudio = true;
        set.audioFormat = MakeOutputAudioFormat(44100, 16, 2);
        prefs.showStatusBar = true;
        AddPattern("testsrc2", "a.avi", 0);
    }

    // Ffmpeg writes the test picture and a tone to a file, which then becomes an item on the given
    // row. The item comes back by reference so that a test can still change its levels, as Blend
    // does.
    Item& AddPattern(const char* pattern, const char* name, int32_t row) {
        Ffmpeg(folder, Format("-f lavfi -i %s=s=640x480:r=25 -f lavfi -i sine=r=44100 -ac 2 -t %d "
                              "-c:a pcm_s16le %s %s",
                              pattern, frames / 25, uncompressed, name));
        return AddFile(folder / name, {.row = row, .length = frames});
    }

    // The two take turns, so that a busy spell of the machine falls on both.
    void Compare(const std::string& job, const std::string& ffmpegArguments, double mostRatio) {
        std::vector<double> theirRuns;
        const double ours = Median(runs, [&] {
            // ffmpeg runs inside the repeated step but outside SecondsFor, so its time goes to
            // theirRuns and the step returns ours alone.
            theirRuns.push_back(
                FfmpegSeconds(folder, ffmpegArguments + " -c:a pcm_s16le theirs.avi"));
            // Neither program then meets a file of its own from the round before.
            RemoveFile(folder / "theirs.avi");
            RemoveFile(outputPath);
            return SecondsFor([&] { EXPECT_EQ(Make(0, frames), RenderResult::Done); });
        });
        std::ranges::sort(theirRuns);
        const double theirs = theirRuns[runs / 2];

        const MediaFile written = OpenMediaFile(outputPath, "avi");
        EXPECT_EQ(FrameCount(written), frames);
        // 44100 samples a second at 25 frames a second are 1764 for one frame, 529200 in all.
        EXPECT_EQ(SampleCount(written), frames * 1764);
        EXPECT_TRUE(spy.boxes.empty());
        Report(job + ": ours", ours, "s");
        Report(job + ": ffmpeg's", theirs, "s");
        Report(job + ": time over ffmpeg's", ours / theirs, "x", AtMost(mostRatio));
        Report(job + ": peak memory", PeakMegabytes(), "MB");
    }
};

} // namespace

TEST_F(Render, Cut) {
    Compare("cut", "-i a.avi -c:v copy", 0.5);
}

TEST_F(Render, Blend) {
    // The level graph at 50 is the counterpart of all_opacity=0.5 in ffmpeg's blend.
    AddPattern("smptebars", "b.avi", 1).levelGraph = CreateGraph(unboundedLength, 50);
    Compare("blend",
            Format("-i a.avi -i b.avi -filter_complex blend=all_opacity=0.5 %s", uncompressed), 1);
}

TEST_F(Render, Scale) {
    SetOutputSize(320, 240);
    Compare("scale", Format("-i a.avi -vf scale=320:240:flags=neighbor %s", uncompressed), 1);
}

TEST_F(Render, EightBits) {
    set.bitDepth = 8;
    // The clip is read twice: a reduced copy yields the palette, and the full picture is then
    // mapped to it.
    Compare("8 bits",
            "-i a.avi -i a.avi -filter_complex "
            "'[0:v]scale=128:96:flags=neighbor,palettegen[p];[1:v][p]paletteuse=dither=none' "
            "-c:v rawvideo",
            0.5);
}

TEST_F(Render, Video1) {
    set.bitDepth = 16;
    set.compressor = {.fccHandler = FourCC("MSVC"), .quality = 7500, .keyFrameRate = 4};
    Compare("Video 1", "-i a.avi -c:v msvideo1", 0.5);
}
