// Bitmap resources with a palette of their own.
#pragma once

#include "common/guards.h"
#include "mavek/media_types.h"

// Realises the resource's palette, if it has one, in the device context and makes a bitmap for that
// context. The palette lasts until the next load. Empty when there is no such resource.
GdiObject<HBITMAP> LoadDIBResourceBitmap(HWND owner, HDC dc, HINSTANCE module, const char* name,
                                         const char* type, bool forceBackground);

// Empty for a format without colours.
GdiObject<HPALETTE> CreatePaletteFromDIB(const VideoFormat& format);

void DeleteDIBPalette();
