/*
 * Builds palettes from colour histograms and from files, and checks the entries and the map that
 * leads from a colour to its entry. A histogram has one count for each 15-bit colour; MakePalette
 * divides the counted colours into boxes, turns each box into an entry and fills inverseMap, which
 * RemapDibToPalette and the tests use to find a colour's place. Files are written with chosen or
 * random damage to see that a palette is refused or usable.
 */
#include "common/riff.h"
#include "render/quantiser.h"
#include "tests/render/support/composition.h"
#include "tests/support/mutation.h"

namespace {

using Palette = RenderTest;
using Colors = std::vector<COLORREF>;

// Each argument is a level from 0 to 31; a larger one would spill into the bits of its neighbour.
constexpr int Index(int red, int green, int blue) {
    return red << 10 | green << 5 | blue;
}

Colors ColorsOf(const OutputPalette& palette) {
    Colors colors;
    for (const PALETTEENTRY& entry : palette.entries)
        colors.push_back(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    return colors;
}

// The count in the header and the entries present are set apart, so that a file can claim more or
// fewer than it holds.
Bytes PaletteFile(int claimedEntries, size_t presentEntries) {
    Bytes data{0, 3, uint8_t(claimedEntries), uint8_t(claimedEntries >> 8)}, file;
    data.resize(4 + 4 * presentEntries, 7);
    {
        // The inner block ends the RIFF form before the bytes are returned.
        const OpenChunk form(file, FourCC("RIFF"), FourCC("PAL "));
        AppendChunk(file, FourCC("data"), data);
    }
    return file;
}

} // namespace

TEST_F(Palette, BoxesSeparateTheColoursAndTheFullestComesFirst) {
    Histogram histogram = CreateHistogram();
    histogram[Index(31, 0, 0)] = 1;
    histogram[Index(0, 20, 0)] = 3;
    histogram[Index(0, 22, 0)] = 1;
    const OutputPalette two = MakePalette(histogram, 2, false);
    // Green's mean level is 20.5, which is 163.4 on the scale of 255.
    EXPECT_EQ(ColorsOf(two), (Colors{RGB(0, 163, 0), RGB(247, 0, 0)}));
    // Colours that were never counted are mapped too, to the entry that suits them best.
    EXPECT_EQ(two.inverseMap[Index(0, 31, 31)], 0);
    EXPECT_EQ(two.inverseMap[Index(30, 1, 1)], 1);

    const Colors many = ColorsOf(MakePalette(histogram, 256, true));
    // With the system's colours reserved, ten entries at either end belong to Windows and the
    // picture's own start at index 10. Green 20 now has a box to itself and gives 159. Entry 13 is
    // black because there are just three colours to place.
    EXPECT_EQ(Colors(many.begin() + 9, many.begin() + 11),
              (Colors{RGB(166, 202, 240), RGB(0, 159, 0)}));
    EXPECT_EQ(many[13], RGB(0, 0, 0));
    EXPECT_EQ(many[246], RGB(255, 251, 240));
    EXPECT_EQ(many[255], RGB(255, 255, 255));
}

// Level v of 32 is v * 255 / 32, rounded to a whole number.
TEST_F(Palette, AColourAloneInItsBoxKeepsItsValueWhateverItsCount) {
    const struct {
        int red, green, blue;
        COLORREF entry;
    } colors[] = {
        {0, 0, 0, RGB(0, 0, 0)}, {31, 31, 31, RGB(247, 247, 247)}, {16, 1, 5, RGB(128, 8, 40)}};
    for (const auto& [red, green, blue, entry] : colors) {
        // The box's mean divides by the count, so the same level must come out for each count.
        // Level 16 is 127.5 on the scale of 255 and rounds up to 128.
        for (const uint32_t count : {1u, 2u, 3u, 1000u}) {
            Histogram histogram = CreateHistogram();
            histogram[Index(red, green, blue)] = count;
            const OutputPalette palette = MakePalette(histogram, 2, false);
            // The entry is looked up through the map, since the test does not depend on where the
            // colour is placed.
            EXPECT_EQ(ColorsOf(palette)[palette.inverseMap[Index(red, green, blue)]], entry)
                << red << " " << green << " " << blue << " x " << count;
        }
    }
}

TEST_F(Palette, AnyCountOfColoursAndOfPixelsGivesAUsablePalette) {
    // All 32768 colours at the largest 32-bit count add up to about 2 to the power of 47, so
    // totals kept in 32 bits would overflow.
    const Histogram full(color15Count, UINT32_MAX);
    EXPECT_EQ(ColorsOf(MakePalette(full, 1, true)), Colors{RGB(124, 124, 124)}); // 15.5 of 32
    EXPECT_EQ(ColorsOf(MakePalette(CreateHistogram(), 2, true)), (Colors{0, 0}));
    for (const int count : {8, 21, 256}) {
        const OutputPalette palette = MakePalette(full, count, true);
        ASSERT_EQ(std::ssize(palette.entries), count);
        for (int color = 0; color < int(color15Count); ++color) {
            // An index outside the palette makes at() throw, which fails the test.
            const PALETTEENTRY entry = palette.entries.at(palette.inverseMap[color]);
            const int error = std::max({abs(entry.peRed - color / 1024 * 8),
                                        abs(entry.peGreen - color / 32 % 32 * 8),
                                        abs(entry.peBlue - color % 32 * 8)});
            ASSERT_LE(error, count == 256 ? 32 : 64) << count << " colours, " << color;
        }
    }
}

TEST_F(Palette, PicturesOfFewBitsAreCountedThroughTheirColourTable) {
    VideoFormat format{MakeBitmapHeader(3, 2, 4)};
    format.colors[1] = {.rgbRed = 255};
    format.colors[2] = {.rgbBlue = 255};
    const uint8_t nibbles[] = {0x12, 0x10, 0, 0, 0x22, 0x00, 0, 0};
    Histogram histogram = CreateHistogram();
    // This takes in columns 1 and 2 of both rows, though 9 is beyond the width of 3. Their indices
    // are 2 and 1, then 2 and 0: two blue pixels, one red and one black.
    AddFrameToHistogram(format, nibbles, histogram, {1, 0}, {9, -1});
    EXPECT_EQ(histogram[Index(31, 0, 0)], 1u);
    EXPECT_EQ(histogram[Index(0, 0, 31)], 2u);
    EXPECT_EQ(histogram[0], 1u);

    format.header = MakeBitmapHeader(3, 1, 1);
    const uint8_t bits[] = {0b0100'0000, 0, 0, 0};
    const OutputPalette palette = MakePalette(histogram, 3, false);
    const Bytes dib = RemapDibToPalette(format, bits, palette);
    // The DIB has a 40-byte header, three colours of 4 bytes and one row of three pixels padded to
    // four. The pixels therefore start at byte 52.
    ASSERT_EQ(dib.size(), 40u + 3 * 4 + 4);
    EXPECT_EQ(ColorsOf(palette).at(dib[52]), RGB(0, 0, 0));
    EXPECT_EQ(ColorsOf(palette).at(dib[53]), RGB(247, 0, 0));
}

TEST_F(Palette, AFilesEntryCountIsCheckedAgainstItsSize) {
    const auto load = [&](int claimed, size_t present) {
        Store(folder / "a.PAL", PaletteFile(claimed, present));
        return LoadPaletteFile(folder / "a.PAL");
    };
    // Entries beyond the claimed count are ignored, but a claim beyond the file's data is refused.
    EXPECT_EQ(ColorsOf(load(2, 3).value()), Colors(2, RGB(7, 7, 7)));
    EXPECT_FALSE(load(4, 3));
    EXPECT_FALSE(load(0, 3));
    EXPECT_FALSE(load(256, 257));
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(Palette, ADamagedFileIsRefusedOrGivesAColourTableThatFits) {
    const std::string path = folder / "a.pal";
    int refused = 0, taken = 0;
    // Few entries, so that many of the blows land on the sizes and the count.
    ForEachMutation(PaletteFile(8, 8), 500, [&](const Bytes& damaged) {
        Store(path, damaged);
        const std::optional<OutputPalette> palette = LoadPaletteFile(path);
        ++(palette ? taken : refused);
        if (palette) {
            // An entry takes 4 bytes, so a palette as large as the whole file could not have come
            // from its data.
            ASSERT_LT(palette->entries.size() * sizeof(PALETTEENTRY), damaged.size());
            EXPECT_GT(PaletteFormat(4, 4, *palette).header.biClrUsed, 0u);
        }
    });
    // If all the damaged files went the same way, the other outcome would not have been tested.
    EXPECT_TRUE(refused > 0 && taken > 0);
    RecordProperty("refused", refused);
    RecordProperty("taken", taken);
}

TEST_F(Palette, AMediaFileMustHaveEightBits) {
    auto palette = LoadPaletteFile(MakeClip(folder / "8", {.bitCount = 8}));
    ASSERT_TRUE(palette);
    // The added 3, 2 and 3 make the colours inexact, so the nearest entry has to be found. The
    // first colour comes again after another one.
    const uint32_t nearFrames[] = {ClipPixel(37) + 0x030203, ClipPixel(5),
                                   ClipPixel(37) + 0x030203};
    Bytes indices(3);
    MapToPalette(*palette, nearFrames, 3, indices.data());
    EXPECT_EQ(indices, (Bytes{37, 5, 37}));

    const std::string deep = MakeClip(folder / "16", {.bitCount = 16});
    EXPECT_FALSE(LoadPaletteFile(deep));
    // Unlike a damaged palette file, which is refused without a word, a media file without a
    // palette is reported.
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(spy.boxes[0].text, "No Palette in File.\n" + deep);
}
