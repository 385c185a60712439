// The inner loops of the engine: one row of pixels at a time, four at once where SSE2 helps.
#pragma once

#include "render/pixels.h"

#include <span>

inline constexpr uint32_t opaqueAlpha = 0xFF000000;

// Five bits each of red, green and blue: a 16-bit pixel, and the index of a histogram.
constexpr uint16_t Color15(uint32_t pixel) {
    return uint16_t((pixel >> 9 & 0x7C00) | (pixel >> 6 & 0x03E0) | (pixel >> 3 & 0x001F));
}

// Row y as 32-bit pixels: all of it, or those of the given columns. Only a 32-bit source can give
// other than opaque ones.
void UnpackRow(const Picture& source, int32_t y, uint32_t* pixels);
void SampleRow(const Picture& source, int32_t y, std::span<const int32_t> columns,
               uint32_t* pixels);

// These write no padding. The packed row may begin at the pixels, or anywhere before them.
void PackRowTo24(const uint32_t* pixels, int32_t count, uint8_t* packed);
void PackRowTo16(const uint32_t* pixels, int32_t count, uint8_t* packed);

// Multiplies alpha by factor / 256, for a factor below 256.
void FadeRow(uint32_t* pixels, int32_t count, uint16_t factor);

// Mixes all four channels by the layer's alpha / 256. With hideBackground, the transparent share of
// the destination first takes the layer's colour.
void BlendRow(uint32_t* destination, const uint32_t* layer, int32_t count, bool hideBackground);
