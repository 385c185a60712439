// The row of small pictures that a clip's window shows along its length.
#pragma once

#include "common/files.h"

struct Item;

struct PictureStrip {
    BITMAPINFOHEADER pictureInfo; // 24 bits; a whole number of pictures wide
    Bytes pictureBits;
};

// For a window of this size at the current time scale, which shows the item from clipStart to
// clipEnd, in ms from its start. Nothing, after a message, when memory is short.
std::optional<PictureStrip> BuildPictureStrip(const Item& item, int32_t clipStart, int32_t clipEnd,
                                              int width, int height);
