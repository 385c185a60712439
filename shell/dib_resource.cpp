#include "shell/dib_resource.h"

#include "common/bitmaps.h"
#include "core/messages.h"

#include <algorithm>

namespace {

GdiObject<HPALETTE> resourcePalette;

// A bitmap resource is a packed DIB. One of 8 bits or fewer need not count its colours.
VideoFormat FormatOf(const uint8_t* dib) {
    VideoFormat format{};
    BITMAPINFOHEADER& header = format.header;
    std::memcpy(&header, dib, sizeof header);
    if (header.biClrUsed == 0 && header.biBitCount <= 8)
        header.biClrUsed = 1u << header.biBitCount;
    header.biClrUsed = std::min<DWORD>(header.biClrUsed, std::size(format.colors));
    std::memcpy(format.colors, dib + header.biSize, header.biClrUsed * sizeof(RGBQUAD));
    return format;
}

} // namespace

GdiObject<HBITMAP> LoadDIBResourceBitmap(HWND owner, HDC dc, HINSTANCE module, const char* name,
                                         const char* type, bool forceBackground) {
    const HRSRC resource = FindResourceA(module, name, type);
    if (!resource)
        return nullptr;
    const auto* dib = static_cast<const uint8_t*>(LockResource(LoadResource(module, resource)));
    const VideoFormat format = FormatOf(dib);
    const BITMAPINFOHEADER& header = format.header;

    DeleteDIBPalette();
    if (header.biClrUsed) {
        resourcePalette = CreatePaletteFromDIB(format);
        if (!resourcePalette) {
            ShowMessage(owner, MessageCode::InternalError, "AVIDIBRC01", {}, MB_OK | MB_ICONSTOP);
            return nullptr;
        }
        SelectPalette(dc, resourcePalette.get(), forceBackground);
        RealizePalette(dc);
    }

    GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(dc, header.biWidth, header.biHeight));
    SetDIBits(dc, bitmap.get(), 0, header.biHeight,
              dib + header.biSize + header.biClrUsed * sizeof(RGBQUAD),
              reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
    return bitmap;
}

GdiObject<HPALETTE> CreatePaletteFromDIB(const VideoFormat& format) {
    struct {
        WORD version = 0x300;
        WORD count;
        PALETTEENTRY entries[256];
    } description{.count = WORD(std::min<DWORD>(format.header.biClrUsed, 256))};
    if (description.count == 0)
        return nullptr;
    std::ranges::transform(format.colors, description.entries, [](RGBQUAD color) {
        return PALETTEENTRY{color.rgbRed, color.rgbGreen, color.rgbBlue, 0};
    });
    return GdiObject<HPALETTE>(CreatePalette(reinterpret_cast<const LOGPALETTE*>(&description)));
}

void DeleteDIBPalette() {
    resourcePalette.reset();
}
