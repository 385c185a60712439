/*
 * Checks the routines that convert, blend, stretch, fill and grey pixels against plain arithmetic
 * done one pixel at a time. PixelOf reads a picture of any tested depth into one common 32-bit
 * form, so that results of different depths can be compared. Noise serves where the values matter,
 * and Numbered where it matters which source pixel ended up where. Frames filled with a known
 * value beforehand show what was left alone.
 */
#include "common/geometry.h"
#include "render/pixel_rows.h"
#include "render/resize.h"
#include "tests/render/support/composition.h"
#include "tests/support/mutation.h"

#include <numeric>

namespace {

using Pixels = RenderTest;

std::vector<uint32_t> NoisePixels(size_t count, uint32_t seed) {
    std::vector<uint32_t> pixels(count);
    std::memcpy(pixels.data(), Noise(count * 4, seed).data(), count * 4);
    return pixels;
}

int Channel(uint32_t pixel, int channel) {
    // The multiplication binds before the shift, and the shift before the mask. Channel 2 of
    // 0x12345678 is 0x34; 0 is blue and 3 is alpha.
    return pixel >> 8 * channel & 0xFF;
}

// Row y is counted as the rows lie in memory, with no flip. Depths below 32 have no alpha and come
// out opaque, while a 32-bit pixel keeps its own.
uint32_t PixelOf(const Picture& picture, int x, int y) {
    const uint8_t* p =
        picture.pixels + RowBytes(picture.width, picture.bitCount) * y + x * picture.bitCount / 8;
    const auto opaque = [](int red, int green, int blue) {
        return 0xFF000000 + (red * 256 + green) * 256 + blue;
    };
    if (picture.bitCount == 8)
        return opaque(picture.colors[*p].rgbRed, picture.colors[*p].rgbGreen,
                      picture.colors[*p].rgbBlue);
    // 8-bit pixels are dealt with before this, because the last of them may have no second byte
    // behind it.
    const int word = p[0] + 256 * p[1];
    // Five bits a color, with the top bit ignored. Multiplying by 8 leaves the low three bits
    // zero, so 0x7FFF becomes 0xF8F8F8.
    if (picture.bitCount == 16)
        return opaque(word / 1024 % 32 * 8, word / 32 % 32 * 8, word % 32 * 8);
    return picture.bitCount == 24 ? opaque(p[2], p[1], p[0]) : word + (p[2] + 256u * p[3]) * 65536;
}

// A 32-bit picture whose pixels are their own numbers.
struct Numbered {
    // The picture points into the vector beside it, so a copy of this object would still show the
    // numbers of the first. Pixel (x, y) holds y * width + x.
    Numbered(int32_t width, int32_t height) : pixels(width * height) {
        std::iota(pixels.begin(), pixels.end(), 0);
        picture = {width, height, 32, nullptr, reinterpret_cast<uint8_t*>(pixels.data())};
    }
    std::vector<uint32_t> pixels;
    Picture picture;
};

constexpr uint32_t untouched = 0x12345678;

} // namespace

// The widths cover every remainder of the loops that take four pixels at once.
TEST_F(Pixels, EveryDepthConvertsAtEveryWidthWithinItsRows) {
    const std::vector<uint32_t> colors = NoisePixels(256, 1);
    for (const int bits : {8, 16, 24, 32})
        for (int width = 1; width <= 13; ++width) {
            SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
            const size_t size = ImageBytes(width, 3, bits);
            const GuardedBuffer bytes(size), packed(ImageBytes(width, 3, 24));
            std::ranges::copy(Noise(size, width), bytes.Data());
            const Picture source{width, 3, bits, reinterpret_cast<const RGBQUAD*>(colors.data()),
                                 bytes.Data()};
            std::vector<uint32_t> frame(width * 3);
            ASSERT_TRUE(ConvertTo32Bit(source, frame.data()) &&
                        ConvertTo24Bit(source, packed.Data()));
            // ConvertFrameDepth works in place, so each depth needs its own copy of the frame. The
            // smaller rows then lie packed at its start.
            std::vector<uint32_t> as24 = frame, as16 = frame;
            ASSERT_TRUE(ConvertFrameDepth(as24.data(), 24, width, 3));
            ASSERT_TRUE(ConvertFrameDepth(as16.data(), 16, width, 3));
            for (int i = 0; i < width * 3; ++i) {
                const auto at = [&](int bitCount, const void* pixels) {
                    return PixelOf(
                        {width, 3, bitCount, nullptr, static_cast<const uint8_t*>(pixels)},
                        i % width, i / width);
                };
                const uint32_t expected = PixelOf(source, i % width, i / width);
                ASSERT_EQ(frame[i], expected);
                // A 32-bit source has noise in its alpha, which 24 bits cannot carry; PixelOf
                // reports 255 there.
                ASSERT_EQ(at(24, packed.Data()), expected | 0xFF000000);
                ASSERT_EQ(at(24, as24.data()), expected | 0xFF000000);
                ASSERT_EQ(at(16, as16.data()), (expected & 0xF8F8F8) | 0xFF000000);
            }
        }
}

TEST_F(Pixels, FadingAndBlendingFollowTheIntegerFormulas) {
    // Three more than a multiple of four, so a loop over four pixels leaves a rest.
    constexpr int count = 20003;
    for (const bool hideBackground : {false, true}) {
        const std::vector<uint32_t> beneath = NoisePixels(count, 1), layer = NoisePixels(count, 2);
        std::vector<uint32_t> faded = layer, result = beneath;
        FadeRow(faded.data(), count, 200);
        BlendRow(result.data(), layer.data(), count, hideBackground);
        for (int i = 0; i < count; ++i) {
            // Only alpha fades: 255 becomes 255 * 200 / 256 = 199, and the color stays.
            ASSERT_EQ(faded[i], (layer[i] & 0xFFFFFF) + ((layer[i] >> 24) * 200 / 256 << 24));
            for (int c = 0; c < 4; ++c) {
                const int s = Channel(layer[i], c), sA = Channel(layer[i], 3);
                int d = Channel(beneath[i], c);
                // The color beneath is first filled up with the layer's own, as far as its alpha
                // falls short. With alpha 0 beneath, d becomes s and the result is s whatever sA
                // is. Alpha itself is blended the plain way.
                if (hideBackground && c < 3)
                    d = (d * Channel(beneath[i], 3) + s * (256 - Channel(beneath[i], 3))) / 256;
                ASSERT_EQ(Channel(result[i], c), (s * sA + d * (256 - sA)) / 256) << i;
            }
        }
    }
    uint32_t black = 0;
    const uint32_t white = 0xFFFFFFFF;
    BlendRow(&black, &white, 1, false);
    // Alpha ends at 255 but the division is by 256, so full white over black gives 255 * 255 / 256
    // = 254.
    EXPECT_EQ(black, 0xFEFEFEFE);
}

TEST_F(Pixels, StretchKeepsProportionsAndLeavesTheMargins) {
    const Numbered source(320, 240);
    std::vector<uint32_t> frame(160 * 160, untouched);
    ASSERT_TRUE(StretchTo32Bit(frame.data(), 160, 160, source.picture, true));
    // Half size makes 160 x 120, which leaves 20 rows free above and below. Row y shows source row
    // 2 * (y - 20), whose numbers begin at (y - 20) * 640. The last argument, true, keeps the
    // source's alpha of 0.
    for (int y = 0; y < 160; ++y)
        for (int x = 0; x < 160; ++x)
            ASSERT_EQ(frame[y * 160 + x], y < 20 || y > 139 ? untouched : (y - 20) * 640 + 2 * x);

    const Numbered tall(1, 2);
    frame.assign(6 * 4, untouched);
    ASSERT_TRUE(StretchTo32Bit(frame.data(), 6, 4, tall.picture, false));
    // One by two pixels grow to two by four, centered in columns 2 and 3. Each source row fills
    // two rows of six, hence i / 12, and false makes the pixels opaque.
    for (int i = 0; i < 6 * 4; ++i)
        ASSERT_EQ(frame[i], i % 6 == 2 || i % 6 == 3 ? 0xFF000000 + i / 12 : untouched);
}

TEST_F(Pixels, ResizeCutsOffWhatFallsOutside) {
    const Numbered source(40, 2);
    const auto resized = [&](int x) {
        std::vector<uint32_t> row(12, untouched);
        ResizeImage(reinterpret_cast<uint8_t*>(row.data()), {12, 1}, RectAt(x, 0, 20, 1),
                    source.picture, {0, 0, 40, 2}, {40, 2});
        return row;
    };
    constexpr uint32_t u = untouched;
    // Two source columns go into each target column. At -10 ten columns are cut off on the left,
    // so the row starts with source column 20 and has two places to spare on the right.
    EXPECT_EQ(resized(-10), (std::vector<uint32_t>{20, 22, 24, 26, 28, 30, 32, 34, 36, 38, u, u}));
    EXPECT_EQ(resized(9), (std::vector<uint32_t>{u, u, u, u, u, u, u, u, u, 0, 2, 4}));
    EXPECT_EQ(resized(-25), std::vector(12, u));
    EXPECT_EQ(resized(15), std::vector(12, u));
}

// From 1920 columns to 600 the sum of the steps falls short, and asks for a column too many.
TEST_F(Pixels, NoSizeMakesAResizeLeaveItsRectangle) {
    constexpr SIZE sizes[] = {{0, 0}, {0, 3},   {1, 1},    {3, 7},   {7, 3},
                              {2, 9}, {97, 13}, {1920, 3}, {600, 9}, {3, 3001}};
    for (const SIZE from : sizes)
        for (const SIZE to : sizes) {
            const GuardedBuffer pixels(ImageBytes(from.cx, from.cy, 24));
            const Picture source{from.cx, from.cy, 24, nullptr, pixels.Data()};
            const GuardedBuffer frame(ImageBytes(to.cx, to.cy, 32));
            StretchTo32Bit(reinterpret_cast<uint32_t*>(frame.Data()), to.cx, to.cy, source, false);

            // One pixel of border on each side must still be white afterwards.
            const SIZE around{to.cx + 2, to.cy + 2};
            Bytes strip(ImageBytes(around.cx, around.cy, 24), 0xFF);
            FitInto24Bit(strip.data(), around, RectAt(1, 1, to.cx, to.cy), source, from);
            const Picture result{around.cx, around.cy, 24, nullptr, strip.data()};
            // The top and bottom rows are checked in full. In the rows between, the step of to.cx
            // + 1 visits just the first and last column.
            for (int y = 0; y < around.cy; ++y)
                for (int x = 0; x < around.cx; x += y == 0 || y > to.cy ? 1 : to.cx + 1)
                    ASSERT_EQ(PixelOf(result, x, y), 0xFFFFFFFF)
                        << from.cx << "x" << from.cy << " to " << to.cx << "x" << to.cy;
        }
}

TEST_F(Pixels, FillFieldAndGrey) {
    std::vector<uint32_t> frame(4);
    // The size is in bytes: 12 bytes at 4 a pixel fill three pixels and leave the fourth. A
    // COLORREF has red lowest, a frame has blue lowest, so the channels are swapped.
    FillPixels(frame.data(), 12, 4, RGB(0xFF, 2, 3));
    EXPECT_EQ(frame, (std::vector<uint32_t>{0xFF0203, 0xFF0203, 0xFF0203, 0}));
    // Eight bytes hold two whole pixels of three, 03 02 01 03 02 01. The last two bytes are too
    // few for a third and keep their FF and 00.
    FillPixels(frame.data(), 8, 3, RGB(1, 2, 3));
    EXPECT_EQ(frame, (std::vector<uint32_t>{0x03010203, 0xFF0102, 0xFF0203, 0}));
    // The largest of the three colors replaces them all, and alpha stays: 0x00FF0102 becomes
    // 0x00FFFFFF.
    GreyByMaximum(frame.data(), 2, 1);
    EXPECT_EQ(frame, (std::vector<uint32_t>{0x03030303, 0xFFFFFF, 0xFF0203, 0}));
    // True picks the odd rows, here 1 and 3 of four.
    ExtractField(frame.data(), Numbered(2, 4).pixels.data(), 2, 2, true);
    EXPECT_EQ(frame, (std::vector<uint32_t>{2, 3, 6, 7}));
}
