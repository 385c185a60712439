/*
 * Turns YU10 pictures from the host's form to the card's and back, and from the host's form to
 * 24-bit RGB. FlipInvertYuv works in place and undoes itself when run twice on an even number of
 * rows. YuvToRgb reads its words straight through. Neither checks sizes, so the buffers must hold
 * the whole picture.
 */
#include "yuv.h"

#include "common/bitmaps.h"

#include <algorithm>

namespace {

constexpr size_t wordBytes = 4;
constexpr int noColor = 128;

// Writes blue, green, red and returns the next position. With y 100, e 10 and o 0 it stores 119,
// 96 and 100.
uint8_t* PutPixel(uint8_t* pixel, int y, int e, int o) {
    for (const double value : {y + 1.9846 * e, y - 1.011 * o - 0.3853 * e, y + 1.9846 * o})
        *pixel++ = uint8_t(std::clamp(int(value), 0, 255));
    return pixel;
}

} // namespace

BITMAPINFOHEADER AsYuv(BITMAPINFOHEADER header) {
    header.biBitCount = 16;
    header.biCompression = yuvCompression;
    header.biSizeImage = DWORD(header.biWidth) * DWORD(header.biHeight) * 2;
    return header;
}

void FlipInvertYuv(uint8_t* pixels, int32_t wordsPerRow, int32_t rows) {
    const size_t rowBytes = wordsPerRow * wordBytes;
    for (int32_t row = 0; row < rows / 2; ++row) {
        uint8_t* const one = pixels + row * rowBytes;
        uint8_t* const other = pixels + (rows - 1 - row) * rowBytes;
        // Swaps and inverts in one step: 0x10 and 0xF0 become 0x0F and 0xEF.
        for (size_t i = 0; i < rowBytes; ++i)
            other[i] = uint8_t(~std::exchange(one[i], uint8_t(~other[i])));
    }
}

// A word holds o, y1, e, y2, and a pair of pixels takes its o from the word that follows. The last
// pair has none to follow it, and takes its own.
void YuvToRgb(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height) {
    const uint8_t* const end = source + wordBytes * (width / 2) * height;
    int previousE = 0;
    int previousO = 0;
    for (int32_t row = 0; row < height; ++row) {
        uint8_t* pixel = destination + row * RowBytes(width, 24);
        for (int32_t pair = 0; pair < width / 2; ++pair, source += wordBytes) {
            const int e = source[2] - noColor;
            // The test keeps the last word from reading past the source.
            const int o = source[source + wordBytes < end ? wordBytes : 0] - noColor;
            pixel = PutPixel(pixel, source[1], e, o);
            pixel = PutPixel(pixel, source[3], (e + previousE) / 2, (o + previousO) / 2);
            previousE = e;
            previousO = o;
        }
    }
}
