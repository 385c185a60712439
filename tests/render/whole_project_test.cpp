// One composition that uses everything, against pictures and sound that are worked out here.
#include "common/riff.h"
#include "core/playback.h"
#include "render/play_list.h"
#include "tests/render/support/play_lists.h"
#include "tests/support/ffmpeg.h"

#include <set>

namespace {

// 40 pixels take 120 bytes at 24 bits, a multiple of 4, so rows need no padding and pixel i begins
// at byte 3 * i.
constexpr int width = 40, height = 30;
constexpr int frameCount = 25;
// 44,100 pairs a second over 25 frames a second.
constexpr int pairsPerFrame = 1764;

// In the byte order of a 24-bit pixel. The comparison lets a std::set hold colours.
struct Color {
    int blue, green, red;
    auto operator<=>(const Color&) const = default;
};

// Frame 34 gives green 8 and red 16. The channels are multiples of 8, so 5 bits hold them without
// loss.
Color OfClip(int frame, int mark) {
    return {8 * mark, 8 * (frame / 32), 8 * (frame % 32)};
}

// The share counts in 256ths and the division truncates: 0 and 240 at a share of 51 give 12240 /
// 256 = 47.
Color Mixed(Color a, Color b, int shareOfB) {
    const auto mix = [=](int x, int y) { return (x * (256 - shareOfB) + y * shareOfB) / 256; };
    return {mix(a.blue, b.blue), mix(a.green, b.green), mix(a.red, b.red)};
}

Color Inverse(Color color) {
    return {255 - color.blue, 255 - color.green, 255 - color.red};
}

// Four bands from the bottom up, of which the wipe takes one more with each frame.
int WipeGrey(int rowFromBottom) {
    // The bands are grey 25, 76, 127 and 178. The shares of the four steps are 51, 102, 153 and
    // 204, so one more band lies below the share at each step.
    return rowFromBottom * 4 / height * 51 + 25;
}

// Frames:  0    4       8         12    16              20          24
//          A    B fast  dissolve  wipe  nested effects  B over A    background
Color ExpectedColor(int frame, int rowFromBottom) {
    // Frame n shows frame n of file A and frame n + 10 of file B, as the constructor places them.
    // The exception is frames 4 to 7, where double speed also doubles the in point of 3 and gives
    // frames 6, 8, 10 and 12. In frames 20 to 23 B's share falls from full through 191 and 127 to
    // 63.
    const int step = frame % 4;
    const int share = (step + 1) * 256 / 5;
    const Color a = OfClip(frame, 4), b = OfClip(frame + 10, 30);
    switch (frame / 4) {
    case 0: return a;
    case 1: return OfClip(2 * (3 + step), 30);
    case 2: return Mixed(a, b, share);
    case 3: return WipeGrey(rowFromBottom) < share ? b : a;
    case 4: return Inverse(Mixed(a, Inverse(b), share));
    case 5: return step == 0 ? b : Mixed(a, b, 255 * (256 - 64 * step) / 256);
    default: return {200, 100, 48};
    }
}

int Exactly(int channel) {
    return channel;
}

// The composition has few enough colours for each to have an entry of its own, which holds its
// 5-bit level v as v * 255 / 32, rounded.
int ThroughComputedPalette(int channel) {
    // For 240 the level is 30, and (30 * 255 + 16) / 32 gives 239.
    return ((channel >> 3) * 255 + 16) / 32;
}

struct WholeProject : RenderTest {
    // 20 frames of pairs at 4 bytes each. The item skips the first 2 and plays the other 18.
    const Bytes music = Noise(4 * pairsPerFrame * 20, 1);  // 44,100 Hz, 16 bits, stereo
    // A quarter of the output's rate, so one byte lasts for four pairs.
    const Bytes speech = Noise(pairsPerFrame / 4 * 10, 2); // 11,025 Hz, 8 bits, mono

    WholeProject() {
        SetOutputSize(width, height);
        SetOutputSound(44100, 16, 2);
        output.backgroundColor = RGB(48, 100, 200);
        const std::string fileA = MakeClip(
            folder / "a", {.frames = 40, .size = {width, height}, .mark = 4, .paddingSize = 4096});
        // Of another size and depth than the output, so its frames have to be scaled and
        // converted. They are of one colour, which scaling leaves alone.
        const std::string fileB =
            MakeClip(folder / "b", {.frames = 40, .size = {8, 6}, .bitCount = 16, .mark = 30});
        const auto a = [&](int start) { return &AddFile(fileA, {0, start, 4, start}); };
        const auto b = [&](int start) { return &AddFile(fileB, {1, start, 4, start + 10}); };
        const std::string dissolve = ProgramFile("dissolve.tra");

        a(0);
        // The rate is doubled after placing; the item still covers 4 frames of the composition.
        AddFile(fileB, {0, 4, 4, 3}).rate *= 2;
        AddPlugin(dissolve, 1, {2, 8, 4}, a(8), b(8));
        AddPlugin(MakeWipePicture(), 1, {2, 12, 4}, a(12), b(12));
        // Three levels of nesting: B is inverted, A dissolves into that, and the outer probe
        // inverts the result. ExpectedColor nests its calls in the same way.
        Item& inverse = AddProbe(PROBE_INVERT, {2, 16, 4}, b(16));
        AddProbe(PROBE_INVERT, {4, 16, 4}, &AddPlugin(dissolve, 1, {3, 16, 4}, a(16), &inverse));
        a(20);
        // The graph runs in the clip's own time, so its ramp begins at frame 30, the in point of
        // this item. B is opaque there and would be gone at 34, where the item ends.
        b(20)->levelGraph = {{0, 0}, {FramesToMs(30), 0}, {FramesToMs(34), 100}};

        // A level of 75 halves the samples, which is why ExpectSound divides the music by 2.
        AddSound(MakeWaveFormat(44100, 16, 2), music, {0, 0, 18, 2}).levelGraph =
            CreateGraph(unboundedLength, 75);
        // Overlaps the music in frames 12 to 17, is alone in 18 to 21, and leaves the last three
        // frames silent.
        AddSound(MakeWaveFormat(11025, 8, 1), speech, {1, 12, 10});
    }

    std::string MakeWipePicture() {
        std::string path = folder / "bands";
        const VideoFormat format{MakeBitmapHeader(4, height, 24)};
        Bytes pixels;
        // Rows are stored from the bottom up, so y counts as rowFromBottom does. Four pixels of 3
        // bytes fill 12 bytes, again without padding.
        for (int y = 0; y < height; ++y)
            pixels.insert(pixels.end(), 12, uint8_t(WipeGrey(y)));
        const MediaFile file =
            CreateMediaFile(path, "bmp", Overwrite::Silently, 1, &format, &set.compressor, nullptr);
        EXPECT_TRUE(FILE_WriteNextVideoFrame(file.module, file.handle, pixels.data(), &format));
        return path;
    }

    std::string MakePaletteOfExpectedColors() {
        std::set<Color> colors;
        // Runs over each row of each frame; the set drops repeated colours.
        for (int i = 0; i < frameCount * height; ++i)
            colors.insert(ExpectedColor(i / height, i % height));
        // Version 0x300 and the number of entries, both with the low byte first. A frame has at
        // most two colours, so 25 frames stay far below 256 and the high byte can be 0.
        Bytes data{0, 3, BYTE(colors.size()), 0}, file;
        for (const Color& color : colors)
            Append(data, Bytes{BYTE(color.red), BYTE(color.green), BYTE(color.blue), 0});
        {
            // The block ends the RIFF form before the bytes are stored.
            const OpenChunk form(file, FourCC("RIFF"), FourCC("PAL "));
            AppendChunk(file, FourCC("data"), data);
        }
        Store(folder / "exact.pal", file);
        return folder / "exact.pal";
    }

    // Top-down blue, green and red, each channel as `seen` makes it. Only the bits of the mask
    // count.
    void ExpectPictures(const Bytes& video, int frames, int mask, int (*seen)(int) = Exactly) {
        // Also keeps the indexing below within the data, and makes an empty result fail.
        ASSERT_EQ(video.size(), size_t(frames) * width * height * 3);
        for (int i = 0; i < frames * width * height; ++i) {
            // The data runs from the top down while the expected rows count from the bottom: pixel
            // 1240 is in frame 1, second row from the top, which is row 28.
            const int frame = i / (width * height), row = height - 1 - i / width % height;
            const Color color = ExpectedColor(frame, row);
            ASSERT_EQ(
                (std::array{video[3 * i] & mask, video[3 * i + 1] & mask, video[3 * i + 2] & mask}),
                (std::array{seen(color.blue) & mask, seen(color.green) & mask,
                            seen(color.red) & mask}))
                << "frame " << frame << ", row " << row;
        }
    }

    void ExpectSound(const Bytes& sound, int frames) {
        ASSERT_EQ(sound.size(), size_t(frames) * pairsPerFrame * 4);
        const auto word = [](const Bytes& bytes, int i) {
            return int16_t(bytes[2 * i] | bytes[2 * i + 1] << 8);
        };
        for (int i = 0; i < frames * pairsPerFrame * 2; ++i) {
            const int pair = i / 2, frame = pair / pairsPerFrame;
            // The offset is the in point of 2 frames, times 2 channels, times the pairs of a
            // frame.
            int sum = frame < 18 ? word(music, i + 2 * 2 * pairsPerFrame) / 2 : 0;
            // The mono byte goes to both channels. A byte of 255 alone gives 128 * 256 = 32768,
            // which the clamp below brings to 32767.
            if (frame >= 12 && frame < 22)
                sum += (speech[(pair - 12 * pairsPerFrame) / 4] - 127) * 256;
            ASSERT_EQ(word(sound, i), std::clamp(sum, -32768, 32767)) << "pair " << pair;
        }
    }

    void ExpectFfmpegReads(int frames, int mask, int (*seen)(int) = Exactly) {
        const std::string input = "-i " + FileNameOf(outputPath);
        ExpectPictures(FfmpegOutput(folder, input + " -f rawvideo -pix_fmt bgr24"), frames, mask,
                       seen);
        ExpectSound(FfmpegOutput(folder, input + " -f s16le"), frames);
    }
};

} // namespace

TEST_F(WholeProject, FfmpegReadsTheExpectedPicturesAndSoundAtEveryDepth) {
    set.paletteFileName = MakePaletteOfExpectedColors();
    for (const int depth : {32, 24, 16, 8, depthWithPaletteFile}) {
        SCOPED_TRACE(depth);
        set.bitDepth = depth;
        outputPath = folder / ("out" + std::to_string(depth));
        ASSERT_EQ(Make(0, frameCount), RenderResult::Done);
        // A palette computed by the engine shifts the levels. The other depths must match exactly,
        // at 16 bits in the upper five bits of a channel.
        if (depth == 8)
            ExpectFfmpegReads(frameCount, 0xFF, ThroughComputedPalette);
        else
            ExpectFfmpegReads(frameCount, depth == 16 ? 0xF8 : 0xFF);
    }
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(WholeProject, FfmpegReadsTheShorterFileThatEscapeLeaves) {
    output.showPreview = true;
    // The count comes from the preview upcalls, so showPreview must be on. The frame being shown
    // when Esc is pressed is still written: frames 0 to 13 remain.
    upcalls.escapeAtPreview = 14;
    ASSERT_EQ(Make(0, frameCount), RenderResult::Stopped);
    ExpectFfmpegReads(14, 0xFF);
}

TEST_F(WholeProject, ThePlayListShowsTheSameAndASecondBuildRendersNothing) {
    for (const bool withSound : {false, true}) {
        set.hasAudio = withSound;
        // Without sound, frames 0 to 3 play straight from file A, which leaves 21 to render. With
        // sound all 25 are rendered anew. The second build finds everything in the cache.
        for (const int framesToRender : {withSound ? frameCount : frameCount - 4, 0}) {
            render.thumbnailFramesDone = 0;
            Bytes video, sound;
            for (const auto& [source, frame] : FramesOfPlayList(0, frameCount)) {
                Append(video, RawVideo(ReadFrame(source->file[0], frame, {width, height}).value()));
                if (withSound)
                    Append(
                        sound,
                        ReadSound(source->file[0], frame * pairsPerFrame, pairsPerFrame).value());
            }
            EXPECT_EQ(int(render.thumbnailFramesDone), framesToRender);
            ExpectPictures(video, frameCount, 0xFF);
            ExpectSound(sound, withSound ? frameCount : 0);
        }
    }
}

TEST_F(WholeProject, ThePlayListPlaysToItsEndInRealTime) {
    const Owned<HWND, DestroyWindow> window(CreateWindowA(
        "static", "", WS_POPUP, 0, 0, width, height, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(BuildPlayList(playback.playModule, playback.playHandle, 0, FramesToMs(frameCount)));
    playback.playing = true;
    // Covers an early return from a failed assertion. Declared after the window, so playing stops
    // before the window is destroyed.
    const OnExit stop(StopPlaying);
    ASSERT_TRUE(FILE_QueuePlaying(playback.playModule, window.get()));
    ASSERT_TRUE(FILE_StartPlaying(playback.playModule));
    int furthest = -1;
    // The position turns negative at the end of the list, so the furthest one is kept to show that
    // playing did advance.
    EXPECT_TRUE(WaitUntil([&] {
        const int position = FILE_Position(playback.playModule, 0);
        furthest = std::max(furthest, position);
        return position < 0;
    }));
    EXPECT_GT(furthest, 0);
    EXPECT_TRUE(spy.boxes.empty());
    StopPlaying();
    EXPECT_FALSE(playback.playing || playback.playHandle);
}
