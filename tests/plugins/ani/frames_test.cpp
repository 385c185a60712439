/*
 * Checks the pictures that leave the plug-in, whether exported to memory, drawn into a device
 * context or shown on the card's output. CardFrames supplies a 128 by 96 bitmap behind a memory
 * DC, so that drawn pixels can be read straight from `canvas`. Drawing with a window and a DC ends
 * there, while null for both goes to the card, where card.Shown() records it. Picture gives the
 * same bytes for the same seed, which lets results be compared with no stored images.
 */
#include "card_test.h"

#include "tests/support/mutation.h"

namespace {

BITMAPINFOHEADER YuvHeader(int32_t width, int32_t height) {
    return {sizeof(BITMAPINFOHEADER), width, height, 1, 16, FourCC("YU10"),
            DWORD(2 * width * height)};
}

struct CardFrames : CardTest {
    CardFrames() {
        const BITMAPINFO info{MakeBitmapHeader(128, 96, 24)};
        bitmap.reset(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &canvas, nullptr, 0));
        SelectObject(dc.get(), bitmap.get());
    }

    // From the top left of the canvas.
    Bytes Drawn(int row, size_t pixels) const {
        GdiFlush();
        const auto* start = static_cast<uint8_t*>(canvas) + (95 - row) * 128 * 3;
        return Bytes(start, start + 3 * pixels);
    }

    // Keep `bitmap` before `dc`: members are destroyed in reverse, and GDI does not delete a
    // bitmap that is still selected into a DC.
    GdiObject<HBITMAP> bitmap;
    MemoryDC dc{CreateCompatibleDC(nullptr)};
    void* canvas = nullptr;
};

} // namespace

TEST_F(CardFrames, TheSmallestSufficientLevelIsExported) {
    const MediaFile file = Make("0:\\Take", 2);
    const struct {
        SIZE need;
        // A level must cover both sides. The 48 wide one is 36 high, so a need of 48 by 37 moves
        // on to 64; beyond the full size, 128 is the most there is.
        int width;
    } cases[] = {{{1, 1}, 16}, {{48, 36}, 48}, {{48, 37}, 64}, {{97, 1}, 128}, {{999, 999}, 128}};
    for (const auto& [need, width] : cases) {
        for (const BITMAPINFOHEADER& wanted : {MakeBitmapHeader(1, 1, 32), YuvHeader(1, 1)}) {
            const auto frame = ReadFrame(file, 1, need, wanted);
            ASSERT_TRUE(frame);
            // The height is three quarters of the width: 48 * 48 * 3 / 4 is 1728 pixels, 3456
            // bytes as YUV and 5184 as RGB. The RGB request names 32 bits but is answered with 24.
            EXPECT_EQ(frame->format.header.biWidth, width);
            EXPECT_EQ(frame->pixels.size(),
                      width * width * 3u / 4 * (wanted.biCompression ? 2 : 3));
        }
    }
    for (const int32_t frame : {-1, 2}) {
        EXPECT_FALSE(ReadFrame(file, frame, {1, 1}));
        EXPECT_FALSE(FILE_DrawFrame(file.module, file.handle, nullptr, nullptr, 0, 0, 1, 1, frame));
    }
    EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(CardFrames, AnExportThatFailsOrWouldNotFitIsRefused) {
    const VideoFormat tiny{MakeBitmapHeader(2, 2, 24)};
    const CompressorSettings settings = Defaults();
    const MediaFile file = Make("0:\\Take", 1);
    std::string name = "0:\\Tiny";
    const MediaFile output =
        CreateMediaFile(name, "ani", Overwrite::Silently, 1, &tiny, &settings, nullptr);
    // Shows that this file can be read, so that the refusal after FailingCall is set comes from
    // the seek.
    EXPECT_TRUE(Pixels(file, 0) == Picture(0));
    EXPECT_FALSE(ReadFrame(output, 0, {100, 1}));

    card.Set("FailingCall", "DdrSeekToFrame");
    EXPECT_FALSE(ReadFrame(file, 0, {1, 1}));
    EXPECT_EQ(TakeBoxes(), Texts{"The card failed in DdrSeekToFrame."});
}

TEST_F(CardFrames, YuvComesBackAsItWasWritten) {
    const VideoFormat yuv{YuvHeader(128, 96)};
    Bytes pixels = Noise(yuv.header.biSizeImage, 3);
    MediaFile file = Create("0:\\Take", 1);
    EXPECT_TRUE(FILE_WriteNextVideoFrame(file.module, file.handle, pixels.data(), &yuv));
    EXPECT_TRUE(file.Close());
    // The card's form of a picture is flipped and inverted, as the next test shows, so the
    // caller's buffer must be the same after writing as before.
    EXPECT_TRUE(pixels == Noise(pixels.size(), 3));
    EXPECT_TRUE(ReadFrame(OpenMediaFile("0:\\Take", "ani"), 0, {128, 96}, yuv.header)->pixels ==
                pixels);
}

TEST_F(CardFrames, AStillReachesTheCardFlippedAndInvertedButForItsMiddleRow) {
    VideoFormat yuv{YuvHeader(2, 3)};
    const CompressorSettings settings = Defaults();
    const Bytes pixels{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    EXPECT_TRUE(
        FILE_DisplayImage("ani", pixels.data(), nullptr, nullptr, 0, 0, 2, 3, &yuv, &settings, 1));
    EXPECT_EQ(card.Shown(), (std::vector<CardFrame>{{"MAV_TMP.STL", 0}}));
    EXPECT_EQ(card.Config().qFactor, 27);
    const Bytes stored = Contents(card.storage / "MAV_TMP.STL");
    // Rows are 4 bytes long. The last, 8 to 11, comes first as 255 - 8 = 247 and so on; the first
    // goes last in the same way; the middle one, 4 to 7, stays as it is.
    EXPECT_EQ(Bytes(stored.begin() + 16, stored.begin() + 28),
              (Bytes{247, 246, 245, 244, 4, 5, 6, 7, 255, 254, 253, 252}));

    Store(card.storage / "Drive0\\ROOT\\Logo.STL", stored);
    const MediaFile still = OpenMediaFile("0:\\Logo", "stl");
    EXPECT_TRUE(ReadFrame(still, 0, {1, 1}));
    EXPECT_FALSE(FILE_FormatSame(still.module, still.handle, 0, &format, &settings));
}

TEST_F(CardFrames, YuvIsDrawnInItsColorsWithoutReadingPastItsEnd) {
    VideoFormat yuv{YuvHeader(4, 1)};
    const CompressorSettings settings = Defaults();
    const Bytes words{0, 100, 138, 200, 108, 50, 125, 250};
    // Exactly as long as the eight bytes of the picture, so the last pixel has no neighbour to its
    // right to borrow from.
    const GuardedBuffer pixels(words.size());
    std::ranges::copy(words, pixels.Data());
    EXPECT_TRUE(FILE_DisplayImage("ani", pixels.Data(), GetDesktopWindow(), dc.get(), 0, 0, 4, 1,
                                  &yuv, &settings, 1));
    // E, O of the four pixels: 10, -20; 5, -10; -3, -20; 3, -20.
    EXPECT_EQ(Drawn(0, 4), (Bytes{119, 116, 60, 209, 208, 180, 44, 71, 10, 255, 255, 210}));
    // The caller learns what was drawn.
    const BITMAPINFOHEADER& drawn = yuv.header;
    EXPECT_EQ(std::tuple(drawn.biCompression, drawn.biBitCount, drawn.biSizeImage),
              std::tuple(DWORD(BI_RGB), WORD(24), DWORD(12)));
}

TEST_F(CardFrames, AFrameIsDrawnInAWindowOrShownOnTheCardOutput) {
    const MediaFile file = Make("0:\\Take", 3);
    EXPECT_TRUE(
        FILE_DrawFrame(file.module, file.handle, GetDesktopWindow(), dc.get(), 0, 0, 128, 96, 1));
    const Bytes picture = Picture(1);
    // Row 95 is the bottom of the canvas and therefore the first 384 bytes of the picture.
    EXPECT_EQ(Drawn(95, 128), Bytes(picture.begin(), picture.begin() + 128 * 3));
    EXPECT_TRUE(FILE_DrawFrame(file.module, file.handle, nullptr, nullptr, 0, 0, 0, 0, 2));
    EXPECT_EQ(card.Shown(), (std::vector<CardFrame>{{"0:\\ROOT\\Take.PVD", 2}}));
}
