/*
 * Turns a picture into a run of block codes, closed by an end word. EncodeVideo1 picks the colour
 * space by bit depth, and EncodeBlocks loads each block and hands it, with its history, to a
 * BlockCoder that weighs the ways, writes the best and notes what a decoder will then show.
 * Skipped blocks are only counted until a painted block, a full count or the end forces their word
 * out, so Finish must come last. The history lasts from frame to frame, while a coder serves just
 * one.
 */
#include "video1_encoder.h"

#include <algorithm>
#include <climits>

namespace {

constexpr int blockSide = 4;
constexpr int blockPixels = 16;
constexpr int quarterPixels = 4;
constexpr int quarters = 4;

// A block begins with a word that tells its kind. Any other word is a mask of one bit for each
// pixel, set for the first colour of the pixel's pair.
constexpr uint16_t fillWord = 0x8000;
constexpr uint16_t skipWord = 0x8400; // plus the number of blocks
// 0x8400 + 0x3ff is 0x87ff; one block more would carry into the next bit.
constexpr int mostSkipped = 0x3ff;
constexpr uint16_t eightColorsFlag = 0x8000; // 16 bits: on the first colour
constexpr uint16_t endWord = 0;

// The mask bit of each pixel: masks run row by row.
constexpr std::array<int, blockPixels> maskBit{0, 1, 4,  5,  2,  3,  6,  7,
                                               8, 9, 12, 13, 10, 11, 14, 15};

struct Color {
    int red, green, blue;
};

int Distance(Color a, Color b) {
    const int red = a.red - b.red, green = a.green - b.green, blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

struct HighColor {
    using Pixel = uint16_t;
    static constexpr int errorScale = 1;

    Color ColorOf(uint16_t code) const { return {code >> 10 & 31, code >> 5 & 31, code & 31}; }
    uint16_t Nearest(Color color, std::span<const uint16_t>) const {
        return uint16_t(color.red << 10 | color.green << 5 | color.blue);
    }
};

struct TableColor {
    using Pixel = uint8_t;
    // One step of a 5-bit channel is eight steps of an 8-bit one, and errors are squared, hence 8
    // x 8 = 64. Scaling the price alike gives a quality much the same meaning at both depths.
    static constexpr int errorScale = 64; // its channels have three bits more
    const RGBQUAD* table;

    Color ColorOf(uint16_t code) const {
        return {table[code].rgbRed, table[code].rgbGreen, table[code].rgbBlue};
    }
    // One of the pixels' own colours is nearly as good as the table's best, and needs no search.
    uint16_t Nearest(Color color, std::span<const uint16_t> pixels) const {
        return std::ranges::min(pixels, {},
                                [&](uint16_t code) { return Distance(ColorOf(code), color); });
    }
};

// Stands in order of rising size. Price uses the value as an index, and Choose relies on no way
// being cheaper than the one before.
enum class Way { Skip, OneColor, TwoColors, EightColors };

struct Choice {
    Way way;
    int cost;
    BlockPixels pixels;
};

template <class Space>
class BlockCoder {
public:
    using Pixel = typename Space::Pixel;

    // The price of a byte falls with the square of the quality that is missing.
    BlockCoder(Space space, int quality, uint8_t* output)
        : space(space), next(output),
          bytePrice((ICQUALITY_HIGH - quality) * (ICQUALITY_HIGH - quality) / priceDivisor *
                    Space::errorScale) {}

    void Code(const BlockPixels& source, BlockHistory& history, bool keyFrame) {
        if (!keyFrame && source == history.source)
            return Skip();
        // Kept even if the block is then skipped. Choose measures the error against what is shown,
        // not against the last source, so slow changes add up until the block is painted anew.
        history.source = source;
        const Choice choice = Choose(source, keyFrame ? nullptr : &history.shown);
        if (choice.way == Way::Skip)
            return Skip();
        history.shown = choice.pixels;
        // The skips counted so far belong to earlier blocks, so their word must come before this
        // block's.
        EndSkipping();
        switch (choice.way) {
        case Way::OneColor: return PutOneColor(choice.pixels);
        case Way::TwoColors: return PutPairs(choice.pixels, 1);
        default: return PutPairs(choice.pixels, quarters);
        }
    }

    uint8_t* Finish() {
        EndSkipping();
        Put(endWord);
        return next;
    }

private:
    // At quality 7500 with 16 bits, 2500 x 2500 / 200000 gives a byte price of 31, which is 31/16
    // or nearly two units of squared error. From 9553 up the price is 0 and the error alone
    // decides.
    static constexpr int errorWeight = 16; // lets a byte cost a fraction of a unit of error
    static constexpr int priceDivisor = 200000;
    static constexpr bool hasTable = sizeof(Pixel) == 1;

    // --- Choosing

    int Price(Way way) const {
        // With 16 bits these are 0, 2, 6 and 18 bytes, with 8 bits 0, 2, 4 and 10: the word, then
        // the colours.
        constexpr int bytes[] = {0, 2, 2 + 2 * sizeof(Pixel), 2 + 8 * sizeof(Pixel)};
        return bytes[int(way)] * bytePrice;
    }

    Choice Choose(const BlockPixels& source, const BlockPixels* shown) const {
        // Without a shown block there is nothing to skip to, so one exact colour cannot be beaten
        // and the search is spared.
        if (std::ranges::count(source, source[0]) == blockPixels && !shown)
            return {Way::OneColor, 0, source};
        // INT_MAX lets the first way considered win, so a key frame never ends up with Skip.
        Choice best{Way::Skip, INT_MAX};
        const auto consider = [&](Way way, const BlockPixels& pixels) {
            int error = 0;
            for (int i = 0; i < blockPixels; ++i)
                error += Distance(space.ColorOf(source[i]), space.ColorOf(pixels[i]));
            if (const int cost = error * errorWeight + Price(way); cost < best.cost)
                best = {way, cost, pixels};
        };

        BlockPixels pixels;
        if (shown)
            consider(Way::Skip, *shown);
        // Error only adds to a way's price. Once the best cost is no higher than the next price,
        // that way cannot win and is not tried. On equal cost the earlier, shorter way stays.
        if (best.cost > Price(Way::OneColor)) {
            pixels.fill(Average(source));
            consider(Way::OneColor, pixels);
        }
        if (best.cost > Price(Way::TwoColors)) {
            ReduceToTwo<blockPixels>(source.data(), pixels.data());
            consider(Way::TwoColors, pixels);
        }
        if (best.cost > Price(Way::EightColors)) {
            for (int at = 0; at < blockPixels; at += quarterPixels)
                ReduceToTwo<quarterPixels>(&source[at], &pixels[at]);
            consider(Way::EightColors, pixels);
        }
        return best;
    }

    uint16_t Mean(Color sum, int count, std::span<const uint16_t> pixels) const {
        // Rounds to the nearest: a sum of 5 over 2 pixels gives (5 + 1) / 2 = 3.
        const auto mean = [&](int total) { return (total + count / 2) / count; };
        return space.Nearest({mean(sum.red), mean(sum.green), mean(sum.blue)}, pixels);
    }

    uint16_t Average(const BlockPixels& pixels) const {
        Color sum{};
        for (const uint16_t code : pixels)
            Add(sum, space.ColorOf(code));
        return Mean(sum, blockPixels, pixels);
    }

    static void Add(Color& sum, Color color) {
        sum = {sum.red + color.red, sum.green + color.green, sum.blue + color.blue};
    }

    // Finds two pixels that lie far apart, gives every pixel to the nearer, and averages each side.
    template <int count>
    void ReduceToTwo(const uint16_t* source, uint16_t* reduced) const {
        std::array<Color, count> colors;
        for (int i = 0; i < count; ++i)
            colors[i] = space.ColorOf(source[i]);
        const auto farthestFrom = [&](Color from) {
            int best = 0; // the distance, above the pixel's number
            // Distance and number share one integer, so one maximum finds both. With 16 pixels,
            // distance 50 at pixel 3 gives 803, and 803 % 16 is 3 again.
            for (int i = 0; i < count; ++i)
                best = std::max(best, Distance(colors[i], from) * count + i);
            return colors[best % count];
        };
        // Two passes find a wide pair, though not always the widest, without comparing every pixel
        // with every other.
        const Color one = farthestFrom(colors[0]);
        const Color other = farthestFrom(one);

        bool side[count];
        Color sums[2]{};
        int counts[2]{};
        for (int i = 0; i < count; ++i) {
            side[i] = Distance(colors[i], other) < Distance(colors[i], one);
            Add(sums[side[i]], colors[i]);
            ++counts[side[i]];
        }
        uint16_t codes[2]{};
        // The first side always holds `one` itself, since ties go there. The second is empty when
        // all pixels have the same colour, and stopping then avoids a division by zero.
        for (int s = 0; s < 2 && counts[s] > 0; ++s)
            codes[s] = Mean(sums[s], counts[s], {source, count});
        for (int i = 0; i < count; ++i)
            reduced[i] = codes[side[i]];
    }

    // --- Writing

    template <class Value>
    void Put(Value value) {
        std::memcpy(next, &value, sizeof value);
        next += sizeof value;
    }

    // A run of 1500 skipped blocks becomes 0x87ff for 1023 of them and 0x85dd for the other 477.
    void Skip() {
        if (++skipped == mostSkipped)
            EndSkipping();
    }

    void EndSkipping() {
        if (skipped)
            Put(uint16_t(skipWord + std::exchange(skipped, 0)));
    }

    void PutOneColor(const BlockPixels& pixels) {
        // Pixel 0x0400 would give 0x8400, which is skipWord itself. A place in a colour table is
        // at most 0xff and never comes near it.
        const uint16_t word = fillWord | pixels[0];
        if ((word & ~mostSkipped) == skipWord) // the darkest reds would read as a skip
            PutPairs(pixels, 1);
        else
            Put(word);
    }

    // Each of the block's `parts` has at most two colours. The top bit of a mask must be clear,
    // except that with 8 bits a top byte from 0x90 on stands for eight colours. Both are had by
    // ordering every pair after the last pixel of its part.
    void PutPairs(const BlockPixels& pixels, int parts) {
        const int count = blockPixels / parts;
        const bool marksSet = hasTable && parts == quarters;
        uint16_t mask = 0;
        Pixel colors[2 * quarters];
        for (int part = 0; part < parts; ++part) {
            const int first = part * count;
            const uint16_t marked = pixels[first + count - 1];
            // In a part of one colour this stays equal to `marked`, and the same colour is written
            // twice.
            uint16_t unmarked = marked;
            for (int i = first; i < first + count; ++i) {
                if (pixels[i] != marked)
                    unmarked = pixels[i];
                // The last pixel of a part normally gets a 0, which keeps bit 15 clear. For eight
                // table colours it gets a 1, so bits 5, 7, 13 and 15 are set and the top byte is
                // at least 0xa0.
                mask |= ((pixels[i] == marked) == marksSet) << maskBit[i];
            }
            colors[2 * part] = Pixel(marksSet ? marked : unmarked);
            colors[2 * part + 1] = Pixel(marksSet ? unmarked : marked);
        }
        if constexpr (!hasTable)
            colors[0] |= parts == quarters ? eightColorsFlag : 0;
        Put(mask);
        for (int i = 0; i < 2 * parts; ++i)
            Put(colors[i]);
    }

    Space space;
    uint8_t* next;
    int bytePrice;
    int skipped = 0;
};

template <class Pixel>
BlockPixels LoadBlock(const uint8_t* corner, size_t rowBytes) {
    // The top bit of a 16-bit pixel carries no colour. Left in, it could pass for a flag and make
    // equal colours differ.
    constexpr uint16_t colorBits = 0x7fff;
    Pixel rows[blockSide][blockSide];
    for (int y = 0; y < blockSide; ++y)
        std::memcpy(rows[y], corner + y * rowBytes, sizeof rows[y]);
    BlockPixels pixels;
    // Reorders rows into quarters: pixel 4, the first of the second quarter, has mask bit 2 and so
    // comes from row 0, column 2.
    for (int i = 0; i < blockPixels; ++i)
        pixels[i] = rows[maskBit[i] / blockSide][maskBit[i] % blockSide] & colorBits;
    return pixels;
}

size_t BlockCount(const BITMAPINFOHEADER& picture) {
    return size_t(picture.biWidth / blockSide) * (picture.biHeight / blockSide);
}

template <class Space>
uint8_t* EncodeBlocks(Video1Encoder& encoder, BlockCoder<Space> coder, const uint8_t* pixels,
                      bool keyFrame) {
    using Pixel = typename Space::Pixel;
    const BITMAPINFOHEADER& header = encoder.format.header;
    const size_t rowBytes = RowBytes(header.biWidth, header.biBitCount);
    BlockHistory* history = encoder.blocks.data();
    // Columns and rows beyond a multiple of 4 are not coded: a width of 322 gives 80 blocks.
    // BlockCount rounds down in the same way, which keeps `history` inside its vector.
    for (int y = 0; y + blockSide <= header.biHeight; y += blockSide) {
        for (int x = 0; x + blockSide <= header.biWidth; x += blockSide)
            coder.Code(LoadBlock<Pixel>(pixels + y * rowBytes + x * sizeof(Pixel), rowBytes),
                       *history++, keyFrame);
    }
    return coder.Finish();
}

} // namespace

size_t MostVideo1Bytes(const BITMAPINFOHEADER& picture) {
    // The longest block is a mask and eight 16-bit colours, 18 bytes, and a skip word stands for
    // at least one block. A picture of 320 x 240 gives 4800 x 18 + 2 = 86402.
    constexpr size_t mostPerBlock = (1 + 2 * quarters) * sizeof(uint16_t);
    return BlockCount(picture) * mostPerBlock + sizeof endWord;
}

size_t EncodeVideo1(Video1Encoder& encoder, const uint8_t* pixels, bool keyFrame, int quality,
                    uint8_t* output) {
    // Makes the history at the first frame. Later frames have the same count, so it is kept.
    encoder.blocks.resize(BlockCount(encoder.format.header));
    const TableColor table{encoder.format.colors};
    const uint8_t* end =
        encoder.format.header.biBitCount == 8
            ? EncodeBlocks(encoder, BlockCoder(table, quality, output), pixels, keyFrame)
            : EncodeBlocks(encoder, BlockCoder(HighColor{}, quality, output), pixels, keyFrame);
    return end - output;
}
