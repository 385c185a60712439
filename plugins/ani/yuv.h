// YU10 pictures: 16-bit YUV 4:2:2, in rows without padding. The host's form is the card's own,
// turned upside down and with every bit inverted.
#pragma once

#include "mavek/media_types.h"

inline constexpr uint32_t yuvCompression = FourCC("YU10");

// The header of the same picture as YU10.
BITMAPINFOHEADER AsYuv(BITMAPINFOHEADER header);

// Turns either form into the other. A word is two pixels. The middle one of an odd number of rows
// is left as it is.
void FlipInvertYuv(uint8_t* pixels, int32_t wordsPerRow, int32_t rows);

// From the host's form to the rows of a 24-bit DIB. The last column of an odd width is not written.
void YuvToRgb(uint8_t* destination, const uint8_t* source, int32_t width, int32_t height);
