// One frame of a sequence: one BMP file.
#pragma once

#include "common/bitmaps.h"

// Writes the picture as a packed DIB, shrunk to cover `need` when it is at least that large. Fails
// when that would take more than `room` bytes.
bool ReadFrameFile(const std::string& path, SIZE need, void* destination, uint64_t room);

// Both leave no file behind when they fail.
bool WriteFrameFile(const std::string& path, const VideoFormat& format, const void* bits);
bool CopyFrameFile(const std::string& from, const std::string& to);
