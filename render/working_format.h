// The form in which a frame is worked on.
#pragma once

#include "mavek/media_types.h"

#include <span>

struct Item;
using ItemSpan = std::span<Item* const>;

// The working format of a frame is a VideoFormat with its width and height. Normally it is that of
// 32-bit pixels. Any other is a stored format, whose frames pass through untouched: the frame's
// buffer then holds one stored frame of biSizeImage bytes.
inline bool IsPixelFormat(const VideoFormat& format) {
    return format.header.biCompression == BI_RGB && format.header.biBitCount == 32;
}

VideoFormat PixelFormat(int32_t width, int32_t height);

inline size_t PixelCount(const VideoFormat& format) {
    return size_t(format.header.biWidth) * format.header.biHeight;
}
