/*
 * Renders whole compositions to files and checks the result code, the message boxes and what can
 * be read back from the output. A test sets up items and the shared output settings, calls Make
 * with a first frame and an end frame that is not included, and may call it again with another
 * outputPath to show that nothing is left over from the run before. Failures are provoked with
 * truncated sources, full disks, closed files and the Escape key.
 */
#include "tests/render/support/composition.h"
#include "tests/support/faults.h"
#include "tests/support/ffmpeg.h"

namespace {

struct FinalRender : RenderTest {
    std::vector<int32_t> FramesWritten() {
        const MediaFile file = OpenMediaFile(outputPath, "avi");
        std::vector<int32_t> frames;
        for (int32_t frame = 0; frame < FrameCount(file); ++frame)
            frames.push_back(ClipFrameAt(file, frame));
        return frames;
    }

    // Takes the boxes shown so far, and gives the first line of each.
    std::vector<std::string> Told() {
        std::vector<std::string> lines;
        // The exchange empties the spy's list, so a later check sees just the boxes shown since
        // this one.
        for (const SeenBox& box : std::exchange(spy.boxes, {}))
            lines.push_back(box.text.substr(0, box.text.find('\n')));
        return lines;
    }
};

using Texts = std::vector<std::string>;
constexpr char cannotWrite[] = "Trouble opening or writing file:";

} // namespace

TEST_F(FinalRender, ASourceIsNeverOverwrittenUnderAnyOfItsNames) {
    const std::string source = AddClip({}, {}).source->path[0];
    const Bytes before = Contents(source);
    // Any question would be answered with yes, so the refusal cannot depend on the user declining
    // to overwrite.
    spy.answer = IDYES;
    // These reach the source's file without an extension, in another case, with an extension that
    // the output type replaces, and by a detour through a folder.
    for (const std::string name : {"clip1", "CLIP1.avi", "clip1.mov", "sub\\..\\clip1"}) {
        outputPath = folder / name;
        EXPECT_EQ(Make(0, 1), RenderResult::Failed) << name;
        EXPECT_EQ(Told(), Texts{"Cannot write to"});
    }
    EXPECT_EQ(Contents(source), before);
}

TEST_F(FinalRender, NumberedBitmapsNeverRunOverASourceSequence) {
    set.fileType = "BMP";
    outputPath = folder / "shot0010";
    ASSERT_EQ(Make(0, 3), RenderResult::Done);
    AddFile(outputPath, {});
    // The source sequence holds the numbers 10 to 12. Three frames from 8 reach 10 and are
    // refused, two stop at 9 and are not; 12 is the last number taken and 13 is free. The numbers
    // after shot9 have no leading zeros, so shot10 is not shot0010.
    for (const auto& [name, frames, refused] : {std::tuple{"shot0008", 3, true},
                                                {"shot0012", 1, true},
                                                {"shot0008", 2, false},
                                                {"shot0013", 2, false},
                                                {"shot9", 3, false}}) {
        outputPath = folder / name;
        EXPECT_EQ(Make(0, frames), refused ? RenderResult::Failed : RenderResult::Done) << name;
        // The flag serves as a count: one message when refused, an empty list otherwise.
        EXPECT_EQ(Told(), Texts(refused, "Cannot write to"));
    }
}

TEST_F(FinalRender, ASourceThatWasCutShortFailsTheRender) {
    Item& clip = AddClip({.sound = MakeWaveFormat(22050, 16, 1)}, {.length = 10});
    clip.outPoint = FramesToMs(12);
    SetOutputSound(22050, 16, 1);
    EXPECT_EQ(Make(0, 12), RenderResult::Done) << "beyond its end nothing is missing";

    const std::string source = clip.source->path[0];
    // The share flags let this handle open beside others that already hold the file.
    const Handle file(CreateFileA(source.c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(TruncateFile(file, FileSize(file) / 2));
    // The cut has to be noticed by the reading of pictures and by the reading of sound, so each is
    // rendered without the other.
    for (const bool soundAlone : {false, true}) {
        set.hasVideo = !soundAlone;
        set.hasAudio = soundAlone;
        set.fileType = soundAlone ? "WAV" : "AVI";
        outputPath = folder / "cut";
        EXPECT_EQ(Make(0, 10), RenderResult::Failed);
        ASSERT_EQ(spy.boxes.size(), 1u);
        EXPECT_EQ(std::exchange(spy.boxes, {})[0].text,
                  "Trouble opening or reading file:\n" + source);
    }
}

// Each is named once, whether it was met for its pictures, its sound or both.
TEST_F(FinalRender, TheFilesOfItemsMetWithoutOneAreNoted) {
    Item& clip = AddClip({.sound = MakeWaveFormat(22050, 16, 1)}, {.length = 10});
    Item& sound = AddSound(MakeWaveFormat(22050, 16, 1), Bytes(22050, 1), {.row = 1, .length = 10});
    AddClip({.mark = 1}, {.row = 2, .start = FramesToMs(20), .length = 5});
    SetOutputSound(22050, 16, 1);
    // With their files closed, the render meets both items without one. It still succeeds and
    // notes the paths, and the clip appears once although it has pictures and sound.
    for (Item* item : {&clip, &sound})
        CloseVariant(*item->source, FINAL_SETTINGS);
    ASSERT_EQ(Make(0, 10), RenderResult::Done);
    EXPECT_EQ(render.missingFiles, (Texts{clip.source->path[0], sound.source->path[0]}));
    outputPath = folder / "later";
    // Both items end at frame 10, so this range does not meet them, and the list must start afresh
    // with each render.
    ASSERT_EQ(Make(12, 25), RenderResult::Done);
    EXPECT_EQ(render.missingFiles, Texts{}) << "nothing is missing after them";
}

TEST_F(FinalRender, RefusalsSayWhyAndWriteNothing) {
    EXPECT_EQ(Make(3, 3), RenderResult::Failed);
    set.hasVideo = false;
    EXPECT_EQ(Make(0, 1), RenderResult::Failed);
    set.hasVideo = true;
    set.bitDepth = depthWithPaletteFile;
    set.paletteFileName = folder / "missing.pal";
    EXPECT_EQ(Make(0, 1), RenderResult::Failed);
    set.bitDepth = 24;
    set.fileType = "WAV";
    EXPECT_EQ(Make(0, 1), RenderResult::Failed);
    // Four refusals give six boxes: the missing palette and the unsuitable file type each show
    // their own reason and then the general message about writing.
    EXPECT_EQ(Told(), (Texts{"Nothing exists to make.", "The output has no audio or video.",
                             "Trouble opening or reading file:", cannotWrite,
                             "The specified final output settings", cannotWrite}));
    EXPECT_EQ(ListFiles(folder / "out*"), Texts{});
}

TEST_F(FinalRender, ADiskThatFillsUpFailsTheRenderEvenAtTheClose) {
    const HMODULE plugin = AddClip({}, {.length = 4}).source->file[0].module;
    // The fault is kept in an optional so that it can be lifted before the second render and set
    // again in the middle of it.
    std::optional<FullDisk> full(std::in_place, plugin, 1500);
    EXPECT_EQ(Make(0, 4), RenderResult::Failed);
    full.reset();

    // The disk fills up from the marker of frame 3, the last of the four, so the failure comes at
    // the very end of the render.
    upcalls.onMarker = [&](int32_t time) {
        if (time == FramesToMs(3))
            full.emplace(plugin, 0);
    };
    outputPath = folder / "unfinished";
    EXPECT_EQ(Make(0, 4), RenderResult::Failed);
    EXPECT_EQ(Told(), Texts(2, cannotWrite));
}

TEST_F(FinalRender, CopyingStartsAtAKeyFrameAndGoesOnWhileFramesFollow) {
    const ClipRecipe recipe{.frames = 20, .bitCount = 16, .codec = FourCC("MSVC")};
    // Frames can be copied without recompression when the output has the clip's own codec and
    // depth, so both are set to match.
    set.bitDepth = 16;
    set.compressor.fccHandler = recipe.codec;
    output.showPreview = true;
    const Item& clip = AddClip(recipe, {.length = 5, .inPoint = 2});
    AddFile(clip.source->path[0], {.start = 5, .length = 3, .inPoint = 15});
    ASSERT_EQ(Make(0, 8), RenderResult::Done);
    EXPECT_EQ(FramesWritten(), (std::vector{2, 3, 4, 5, 6, 15, 16, 17}));
    // A depth of 16 stands for a composed frame and 0 for a copied one. Frames 2 and 3 are
    // composed until copying can start at 4. The jump from 6 to 15 breaks the run, so 15 is
    // composed and copying resumes at 16.
    EXPECT_EQ(upcalls.previewedDepths, (std::vector{16, 16, 0, 0, 0, 16, 0, 0, 32}));
}

TEST_F(FinalRender, EscapeLeavesTheFramesThatWereFinished) {
    SetOutputSound(22050, 16, 1);
    Item& clip = AddClip({}, {.length = 10});
    AddProbe(PROBE_INVERT, {.row = 1, .length = 10}, &clip);
    OnProbeRender([](int32_t, EffectCallRecord& call) {
        call.flags |= VEFF_RENDER_OPAQUE;
        if (call.frame == 5)
            PressEscape();
    });
    EXPECT_EQ(Make(2, 10), RenderResult::Stopped);
    EXPECT_EQ(FramesWritten(), (std::vector{2, 3, 4}));
    // Sound is cut to the finished pictures: 22050 Hz at 25 frames a second is 882 samples for
    // each of three frames.
    EXPECT_EQ(SampleCount(OpenMediaFile(outputPath, "avi")), 3 * 882);

    outputPath = folder / "empty";
    // Escape now comes during the very first frame, which gives Failed instead of Stopped, without
    // any message.
    EXPECT_EQ(Make(5, 10), RenderResult::Failed);
    EXPECT_EQ(Told(), Texts{});
    EXPECT_FALSE(FileExists(outputPath)) << "a film without a frame is no film";
    outputPath = folder / "next";
    EXPECT_EQ(Make(6, 10), RenderResult::Done) << "the abort is forgotten";
}

TEST_F(FinalRender, SoundAloneGoesOutUnderTheMasterGain) {
    SetOutputSound(44100, 8, 2);
    set.hasVideo = false;
    set.fileType = "WAV";
    set.masterGain = 3;
    AddSound(MakeWaveFormat(11025, 8, 1), Bytes(441, 147), {});
    ASSERT_EQ(Make(0, 1), RenderResult::Done);
    // The input byte 147 is 20 above the silent level of 127 and comes out 39 above it, so a
    // master gain of 3 falls just short of doubling. One frame is 1764 samples for each of two
    // channels.
    EXPECT_EQ(ReadSound(OpenMediaFile(outputPath, "wav"), 0, 9999), Bytes(2 * 1764, 127 + 39));
}

// The plug-in inverts the stored bytes themselves, and the file keeps their size.
TEST_F(FinalRender, StoredFramesThatAPluginTakesGoOutAsItLeftThem) {
    AddProbe(PROBE_INVERT, {.row = 1, .length = 3}, &AddClip({}, {.length = 3, .inPoint = 2}));
    int storedFrames = 0;
    probe = [&](int32_t number, EffectMessage message, void* record) {
        if (message == VEFF_FORMATQUERY)
            static_cast<EffectFormatQuery*>(record)->answer = VEFF_FORMAT_ACCEPTED;
        auto& call = *static_cast<EffectCallRecord*>(record);
        // The message is tested before the format is read, because other messages may bring a
        // record of another type.
        if (message != VEFF_RENDER || call.format->biBitCount == 32)
            return AnswerAsUsual(number, message, record);
        ++storedFrames;
        const auto* from = reinterpret_cast<const uint8_t*>(call.sourceA);
        std::transform(from, from + call.sizeA, reinterpret_cast<uint8_t*>(call.destination),
                       [](uint8_t byte) { return uint8_t(~byte); });
        return 0;
    };
    ASSERT_EQ(Make(0, 3), RenderResult::Done);
    EXPECT_EQ(storedFrames, 3);
    Bytes expected;
    for (const int32_t frame : {2, 3, 4}) {
        const COLORREF color = ClipColor(frame);
        // A row of 16 pixels takes 48 bytes, a multiple of 4, so the stored rows have no padding
        // to invert or leave out.
        for (int i = 0; i < 16 * 12; ++i)
            Append(expected, Bytes{uint8_t(~GetBValue(color)), uint8_t(~GetGValue(color)),
                                   uint8_t(~GetRValue(color))});
    }
    EXPECT_EQ(FfmpegOutput(folder, "-i out.AVI -f rawvideo -pix_fmt bgr24"), expected);
}
