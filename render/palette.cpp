/*
 * Loads the palette for 8-bit output and turns pixels into indices of its entries. LoadPaletteFile
 * chooses by extension between a RIFF palette and the colour table of a media file. MapToPalette
 * uses a ready table of 15-bit colours if the palette has one; otherwise it searches for the
 * nearest entry and keeps the answers in the palette for later calls.
 */
#include "render/palette.h"

#include "common/bitmaps.h"
#include "common/media_file.h"
#include "common/riff.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "render/pixel_rows.h"

#include <algorithm>

namespace {

constexpr size_t color24Count = 1 << 24;

// Read straight from the start of the data chunk, so the layout must stay as it is. The colours
// follow directly after it.
struct PaletteChunkHeader {
    uint16_t version;
    uint16_t entryCount;
};

using Entries = std::vector<PALETTEENTRY>;

Entries ReadRiffPalette(const std::string& path) {
    const File file = OpenForReading(path);
    if (!file) {
        ShowMessage(app.mainWindow, MessageCode::CannotRead, path);
        return {};
    }
    const auto form = FindForm(file, FourCC("PAL "));
    const auto data = form ? FindChunk(file, *form, FourCC("data")) : std::nullopt;
    const auto header = data ? ReadChunkRecord<PaletteChunkHeader>(file, *data) : std::nullopt;
    if (!header)
        return {};
    const size_t room = data->size - sizeof *header;
    const size_t needed = header->entryCount * sizeof(PALETTEENTRY);
    // At most 256 entries, 1024 bytes, are accepted, so that every index fits a byte. The header's
    // count must not claim more than the chunk holds.
    if (room > maxPaletteColors * sizeof(PALETTEENTRY) || needed > room)
        return {};
    Entries entries(header->entryCount);
    return ReadAt(file, data->position + sizeof *header, entries.data(), needed) ? entries
                                                                                 : Entries();
}

// Of entries that are equally near, the first.
uint8_t NearestEntry(const Entries& entries, uint32_t color) {
    // The squared distance gives the same order as the true one, without a root. The colour must
    // come without alpha, since its red is whatever lies above bit 15.
    const auto distance = [color](const PALETTEENTRY& entry) {
        const int red = entry.peRed - int(color >> 16);
        const int green = entry.peGreen - int(color >> 8 & 0xFF);
        const int blue = entry.peBlue - int(color & 0xFF);
        return red * red + green * green + blue * blue;
    };
    return uint8_t(std::ranges::min_element(entries, {}, distance) - entries.begin());
}

} // namespace

bool IsRiffPaletteName(const std::string& path) {
    return EqualIgnoringCase(ExtensionOf(path), "pal");
}

Entries ReadMediaPalette(HWND owner, const std::string& path) {
    const auto refuse = [&](MessageCode reason) {
        ShowMessage(owner, reason, path);
        return Entries();
    };
    const MediaFile file = OpenMediaFile(path, ExtensionOf(path));
    if (!file)
        return refuse(MessageCode::CannotRead);
    if (!FILE_DoesHaveVideo(file.module, file.handle))
        return refuse(MessageCode::NoVideoInFile);
    VideoFormat format{};
    CompressorSettings settings{};
    if (!FILE_GetOrigVideoFormat(file.module, file.handle, &format, &settings) ||
        format.header.biBitCount != 8)
        return refuse(MessageCode::NoPaletteInFile);
    Entries entries;
    // Copied field by field, because RGBQUAD begins with blue and PALETTEENTRY with red.
    for (const RGBQUAD& color : std::span(format.colors, ColorsInUse(format.header)))
        entries.push_back({color.rgbRed, color.rgbGreen, color.rgbBlue, 0});
    return entries;
}

std::optional<OutputPalette> LoadPaletteFile(const std::string& path) {
    Entries entries =
        IsRiffPaletteName(path) ? ReadRiffPalette(path) : ReadMediaPalette(app.mainWindow, path);
    if (entries.empty())
        return std::nullopt;
    return OutputPalette{std::move(entries)};
}

void MapToPalette(OutputPalette& palette, const uint32_t* pixels, int32_t count, uint8_t* indices) {
    if (!palette.inverseMap.empty()) {
        const uint8_t* map = palette.inverseMap.data();
        // The forward order matters when indices and pixels share memory: byte x is written after
        // pixel x has been read, and lies before pixel x + 1.
        for (int32_t x = 0; x < count; ++x)
            indices[x] = map[Color15(pixels[x])];
        return;
    }
    // Takes 32 MB on the first call and changes nothing on later ones. New elements are 0, for a
    // colour not yet looked for, which is why an entry is kept as 1 to 256, in 16 bits. The
    // answers hold only while the entries stay the same.
    palette.nearestKnown.resize(color24Count);
    uint16_t* known = palette.nearestKnown.data();
    for (int32_t x = 0; x < count; ++x) {
        const uint32_t color = pixels[x] & ~opaqueAlpha;
        if (!known[color])
            known[color] = uint16_t(1 + NearestEntry(palette.entries, color));
        indices[x] = uint8_t(known[color] - 1);
    }
}

VideoFormat PaletteFormat(int32_t width, int32_t height, const OutputPalette& palette) {
    VideoFormat format{MakeBitmapHeader(width, height, 8)};
    format.header.biClrUsed = DWORD(palette.entries.size());
    std::ranges::transform(palette.entries, format.colors, [](const PALETTEENTRY& entry) {
        return RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
    });
    return format;
}

size_t ColorsInUse(const BITMAPINFOHEADER& header) {
    if (header.biClrUsed == 0 && header.biBitCount <= 8)
        return size_t(1) << header.biBitCount;
    // A header that claims 1000 colours is cut to 256; one of 24 bits that counts none gives 0.
    return std::min<size_t>(header.biClrUsed, maxPaletteColors);
}
