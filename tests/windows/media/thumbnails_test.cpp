#include "common/modules.h"
#include "core/user_abort.h"
#include "render/final_render.h"
#include "tests/support/faults.h"
#include "tests/windows/editor_test.h"
#include "windows/thumbnails.h"

namespace {

// The final set has 20 frames a second and the thumbnail set 10, and their sound differs too.
struct ThumbnailTest : EditorTest {
    // One second of 20 frames. At 10 a second the thumbnail gets 10, so its frame n shows the
    // clip's frame 2 * n.
    const ClipRecipe recipe{.frames = 20, .rate = 20, .sound = MakeWaveFormat(44100, 16, 1)};

    ThumbnailTest() {
        output.sets[FINAL_SETTINGS].fps = 20;
        OutputSet& set = output.sets[THUMBNAIL_SETTINGS];
        set.fps = 10;
        set.width = 8;
        set.height = 6;
        set.autoGainOn = false;
        set.audioFormat = MakeOutputAudioFormat(22050, 16, 2);
    }

    static void ExpectEveryOtherFrame(const MediaFile& file) {
        // 22050 samples a second over 10 frames.
        constexpr int samplesPerFrame = 2205;
        ASSERT_EQ(FrameCount(file), 10);
        EXPECT_EQ(DecodedFormat(file).header.biWidth, 8);
        for (int frame : {0, 3, 9}) {
            EXPECT_EQ(ClipFrameAt(file, frame), 2 * frame);
            // A quarter into the frame stays clear of its edges, where resampling could mix in the
            // neighbouring frame's sound.
            const auto sound = ReadSound(file, frame * samplesPerFrame + samplesPerFrame / 4, 1);
            ASSERT_TRUE(sound);
            // Joins the two bytes of the first channel's sample, low byte first.
            EXPECT_NEAR(int16_t((*sound)[0] | (*sound)[1] << 8), ClipSample(2 * frame), 4);
        }
    }

    static void ExpectNothingLeftBehind() {
        EXPECT_FALSE(FindWindowA(nullptr, "Create Thumbnails"));
        EXPECT_FALSE(userAbort);
        EXPECT_TRUE(render.thumbnailsIdle);
        // The progress dialog disables its owner while it is up.
        EXPECT_TRUE(IsWindowEnabled(app.mainWindow));
    }
};

TEST_F(ThumbnailTest, HoldsTheWholeClipWithItsSoundAndStandsInForIt) {
    Item& item = AddClip("clip", recipe);
    Place(item);
    // The trimmed start must not shorten the thumbnail, nor may the job change it.
    item.inPoint = 500;
    // A copy, to show that the job leaves no items of its own in the source.
    const ItemList itemsBefore = item.source->items;

    MakeAllThumbnails();
    ASSERT_TRUE(spy.boxes.empty()) << spy.boxes[0].text;
    ASSERT_TRUE(item.source->fileOpen[THUMBNAIL_SETTINGS]);
    ExpectEveryOtherFrame(item.source->file[THUMBNAIL_SETTINGS]);
    EXPECT_EQ(item.inPoint, 500);
    EXPECT_EQ(item.source->items, itemsBefore);
    EXPECT_EQ(ActiveSet().width, 16);
    ExpectNothingLeftBehind();

    // The film is now made from the thumbnails, and must show the same frames and sound as they
    // do. The name goes in without an extension and comes back as the path to open.
    output.settingsIndex = THUMBNAIL_SETTINGS;
    std::string name = folder / "draft";
    ASSERT_EQ(MakeFinalFile(ActiveRenderRequest(0, 1000), name), RenderResult::Done);
    ExpectEveryOtherFrame(OpenMediaFile(name, "AVI"));
}

TEST_F(ThumbnailTest, AFilmIsAsLoudFromAThumbnailAsFromItsFile) {
    constexpr int frame = 4;
    const auto sampleOf = [](const MediaFile& file) {
        const Bytes sound = ReadSound(file, frame * 2205 + 500, 1).value();
        return int16_t(sound[0] | sound[1] << 8);
    };
    const auto sampleOfFilm = [&](SettingsIndex variant) {
        // Both guards undo their change on leaving: the active set goes back, and the film is
        // removed after it has been read, so the next one can use the same name.
        const Override active(output.settingsIndex, variant);
        std::string name = folder / "film";
        EXPECT_EQ(MakeFinalFile(ActiveRenderRequest(0, 1000), name), RenderResult::Done);
        const OnExit remove([&] { RemoveFile(name); });
        return sampleOf(OpenMediaFile(name, "AVI"));
    };
    for (const int channels : {1, 2}) {
        for (OutputSet& set : output.sets) {
            set.audioFormat = MakeOutputAudioFormat(22050, 16, channels);
            // The thumbnail must hold the sound without this gain, as the first check shows. If it
            // were stored with it, a film made from the thumbnail would get the gain twice.
            set.masterGain = -5;
        }
        CloseProject();
        const Source& source = *Place(AddClip("clip", recipe)).source;
        MakeAllThumbnails();
        EXPECT_EQ(sampleOf(source.file[THUMBNAIL_SETTINGS]), ClipSample(2 * frame)) << channels;
        EXPECT_EQ(sampleOfFilm(THUMBNAIL_SETTINGS), sampleOfFilm(FINAL_SETTINGS)) << channels;
    }
}

TEST_F(ThumbnailTest, AStillAndASoundFileGetTheirsAndTheJobGoesOn) {
    const Source& still = *AddClip("still", {.frames = 1}).source;
    AddFileToLibrary("WAV", MakeWave(folder / "tone"), "");
    const Source& clip = *AddClip("clip", recipe).source;
    // The job has to read the original files even while the thumbnail set is active, and must
    // leave that choice as it was.
    output.settingsIndex = THUMBNAIL_SETTINGS;

    MakeAllThumbnails();
    ASSERT_TRUE(spy.boxes.empty()) << spy.boxes[0].text;
    EXPECT_EQ(FrameCount(still.file[THUMBNAIL_SETTINGS]), 1);
    EXPECT_EQ(SampleCount(LibrarySources[1]->file[THUMBNAIL_SETTINGS]), 22050);
    ExpectEveryOtherFrame(clip.file[THUMBNAIL_SETTINGS]);
    EXPECT_EQ(output.settingsIndex, THUMBNAIL_SETTINGS);
}

// Presses Cancel, and waits until the job has seen it.
void PressCancel() {
    // The dialog is found by its title, so this works only while the job is showing it.
    PostMessageA(FindWindowA(nullptr, "Create Thumbnails"), WM_COMMAND, IDCANCEL, 0);
    WaitUntil(CheckUserAbort);
}

// These stand between the editor and the manager. The first presses Cancel with the job's
// fourteenth frame; the others once the first of several entries of 10 frames is done, as the
// second is given its name or as its palette is made from its first frame.
int WriteFrameOrCancel(HMODULE module, MediaHandle handle, const void* bits,
                       const VideoFormat* format) {
    // The frame is still passed on after the Cancel. It is the fourth of the second entry, whose
    // file therefore ends with four frames.
    if (render.thumbnailFramesDone == 13)
        PressCancel();
    // The import of this program is patched, so a call by name would come back here; the real
    // function is looked up in the library instead.
    return FindExport<decltype(FILE_WriteNextVideoFrame)>(
        GetModuleHandleA("MVFILE"), "FILE_WriteNextVideoFrame")(module, handle, bits, format);
}

bool cancelled = false;

bool CancelAfterTheFirstEntry() {
    // Until the tenth frame is done the flag is not touched. The first call after that sets it and
    // presses Cancel, and later calls do nothing, so Cancel is pressed once.
    if (render.thumbnailFramesDone != 10 || std::exchange(cancelled, true))
        return false;
    PressCancel();
    return true;
}

int NameOrCancel(const char* type, const char* folder, char* name) {
    CancelAfterTheFirstEntry();
    return FindExport<decltype(FILE_GetTempFileName)>(GetModuleHandleA("MVFILE"),
                                                      "FILE_GetTempFileName")(type, folder, name);
}

int ReadFrameOrCancel(HMODULE module, MediaHandle handle, int32_t width, int32_t height,
                      int32_t frame, int unused, void* destination, BITMAPINFOHEADER* wanted) {
    CancelAfterTheFirstEntry();
    return FindExport<decltype(FILE_ReadFrame)>(GetModuleHandleA("MVFILE"), "FILE_ReadFrame")(
        module, handle, width, height, frame, unused, destination, wanted);
}

TEST_F(ThumbnailTest, CancelKeepsWhatHasBeenRenderedAndStartsNoMore) {
    for (const char* name : {"first", "second", "third"})
        AddClip(name, {.frames = 25});
    const ImportPatch cancelling(app.appInstance, "FILE_WriteNextVideoFrame",
                                 reinterpret_cast<void*>(WriteFrameOrCancel));
    MakeAllThumbnails();
    EXPECT_EQ(FrameCount(LibrarySources[0]->file[THUMBNAIL_SETTINGS]), 10);
    EXPECT_EQ(FrameCount(LibrarySources[1]->file[THUMBNAIL_SETTINGS]), 4);
    // An entry that was not begun has no file at all, while the one cut short keeps its four
    // frames.
    EXPECT_FALSE(LibrarySources[2]->hasFile[THUMBNAIL_SETTINGS]);
    ExpectNothingLeftBehind();
}

// Each render begins afresh, and must not forget a Cancel that came before its first frame.
TEST_F(ThumbnailTest, CancelBeforeAnEntrysFirstFrameEndsTheJobWithoutIt) {
    // The names are asked for at any depth, but a palette is made just for 8 bits, so the second
    // moment needs that depth.
    const struct {
        const char* function;
        void* replacement;
        int bitDepth;
    } moments[] = {{"FILE_GetTempFileName", reinterpret_cast<void*>(NameOrCancel), 24},
                   {"FILE_ReadFrame", reinterpret_cast<void*>(ReadFrameOrCancel), 8}};
    for (const auto& [function, replacement, bitDepth] : moments) {
        SCOPED_TRACE(function);
        // Empties the library of the previous pass, so that the sources count from 0 again.
        CloseProject();
        for (const char* name : {"first", "second", "third"})
            AddClip(name, {.frames = 25});
        output.sets[THUMBNAIL_SETTINGS].bitDepth = bitDepth;
        cancelled = false;
        const ImportPatch cancelling(app.appInstance, function, replacement);
        MakeAllThumbnails();
        // Shows that the replacement was reached; otherwise the checks below would say nothing
        // about cancelling.
        EXPECT_TRUE(cancelled);
        EXPECT_EQ(FrameCount(LibrarySources[0]->file[THUMBNAIL_SETTINGS]), 10);
        EXPECT_FALSE(LibrarySources[1]->hasFile[THUMBNAIL_SETTINGS]);
        EXPECT_FALSE(LibrarySources[2]->hasFile[THUMBNAIL_SETTINGS]);
        EXPECT_TRUE(spy.boxes.empty());
        ExpectNothingLeftBehind();
    }
}

TEST_F(ThumbnailTest, AFailureEndsTheJob) {
    const Source& first = *AddClip("first").source;
    AddClip("second");
    // With neither picture nor sound to write, the render fails. One message for two clips shows
    // that the second was not tried.
    output.sets[THUMBNAIL_SETTINGS].hasVideo = output.sets[THUMBNAIL_SETTINGS].hasAudio = false;

    MakeAllThumbnails();
    EXPECT_EQ(spy.boxes.size(), 1u);
    EXPECT_FALSE(first.hasFile[THUMBNAIL_SETTINGS]);
    ExpectNothingLeftBehind();
}

} // namespace
