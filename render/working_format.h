// The form in which a frame is worked on.
#pragma once

#include "mavek/media_types.h"

#include <algorithm>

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

// The bytes of a frame's buffer, and those of them that the frame takes.
inline size_t FrameCapacity(const VideoFormat& format) {
    return PixelCount(format) * sizeof(uint32_t);
}

inline size_t FrameBytes(const VideoFormat& format) {
    const size_t capacity = FrameCapacity(format);
    return IsPixelFormat(format) ? capacity : std::min<size_t>(format.header.biSizeImage, capacity);
}

inline bool IsSameFrameKind(const BITMAPINFOHEADER& a, const BITMAPINFOHEADER& b) {
    return a.biWidth == b.biWidth && a.biHeight == b.biHeight && a.biBitCount == b.biBitCount &&
           a.biCompression == b.biCompression;
}
