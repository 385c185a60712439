/*
 * Drives the bmp plugin through its FILE_ calls and the MediaFile helpers, on files that are put
 * together byte by byte, made by ffmpeg or damaged. The fixture opens and creates files in the
 * test's folder, and its settings go into Create before some tests change them or have them filled
 * in. Picture stores coordinates and a mark in its pixels, so that a few bytes tell which file,
 * row and column a frame came from, and which way up it is.
 */
#include "tests/support/faults.h"
#include "tests/support/ffmpeg.h"
#include "tests/support/media.h"
#include "tests/support/mutation.h"

namespace {

// A 24-bit file whose pixel in column x of the y-th stored row is (x, y, mark).
Bytes Picture(int width, int height, uint8_t mark = 0) {
    // The header is made for the positive height and gets the signed one afterwards. A negative
    // height marks rows stored from the top down.
    BITMAPINFOHEADER header = MakeBitmapHeader(width, std::abs(height), 24);
    header.biHeight = height;
    Bytes bytes;
    // The pixels start at 54, behind the 14 bytes of the file header and the 40 of the info
    // header. bfSize stays 0.
    Append(bytes, BytesOf(BITMAPFILEHEADER{.bfType = bmpSignature, .bfOffBits = 54}));
    Append(bytes, BytesOf(header));
    for (int y = 0; y < std::abs(height); ++y) {
        for (int x = 0; x < width; ++x)
            Append(bytes, Bytes{uint8_t(x), uint8_t(y), mark});
        // Rows must fill whole groups of 4 bytes, and 3 x width + width % 4 always does: a width
        // of 101 gives 303 + 1 = 304.
        bytes.resize(bytes.size() + width % 4);
    }
    return bytes;
}

struct Bmp : MediaTest {
    MediaFile Open(const std::string& name) { return OpenMediaFile(folder / name, "bmp"); }

    MediaFile Create(const std::string& name, const VideoFormat& format) {
        // CreateMediaFile can write the final name back into its path, so it gets a variable of
        // its own. Callers of this method do not see that name.
        std::string path = folder / name;
        return CreateMediaFile(path, "bmp", Overwrite::Silently, 0, &format, &settings, nullptr);
    }

    CompressorSettings settings{};
};

} // namespace

TEST_F(Bmp, ReadsFfmpegsSequencesExactly) {
    for (const std::string pixels : {"pal8", "rgb555le", "bgr24", "bgra"}) {
        // A width of 33 needs padding in all but the 32-bit rows: 33, 66 and 99 bytes become 36,
        // 68 and 100.
        Ffmpeg(folder, "-f lavfi -i testsrc=s=33x20 -frames 3 -pix_fmt " + pixels + " in%03d.bmp");
        const MediaFile file = Open("in001.bmp");
        Bytes read;
        for (int frame = 0; frame < FrameCount(file); ++frame)
            Append(read, RawVideo(ReadFrame(file, frame, {33, 20}).value()));
        // Paletted frames are compared as bgr24, so RawVideo has to look their colors up. A frame
        // too few or too many fails here as well.
        EXPECT_EQ(read, FfmpegOutput(folder, "-i in%03d.bmp -f rawvideo -pix_fmt " +
                                                 (pixels == "pal8" ? "bgr24" : pixels)));
    }
}

TEST_F(Bmp, FfmpegReadsOurSequencesExactly) {
    const std::pair<int, std::string> depths[] = {
        {8, "bgr24"}, {16, "rgb555le"}, {24, "bgr24"}, {32, "bgra"}};
    for (const auto& [bits, pixels] : depths) {
        Frame frame{{MakeBitmapHeader(5, 3, bits)}};
        // The three channels run differently, so that swapped ones show: entry 100 is blue 100,
        // green 44 (300 - 256) and red 155.
        for (int i = 0; i < 256; ++i)
            frame.format.colors[i] = {BYTE(i), BYTE(i * 3), BYTE(~i)};
        // The name sets the first number and the writer counts on from it: out09.bmp, out10.bmp,
        // out11.bmp. Each depth overwrites the files of the one before.
        const MediaFile file = Create("out09", frame.format);
        Bytes written;
        for (int i = 0; i < 3; ++i) {
            // biSizeImage includes the row padding, so that is noise too. ffmpeg's raw video has
            // none, and RawVideo must leave it out.
            frame.pixels = Noise(frame.format.header.biSizeImage, i);
            EXPECT_TRUE(
                FILE_WriteNextVideoFrame(file.module, file.handle, frame.pixels.data(), {}));
            Append(written, RawVideo(frame));
        }
        EXPECT_EQ(
            FfmpegOutput(folder, "-start_number 9 -i out%02d.bmp -f rawvideo -pix_fmt " + pixels),
            written)
            << bits;
    }
}

TEST_F(Bmp, ASequenceRunsToItsFirstGap) {
    // The number goes up by one and may gain a digit, as from b9 to b10. Percent signs are plain
    // characters of a name, a number may exceed 32 bits, and still.bmp has no number that
    // still1.bmp could follow.
    const std::pair<std::vector<const char*>, int> cases[] = {
        {{"a0007.bmp", "a0008.bmp", "a0009.bmp", "a0011.bmp"}, 3},
        {{"b9.bmp", "b10.bmp", "b11.bmp"}, 3},
        {{"%s%n1.bmp", "%s%n2.bmp"}, 2},
        {{"20260101235958.bmp", "20260101235959.bmp"}, 2},
        {{"still.bmp", "still1.bmp"}, 1},
    };
    for (const auto& [names, count] : cases) {
        for (size_t i = 0; i < names.size(); ++i)
            Store(folder / names[i], Picture(1, 1, uint8_t(i)));
        const MediaFile file = Open(names[0]);
        ASSERT_EQ(FrameCount(file), count) << names[0];
        // Byte 2 of the pixel is the mark, here the file's index in names, so the last frame must
        // come from the last file before the gap.
        EXPECT_EQ(ReadFrame(file, count - 1, {1, 1}).value().pixels[2], count - 1);
        EXPECT_FALSE(ReadFrame(file, count, {1, 1}) || ReadFrame(file, -1, {1, 1}));
    }
}

TEST_F(Bmp, ShrinksToTheCoveringSizeRightWayUp) {
    for (const int height : {50, -50}) {
        Store(folder / "a.bmp", Picture(101, height));
        const Frame small = ReadFrame(Open("a.bmp"), 0, {50, 25}).value();
        // 101 x 50 is brought to a width of 50, and 50 x 50 / 101 = 24.75 leaves 24 rows.
        ASSERT_EQ(small.format.header.biWidth, 50);
        ASSERT_EQ(small.format.header.biHeight, 24);
        // A row of 50 pixels takes 150 bytes, padded to 152. Frames come out bottom-up, so a
        // top-down file is turned over, and row 47 from below is its stored row 49 - 47 = 2.
        const uint8_t* last = &small.pixels[23 * 152 + 49 * 3];
        EXPECT_EQ(last[0], 98);                  // 49 x 101 / 50
        EXPECT_EQ(last[1], height > 0 ? 47 : 2); // 23 x 50 / 24

        // The picture is narrower than 200, so it keeps its full size although 25 rows would be
        // enough.
        const Frame whole = ReadFrame(Open("a.bmp"), 0, {200, 25}).value();
        EXPECT_EQ(whole.format.header.biHeight, 50);
        EXPECT_EQ(whole.pixels[1], height > 0 ? 0 : 49);
    }
}

TEST_F(Bmp, ALargerLaterFrameIsNeitherCopiedNorOverrunsTheDestination) {
    Store(folder / "a1.bmp", Picture(4, 4, 1));
    Store(folder / "a2.bmp", Picture(900, 3));
    const MediaFile source = Open("a1.bmp");
    EXPECT_FALSE(ReadFrame(source, 1, {4, 4}));

    const MediaFile copy = Create("b1.bmp", DecodedFormat(source));
    // A refused copy must not use up a number: the next frame still becomes b1.bmp. That file
    // equals its source byte for byte, down to the bfSize of 0.
    EXPECT_FALSE(FILE_CopyFrame(copy.module, source.handle, copy.handle, 1, 0));
    EXPECT_TRUE(FILE_CopyFrame(copy.module, source.handle, copy.handle, 0, 0));
    EXPECT_EQ(Contents(folder / "b1.bmp"), Picture(4, 4, 1));

    const VideoFormat format = DecodedFormat(source);
    // The pixel format is the sequence's own, so the codec alone makes the difference.
    settings.fccHandler = FourCC("MSVC");
    EXPECT_FALSE(FILE_FormatSame(source.module, source.handle, 0, &format, &settings));
}

TEST_F(Bmp, ARefusedFormatKeepsTheOldFileAndAFullDiskLeavesNoHalfFrame) {
    Store(folder / "a1.bmp", Bytes{1});
    EXPECT_FALSE(Create("a1.bmp", {MakeBitmapHeader(4, 4, 4)}));
    EXPECT_EQ(Contents(folder / "a1.bmp"), Bytes{1});

    const MediaFile file = Create("a1.bmp", {MakeBitmapHeader(4, 4, 24)});
    // The whole file would take 54 + 48 = 102 bytes, so a disk that is full after 60 stops the
    // write among the pixels.
    const FullDisk full(file.module, 60);
    EXPECT_FALSE(FILE_WriteNextVideoFrame(file.module, file.handle, Noise(48, 1).data(), nullptr));
    EXPECT_FALSE(FileExists(folder / "a1.bmp"));
}

TEST_F(Bmp, DrawsAFrameIntoItsRectangle) {
    Store(folder / "a.bmp", Picture(1, 1, 200));
    const MediaFile file = Open("a.bmp");
    const MemoryDC dc(CreateCompatibleDC(nullptr));
    const GdiObject<HBITMAP> bitmap(CreateBitmap(8, 8, 1, 32, nullptr));
    // GDI does not delete a bitmap that is selected into a DC. Locals end in reverse order,
    // selected before bitmap and bitmap before dc, so keep these declarations in order.
    const Selected selected(dc.get(), bitmap.get());
    EXPECT_TRUE(FILE_DrawFrame(file.module, file.handle, nullptr, dc.get(), 2, 2, 6, 6, 0));
    // The mark is the red byte. The right and bottom edges are not part of the rectangle: 5 is
    // drawn, 6 is not.
    EXPECT_EQ(GetPixel(dc.get(), 5, 5), RGB(200, 0, 0));
    EXPECT_EQ(GetPixel(dc.get(), 6, 6), RGB(0, 0, 0));

    // Neighbours that have no bit in common do not shrink to black.
    VideoFormat format{MakeBitmapHeader(8, 8, 32)};
    std::vector<uint32_t> stripes(8 * 8);
    // GDI's default stretch mode joins merged pixels with AND, and 0xff0000 & 0x0000ff is 0. Pixel
    // (6, 6) was black just before, so any other color there was drawn by this call.
    for (size_t pixel = 0; pixel < stripes.size(); ++pixel)
        stripes[pixel] = pixel % 2 ? 0xff0000 : 0x0000ff;
    FILE_DisplayImage("bmp", stripes.data(), nullptr, dc.get(), 4, 4, 8, 8, &format, &settings, 1);
    EXPECT_NE(GetPixel(dc.get(), 6, 6), RGB(0, 0, 0));
}

TEST_F(Bmp, OpensOnlyPicturesWhoseDataLiesWithinTheFile) {
    // With 16 bytes a row, this height claims 268,435,392 bytes of uncompressed pixels.
    constexpr int32_t tall = 16'777'212; // in a file of 2 KB
    const struct {
        const char* what;
        int32_t height;
        DWORD compression, imageBytes;
        bool opens;
    } cases[] = {
        {"uncompressed", tall, BI_RGB, 0, false},
        {"run-length", 8, BI_RLE8, 900, true},
        {"run-length data beyond the file", tall, BI_RLE8, 1'000'000, false},
        {"run-length without a size", tall, BI_RLE8, 0, false},
        {"bit fields", tall, BI_BITFIELDS, 0, false},
        {"an unknown compression", 8, 0x1234, 900, false},
        {"a codec's code", 8, FourCC("MJPG"), 900, false},
    };
    for (const auto& [what, height, compression, imageBytes, opens] : cases) {
        SCOPED_TRACE(what);
        BITMAPINFOHEADER header = MakeBitmapHeader(16, height, 8);
        header.biCompression = compression;
        header.biSizeImage = imageBytes;
        Bytes bytes;
        // 1078 is 14 + 40 + 256 x 4 bytes of palette. That leaves 970 of the 2048 bytes for data:
        // 900 fit, 1'000'000 do not.
        Append(bytes, BytesOf(BITMAPFILEHEADER{.bfType = bmpSignature, .bfOffBits = 1078}));
        Append(bytes, BytesOf(header));
        bytes.resize(2048);
        Store(folder / "a.bmp", bytes);
        EXPECT_EQ(bool(Open("a.bmp")), opens);
    }
}

TEST_F(Bmp, SurvivesMutatedFiles) {
    Store(folder / "a1.bmp", Picture(9, 7));
    Store(folder / "a2.bmp", Picture(9, 7));
    const MediaFile sequence = Open("a1.bmp");
    // The damaged file is read both as the second frame of a sequence that was opened while it was
    // whole, and opened by itself. The two sizes ask for a shrunken and a full picture. Reads may
    // fail; they must only not crash.
    ForEachMutation(Picture(9, 7), 300, [&](const Bytes& damaged) {
        Store(folder / "a2.bmp", damaged);
        const MediaFile alone = Open("a2.bmp");
        for (const SIZE need : {SIZE{4, 3}, SIZE{16, 12}}) {
            ReadFrame(sequence, 1, need);
            // Damage can turn the compression into another that still opens, such as run-length.
            // Such frames are not read here.
            if (alone && DecodedFormat(alone).header.biCompression == BI_RGB)
                ReadFrame(alone, 0, need);
        }
    });
}

// A sequence has no codec, but its settings travel in the project like any other.
TEST_F(Bmp, SettingsAreThoseOfUncompressedFramesAndThereIsNothingToSetUp) {
    Store(folder / "a1.bmp", Picture(2, 2));
    const MediaFile file = Open("a1.bmp");
    VideoFormat format;
    ASSERT_TRUE(FILE_GetOrigVideoFormat(file.module, file.handle, &format, &settings));
    // Rate over scale is 29.970026 frames a second, and every frame is a key frame.
    EXPECT_EQ(std::tuple(settings.rate, settings.scale, settings.quality, settings.keyFrameRate),
              std::tuple(29'970'026u, 1'000'000u, 1000, 1));
    EXPECT_STREQ(settings.compressorName, "Uncompressed FULL Frame");

    CompressorSettings defaults{.fccHandler = FourCC("MSVC"), .rate = 25, .scale = 1};
    for (const uint32_t flags : {COMPRESSOR_DEFAULTS, COMPRESSOR_SHOW_DIALOG})
        EXPECT_TRUE(FILE_SetCompressorSettings("bmp", nullptr, &defaults, flags));
    // Two calls, but one box: asking for the defaults shows nothing. The codec is cleared, while
    // the caller's rate of 25 stays.
    const SeenBox box{"BMP File Reader/Writer", "There are no compressor settings for BMP Files"};
    EXPECT_EQ(spy.boxes, std::vector{box});
    EXPECT_EQ(std::tuple(defaults.fccHandler, defaults.rate, defaults.quality, defaults.dataRate),
              std::tuple(0u, 25u, 10000, 800));
    EXPECT_STREQ(defaults.compressorName, "Uncompressed FULL Frame");
}
