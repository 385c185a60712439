// The palette of 8-bit output: loading one, and finding its entries for a picture's colours.
#pragma once

#include "common/files.h"
#include "mavek/media_types.h"

inline constexpr int32_t maxPaletteColors = 256;
inline constexpr size_t color15Count = 1 << 15;

struct OutputPalette {
    std::vector<PALETTEENTRY> entries;

    // Of a computed palette: the entry for each 15-bit colour.
    Bytes inverseMap;

    // Of a loaded one: 1 + the nearest entry for each 24-bit colour that has been looked for.
    std::vector<uint16_t> nearestKnown;
};

// Whether the name has the extension "pal".
bool IsRiffPaletteName(const std::string& path);

// The colour table of an 8-bit media file. Empty, after a message, for any other file.
std::vector<PALETTEENTRY> ReadMediaPalette(HWND owner, const std::string& path);

// From a RIFF palette or from an 8-bit media file.
std::optional<OutputPalette> LoadPaletteFile(const std::string& path);

// The indices may begin at the pixels, or anywhere before them.
void MapToPalette(OutputPalette& palette, const uint32_t* pixels, int32_t count, uint8_t* indices);

// An uncompressed 8-bit format with the palette as its colour table.
VideoFormat PaletteFormat(int32_t width, int32_t height, const OutputPalette& palette);

// A header that counts no colours has all that its depth allows.
size_t ColorsInUse(const BITMAPINFOHEADER& header);
