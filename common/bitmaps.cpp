/*
 * Lays out uncompressed pictures in memory and reads them from BMP files. ReadBmpLayout comes
 * first: it checks the headers against the file and normalises them to a positive height, a known
 * image size and a counted colour table. ReadBmpPixels relies on those values without checking
 * them again, and turns top-down pictures over with FlipRows.
 */
#include "common/bitmaps.h"

#include <algorithm>
#include <cstring>

BITMAPINFOHEADER MakeBitmapHeader(int32_t width, int32_t height, int bitCount) {
    return {.biSize = sizeof(BITMAPINFOHEADER),
            .biWidth = width,
            .biHeight = height,
            .biPlanes = 1,
            .biBitCount = WORD(bitCount),
            .biCompression = BI_RGB,
            .biSizeImage = DWORD(ImageBytes(width, height, bitCount))};
}

void WidenToEightBits(const uint8_t* pixels, int bitCount, int32_t width, int32_t height,
                      uint8_t* wide) {
    // At 1 bit, a row of 10 pixels takes 4 bytes; widened to 8 bits it takes 10, padded to 12.
    const uint64_t narrowRow = RowBytes(width, bitCount), wideRow = RowBytes(width, 8);
    const int perByte = 8 / bitCount;
    const auto mask = uint8_t((1 << bitCount) - 1);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* from = pixels + y * narrowRow;
        uint8_t* to = wide + y * wideRow;
        for (int32_t x = 0; x < width; ++x) {
            // At 4 bits, pixel 0 is shifted by 4 and pixel 1 by 0, both from byte 0. At 1 bit,
            // pixel 9 is in byte 1 and is shifted by 6.
            const int shift = 8 - bitCount * (x % perByte + 1); // the leftmost pixel is highest
            to[x] = from[x / perByte] >> shift & mask;
        }
        // Clears the padding, so that no bytes left over in the buffer go out with the picture.
        std::fill(to + width, to + wideRow, 0);
    }
}

SIZE CoveringSize(SIZE picture, SIZE need) {
    // The product is taken in 64 bits, and a side that would round down to 0 becomes 1.
    const auto scaled = [](int64_t value, int64_t numerator, int64_t denominator) {
        return LONG(std::clamp<int64_t>(value * numerator / denominator, 1, INT32_MAX));
    };
    // Both sides of the picture are divisors and must not be 0. A picture of 400 by 300 for a need
    // of 200 by 200 gets a width of 266 here and is returned as 266 by 200. One of 300 by 400 gets
    // only 150, so the width is set to 200 and the height becomes 266.
    const LONG width = scaled(picture.cx, need.cy, picture.cy);
    if (width > need.cx)
        return {width, std::max<LONG>(need.cy, 1)};
    return {need.cx, scaled(picture.cy, need.cx, picture.cx)};
}

uint8_t* BeginPackedDib(void* destination, const VideoFormat& format) {
    const size_t size = HeaderAndColorBytes(format.header);
    // One copy takes both header and colours, which relies on the colours lying directly behind
    // the header in VideoFormat and on biClrUsed not exceeding that table.
    std::memcpy(destination, &format, size);
    return static_cast<uint8_t*>(destination) + size;
}

bool SameColors(const VideoFormat& a, const VideoFormat& b, size_t count) {
    // The count is cut to the size of the table, and rgbReserved is left out of the comparison.
    return std::equal(a.colors, a.colors + std::min(count, std::size(a.colors)), b.colors,
                      [](RGBQUAD x, RGBQUAD y) {
                          return x.rgbBlue == y.rgbBlue && x.rgbGreen == y.rgbGreen &&
                                 x.rgbRed == y.rgbRed;
                      });
}

void FlipRows(uint8_t* pixels, size_t rowBytes, int32_t height) {
    // Stops at the middle: of 5 rows, 0 changes with 4 and 1 with 3, while row 2 stays.
    for (int32_t row = 0; row < height / 2; ++row) {
        uint8_t* low = pixels + row * rowBytes;
        std::swap_ranges(low, low + rowBytes, pixels + (height - 1 - row) * rowBytes);
    }
}

std::optional<BmpLayout> ReadBmpLayout(const File& file) {
    const auto fileHeader = ReadRecordAt<BITMAPFILEHEADER>(file, 0);
    const auto stored = ReadRecordAt<BITMAPINFOHEADER>(file, sizeof(BITMAPFILEHEADER));
    // INT32_MIN has no positive counterpart, so it must be refused before std::abs below.
    if (!fileHeader || fileHeader->bfType != bmpSignature || !stored ||
        stored->biSize < sizeof(BITMAPINFOHEADER) || stored->biHeight == INT32_MIN)
        return std::nullopt;

    // The direction is taken from the sign of the stored height, which is lost two lines further
    // on.
    BmpLayout layout{{*stored}, fileHeader->bfOffBits, stored->biHeight < 0};
    BITMAPINFOHEADER& header = layout.format.header;
    // Longer headers are cut to the basic one; stored keeps the file's own size, which is still
    // needed to find the colours.
    header.biSize = sizeof header;
    header.biHeight = std::abs(header.biHeight);
    // Compression codes past those that Windows knows are damage.
    if (!IsSaneFrameSize(header.biWidth, header.biHeight) || !IsBitmapDepth(header.biBitCount) ||
        header.biCompression > BI_PNG)
        return std::nullopt;

    // A compressed picture's size is that of its data, which only an uncompressed one may omit.
    if (header.biCompression == BI_RGB || header.biSizeImage == 0)
        header.biSizeImage = DWORD(ImageBytes(header.biWidth, header.biHeight, header.biBitCount));
    // Added in 64 bits, so that a large offset cannot wrap round and seem to fit.
    if (uint64_t(layout.bitsOffset) + header.biSizeImage > FileSize(file))
        return std::nullopt;

    // In a BMP file a count of 0 stands for the full table: 256 colours at 8 bits, 16 at 4.
    if (header.biClrUsed == 0 && header.biBitCount <= 8 && header.biCompression <= BI_RLE8)
        header.biClrUsed = 1u << header.biBitCount;
    const uint64_t colorBytes = uint64_t(header.biClrUsed) * sizeof(RGBQUAD);
    // The size is checked before the read, which would otherwise run past the table. The colours
    // are sought behind the header at the length that the file gives it.
    if (colorBytes > sizeof layout.format.colors || stored->biSize + colorBytes > mostFormatBytes ||
        !ReadAt(file, sizeof(BITMAPFILEHEADER) + stored->biSize, layout.format.colors, colorBytes))
        return std::nullopt;
    return layout;
}

bool ReadBmpPixels(const File& file, const BmpLayout& layout, uint8_t* pixels) {
    const BITMAPINFOHEADER& header = layout.format.header;
    // The caller's buffer must hold biSizeImage bytes.
    if (header.biCompression != BI_RGB ||
        !ReadAt(file, layout.bitsOffset, pixels, header.biSizeImage))
        return false;
    if (layout.topDown)
        FlipRows(pixels, RowBytes(header.biWidth, header.biBitCount), header.biHeight);
    return true;
}
