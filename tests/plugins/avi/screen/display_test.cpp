/*
 * Draws AVI pictures into a test window and compares the colour that arrives with the colour the
 * clip was made of. Pictures go there by two ways: as a frame in memory through FILE_DisplayImage,
 * and straight from an open file through FILE_DrawFrame. Both fill the same 64 by 48 rectangle of
 * the fixture's window, so either can be checked by the window's colour.
 */
#include "common/modules.h"
#include "tests/plugins/avi/avi_bytes.h"
#include "tests/plugins/avi/test_codec.h"
#include "tests/support/faults.h"
#include "tests/support/playing.h"

namespace {

int drawDibsOpened = 0;

// Fetches the function from the DLL's export table, which a patched import leaves as it was, so
// the call is counted and a real handle still comes back.
HDRAWDIB VFWAPI CountDrawDibOpen() {
    ++drawDibsOpened;
    return FindExport<HDRAWDIB VFWAPI()>(GetModuleHandleA("msvfw32"), "DrawDibOpen")();
}

struct AviDisplay : MediaTest {
    bool Display(Frame frame, const ClipRecipe& recipe) {
        const CompressorSettings settings = ClipSettings(recipe);
        return FILE_DisplayImage("avi", frame.pixels.data(), window, WindowDC(window), 0, 0, 64, 48,
                                 &frame.format, &settings, 1);
    }

    bool Draw(const MediaFile& file, int32_t frame) {
        return FILE_DrawFrame(file.module, file.handle, window, WindowDC(window), 0, 0, 64, 48,
                              frame);
    }

    static int HowCanDraw(const ClipRecipe& recipe) {
        VideoFormat format = ClipFormat(recipe);
        const CompressorSettings settings = ClipSettings(recipe);
        return FILE_HowCanDrawFrame("avi", &format, &settings);
    }

    TestWindow window;
};

} // namespace

TEST_F(AviDisplay, ACodecThatCannotDrawLeavesItToTheScreen) {
    // Each recipe has its own mark, which enters the expected colour, so a picture left over from
    // the recipe before cannot pass for the new one.
    const ClipRecipe recipes[] = {{.mark = 1},
                                  {.bitCount = 16, .mark = 2, .codec = FourCC("MSVC")},
                                  {.bitCount = 8, .mark = 3, .codec = FourCC("MSVC")},
                                  {.bitCount = 8, .mark = 4, .codec = FourCC("MRLE")}};
    for (const ClipRecipe& recipe : recipes) {
        EXPECT_EQ(HowCanDraw(recipe), VIDEO_OUT_SCREEN);
        EXPECT_TRUE(Display({ClipFormat(recipe), ClipPixels(recipe, 20)}, recipe));
        EXPECT_EQ(window.Color(), ClipColor(20, recipe.mark));

        const MediaFile file = OpenMediaFile(MakeClip(folder / "a", recipe), "avi");
        EXPECT_TRUE(Draw(file, 6));
        EXPECT_EQ(window.Color(), ClipColor(6, recipe.mark));
        // Frames count from 0 and this clip holds ten, so 10 is the first number past the end.
        EXPECT_FALSE(Draw(file, 10));

        EXPECT_TRUE(Display(*ReadFrame(file, 4, recipe.size, StoredFormat(file).header), recipe));
        EXPECT_EQ(window.Color(), ClipColor(4, recipe.mark));
    }
}

TEST_F(AviDisplay, OneDrawDibServesEveryDraw) {
    const ClipRecipe recipe;
    const MediaFile file = OpenMediaFile(MakeClip(folder / "a", recipe), "avi");
    drawDibsOpened = 0;
    const ImportPatch counting(file.module, "DrawDibOpen",
                               reinterpret_cast<void*>(CountDrawDibOpen));
    for (const int32_t frame : {2, 3, 4}) {
        EXPECT_TRUE(Draw(file, frame));
        EXPECT_TRUE(Display({ClipFormat(recipe), ClipPixels(recipe, 20 + frame)}, recipe));
        EXPECT_EQ(window.Color(), ClipColor(20 + frame));
    }
    // None is accepted too, as when a DrawDib was opened before the patch went in.
    EXPECT_LE(drawDibsOpened, 1);
}

TEST_F(AviDisplay, ACodecThatDrawsGetsCompressedFrames) {
    TestCodec codec;
    codec.draws = true;
    const ClipRecipe recipe{.bitCount = 32, .codec = testCodec};
    const MediaFile file = OpenMediaFile(MakeClip(folder / "a", recipe), "avi");
    EXPECT_EQ(HowCanDraw(recipe), VIDEO_OUT_BOTH);
    EXPECT_TRUE(Display({ClipFormat(recipe), ClipPixels(recipe, 20)}, recipe));
    EXPECT_TRUE(Draw(file, 5));
    // The red value is 8 times the frame number, so 20 * 8 is the picture from memory. Frame 5 is
    // not a key frame: drawing it alone first sends key frame 4, on which it builds.
    EXPECT_EQ(codec.drawn,
              (std::vector<DrawnChunk>{{20 * 8, 0}, {4 * 8, 0}, {5 * 8, ICDRAW_NOTKEYFRAME}}));
}
