// Device-independent bitmaps: their sizes, and BMP files.
#pragma once

#include "common/files.h"
#include "mavek/media_types.h"

// Rows are padded to a multiple of four bytes.
constexpr uint64_t RowBytes(int32_t width, int bitCount) {
    return (uint64_t(bitCount) * width + 31) / 32 * 4;
}

constexpr uint64_t ImageBytes(int32_t width, int32_t height, int bitCount) {
    return RowBytes(width, bitCount) * height;
}

// Whether a frame of this size has pixels, and few enough for its bytes to be counted in 31 bits.
constexpr bool IsSaneFrameSize(int32_t width, int32_t height) {
    return width > 0 && height > 0 && FrameBufferBytes(width, height) <= INT32_MAX;
}

constexpr bool IsBitmapDepth(int bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// The depths of the uncompressed frames that pass between the editor and a plug-in: 8 bits with a
// colour table, and 16, 24 and 32 without.
constexpr bool IsFrameDepth(int bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Pictures of 1 and 4 bits go to the editor at 8 bits, with the same colour table.
constexpr int FrameDepthOf(int bits) {
    return bits < 8 ? 8 : bits;
}

// Spreads the rows of a picture of 1 or 4 bits over rows of one byte for each pixel.
void WidenToEightBits(const uint8_t* pixels, int bitCount, int32_t width, int32_t height,
                      uint8_t* wide);

// The header of an uncompressed, bottom-up picture without a colour table.
BITMAPINFOHEADER MakeBitmapHeader(int32_t width, int32_t height, int bitCount);

// The smallest size of the picture's own shape that covers `need`, but for rounding down.
SIZE CoveringSize(SIZE picture, SIZE need);

// The bytes of a packed DIB in front of its pixels.
constexpr size_t HeaderAndColorBytes(const BITMAPINFOHEADER& header) {
    return sizeof header + sizeof(RGBQUAD) * header.biClrUsed;
}

// Begins a packed DIB, and returns where its pixels go.
uint8_t* BeginPackedDib(void* destination, const VideoFormat& format);

// Whether the first `count` colours agree in blue, green and red.
bool SameColors(const VideoFormat& a, const VideoFormat& b, size_t count);

// Turns a picture upside down.
void FlipRows(uint8_t* pixels, size_t rowBytes, int32_t height);

inline constexpr WORD bmpSignature = 'B' | 'M' << 8;

// A BMP file's headers, checked and completed: a 40-byte header with a sane, positive size, a known
// compression and its colours counted. Its pixels, or its compressed data, lie within the file.
struct BmpLayout {
    VideoFormat format;
    uint32_t bitsOffset;
    bool topDown;
};

std::optional<BmpLayout> ReadBmpLayout(const File& file);

// Reads the biSizeImage bytes of an uncompressed picture, bottom-up.
bool ReadBmpPixels(const File& file, const BmpLayout& layout, uint8_t* pixels);
