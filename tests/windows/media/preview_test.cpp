/*
 * Checks the preview by the colour of one pixel in its window, and the item floater by its full
 * text. PreviewTest opens the window over the editor set up by EditorTest, and ShownAt draws a
 * moment and reads the pixel at once. Clips have 10 frames of 40 ms, so the times in the tests
 * pick known frames.
 */
#include "common/geometry.h"
#include "common/text.h"
#include "tests/windows/editor_test.h"
#include "windows/floater.h"
#include "windows/preview.h"

namespace {

struct PreviewTest : EditorTest {
    PreviewTest() {
        // The window takes its place from this rectangle, so it is set before the window is made.
        app.previewRect = RectAt(200, 200, 160, 140);
        CreatePreviewWindow(app.mainWindow);
        Pump();
    }

    static COLORREF ShownAt(int32_t time) {
        PreviewAtTime(time);
        return GetPixel(WindowDC(app.previewWindow), 70, 50);
    }
};

TEST_F(PreviewTest, ShowsALoneClipOverlappingClipsAndTheBackgroundAtEveryDepth) {
    Place(AddClip("under", {.mark = 1}), 400);
    Place(AddClip("over", {.mark = 2}), 600, 1);
    output.backgroundColor = RGB(0, 128, 0);
    for (int32_t depth : {32, 24, 16, 8, depthWithPaletteFile}) {
        ActiveSet().bitDepth = depth;
        // 16-bit colour keeps just five bits of red and blue, so the lower three are left out of
        // the comparison at every depth.
        const auto topBits = [](COLORREF color) { return color & RGB(0xF8, 0xF8, 0xF8); };
        // 520 is 120 ms into the lower clip, its frame 3. At 680 both clips run and the one on the
        // higher row shows, 80 ms in, with frame 2.
        EXPECT_EQ(topBits(ShownAt(520)), ClipColor(3, 1)) << depth;
        EXPECT_EQ(topBits(ShownAt(680)), ClipColor(2, 2)) << depth;
        EXPECT_EQ(topBits(ShownAt(0)), output.backgroundColor) << depth;
    }
}

TEST_F(PreviewTest, AFadedClipIsBlendedAndWithNoVideoOutputNothingIsDrawn) {
    Item& clip = Place(AddClip("clip", {.mark = 20}));
    clip.levelGraph = CreateGraph(clip.sourceLength, 50);
    EXPECT_NEAR(GetBValue(ShownAt(0)), 80, 2);

    output.videoOut = VIDEO_OUT_NONE;
    // 5000 is past the clip's end, so drawing would replace the pixel with the background; the old
    // value shows that nothing was drawn.
    EXPECT_NEAR(GetBValue(ShownAt(5000)), 80, 2);
}

TEST_F(PreviewTest, KeepsItsPlaceWhileItIsClosed) {
    MoveWindow(app.previewWindow, 30, 40, 200, 180, FALSE);
    SendMessageA(app.previewWindow, WM_CLOSE, 0, 0);
    ASSERT_FALSE(app.previewWindow);
    // With the window closed, a preview must pass without harm.
    PreviewAtTime(0);
    CreatePreviewWindow(app.mainWindow);
    const RECT expected = RectAt(30, 40, 200, 180);
    const RECT actual = ScreenRect(app.previewWindow);
    EXPECT_TRUE(EqualRect(&actual, &expected));
}

using FloaterTest = EditorTest;

TEST_F(FloaterTest, ListsTheFactsOfTheCurrentItem) {
    const Item& entry = AddClip("clip", {.sound = MakeWaveFormat(22050, 16, 2)});
    Item& clip = Place(entry, 2000, 1);
    // The percent sign would show if the notes were ever used as a format string.
    clip.notes = "100%s";
    clip.rate = 50;
    view = {.currentItem = &clip, .videoInSmpte = false};
    // The rectangle is 200 high but starts 20 above the screen, and the floater comes out 180
    // high.
    app.floaterRect = {10, -20, 210, 180};
    OpenItemFloater(app.mainWindow);

    EXPECT_EQ(WindowText(GetWindow(app.floaterWindow, GW_CHILD)),
              "clip.AVI\r\nInstance 3 of 3 \r\n\r\nPosition 50 Frames\r\nIn Point 0 Frames\r\n"
              "Out Point 10 Frames\r\nLength 10 Frames\r\nTotal File Length 10 Frames\r\n"
              "On Row 2\r\n\r\n" +
                  folder / "clip.AVI\r\nVideo Clip\r\nAttached to an Audio Clip\r\n"
                           "0 Parent Effects\\Transitions\r\n\r\n--- Video ---\r\n"
                           "Orig Frame Rate 25.000000\r\nNew Frame Rate 50.000000\r\n"
                           "Size 16 X 12\r\nBit Depth 24\r\n" +
                  FieldText(entry.source->streamInfo[0].compressorName) +
                  "\r\n\r\n--- Audio ---\r\n22050 16Bit Stereo\r\n\r\n----- Notes ----\r\n100%s");
    EXPECT_EQ(Height(ScreenRect(app.floaterWindow)), 180);

    // The clip has no thumbnail file, and with that set active the text has to say so.
    output.settingsIndex = THUMBNAIL_SETTINGS;
    EXPECT_NE(BuildItemInfoText(&clip).find("Source file NOT present"), std::string::npos);
}

} // namespace
