/*
 * Fills whole pictures and changes their depth, leaving the work within a row to the row
 * functions. ConvertTo24Bit and ConvertTo32Bit write to a second buffer, while ConvertFrameDepth
 * and PackTo24Bit shrink a frame in place through PackFrame. These conversions run under
 * ForEachRow and pass on its answer.
 */
#include "render/pixels.h"

#include "common/bitmaps.h"
#include "common/text.h"
#include "core/output_settings.h"
#include "render/palette.h"
#include "render/pixel_rows.h"
#include "render/progress.h"
#include "render/working_format.h"

#include <algorithm>
#include <cstring>

namespace {

// Packs each row down to its place in the same buffer.
bool PackFrame(void* frame, int bitCount, int32_t width, int32_t height, auto packRow) {
    // Works in place because a padded row of fewer bits is no longer than a 32-bit one, so row y
    // lands at or before its source. This needs the rows to be taken from 0 upwards.
    const size_t rowBytes = size_t(RowBytes(width, bitCount));
    const size_t usedBytes = size_t(width) * (bitCount / 8);
    return ForEachRow(Format("Convert to %d bit", bitCount), height, [&](int32_t y) {
        uint8_t* packed = static_cast<uint8_t*>(frame) + rowBytes * y;
        packRow(static_cast<uint32_t*>(frame) + size_t(width) * y, width, packed);
        // Clears the padding after packing, since in row 0 those bytes can still belong to unread
        // pixels. With five pixels at 24 bits, that is byte 15, part of the fourth pixel.
        std::fill(packed + usedBytes, packed + rowBytes, 0);
    });
}

} // namespace

VideoFormat PixelFormat(int32_t width, int32_t height) {
    return {MakeBitmapHeader(width, height, 32)};
}

// The result points into the DIB and holds good for as long as that memory does.
Picture PictureOf(void* packedDib) {
    auto& header = *static_cast<BITMAPINFOHEADER*>(packedDib);
    // Written into the caller's header, and before HeaderAndColorBytes uses it to find where the
    // pixels begin.
    if (header.biBitCount == 8 && header.biClrUsed == 0)
        header.biClrUsed = maxPaletteColors;
    const auto* bytes = static_cast<const uint8_t*>(packedDib);
    return {header.biWidth, header.biHeight, header.biBitCount,
            reinterpret_cast<const RGBQUAD*>(bytes + sizeof header),
            bytes + HeaderAndColorBytes(header)};
}

void FillPixels(void* buffer, size_t byteCount, int bytesPerPixel, COLORREF color) {
    // A COLORREF has red in its lowest byte and a DIB pixel has blue there, so RGB(10, 20, 30)
    // becomes 0x0A141E.
    const uint32_t pixel = GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
    if (bytesPerPixel == 4)
        std::fill_n(static_cast<uint32_t*>(buffer), byteCount / 4, pixel);
    else if (bytesPerPixel == 3)
        for (size_t at = 0; at + 3 <= byteCount; at += 3)
            std::memcpy(static_cast<uint8_t*>(buffer) + at, &pixel, 3);
}

void FillBackground(uint32_t* frame, int32_t width, int32_t height) {
    FillPixels(frame, size_t(ImageBytes(width, height, 32)), 4, output.backgroundColor);
}

bool ConvertTo24Bit(const Picture& source, uint8_t* destination) {
    // One row of 32-bit pixels serves as the halfway form for any source depth. Padding in the
    // destination is not written.
    std::vector<uint32_t> row(source.width);
    return ForEachRow("Convert to 24 bit", source.height, [&](int32_t y) {
        UnpackRow(source, y, row.data());
        PackRowTo24(row.data(), source.width, destination + RowBytes(source.width, 24) * y);
    });
}

bool ConvertTo32Bit(const Picture& source, uint32_t* destination) {
    return ForEachRow("Convert to 32 bit", source.height, [&](int32_t y) {
        UnpackRow(source, y, destination + size_t(source.width) * y);
    });
}

bool ConvertFrameDepth(void* frame, int bitDepth, int32_t width, int32_t height,
                       OutputPalette* palette) {
    switch (bitDepth) {
    case 8:
        // Without a palette the answer is false and the frame is left as it was.
        return palette && PackFrame(frame, 8, width, height,
                                    [=](const uint32_t* pixels, int32_t count, uint8_t* packed) {
                                        MapToPalette(*palette, pixels, count, packed);
                                    });
    case 16: return PackFrame(frame, 16, width, height, PackRowTo16);
    case 24: return PackTo24Bit(frame, width, height);
    // A 32-bit frame has nothing to convert, which counts as success.
    default: return true;
    }
}

bool PackTo24Bit(void* frame, int32_t width, int32_t height) {
    return PackFrame(frame, 24, width, height, PackRowTo24);
}

void ExtractField(uint32_t* field, const uint32_t* frame, int32_t width, int32_t fieldHeight,
                  bool secondField) {
    // Row 3 of the field comes from row 6 of the frame, or row 7 for the second field. A source
    // row is never below its target, so the field may be written over the frame itself.
    for (int32_t y = 0; y < fieldHeight; ++y)
        std::memmove(field + size_t(width) * y, frame + size_t(width) * (2 * y + secondField),
                     width * sizeof *field);
}

void GreyByMaximum(uint32_t* pixels, int32_t width, int32_t height) {
    for (uint32_t& pixel : std::span(pixels, size_t(width) * height)) {
        // Multiplying by 0x010101 repeats the byte: a maximum of 200 gives 0xC8C8C8. Alpha is
        // kept.
        const uint32_t grey = std::max({pixel & 0xFF, pixel >> 8 & 0xFF, pixel >> 16 & 0xFF});
        pixel = (pixel & opaqueAlpha) | grey * 0x010101;
    }
}
