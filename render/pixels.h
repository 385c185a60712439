// Filling pictures and converting them between depths. Rows are bottom-up; those of 8, 16 and 24
// bits are padded to four bytes. A routine that answers false was stopped by the user, and leaves
// its picture partly done.
#pragma once

#include "mavek/media_types.h"

struct OutputPalette;

// An uncompressed picture that lies in somebody else's memory.
struct Picture {
    int32_t width;
    int32_t height;
    int bitCount;          // 8, 16, 24 or 32
    const RGBQUAD* colors; // with 8 bits
    const uint8_t* pixels;
};

// Finds the pixels of a packed DIB. An 8-bit header that counts no colours is corrected to 256.
Picture PictureOf(void* packedDib);

// With 4 bytes to a pixel, alpha becomes 0. Sizes other than 3 and 4 write nothing.
void FillPixels(void* buffer, size_t byteCount, int bytesPerPixel, COLORREF color);

// Fills a 32-bit frame with the project's background colour.
void FillBackground(uint32_t* frame, int32_t width, int32_t height);

bool ConvertTo24Bit(const Picture& source, uint8_t* destination);

// A 32-bit source keeps its alpha; any other becomes opaque.
bool ConvertTo32Bit(const Picture& source, uint32_t* destination);

// These two turn a 32-bit frame into fewer bits in place. Only 8 bits need a palette.
bool ConvertFrameDepth(void* frame, int bitDepth, int32_t width, int32_t height,
                       OutputPalette* palette = nullptr);
bool PackTo24Bit(void* frame, int32_t width, int32_t height);

// Takes every second row of a 32-bit frame that has twice the field's height.
void ExtractField(uint32_t* field, const uint32_t* frame, int32_t width, int32_t fieldHeight,
                  bool secondField);

// Gives each pixel's three colours the value of the brightest.
void GreyByMaximum(uint32_t* pixels, int32_t width, int32_t height);
