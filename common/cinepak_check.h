// A Cinepak frame states its own sizes, and installed decoders write wherever those lead them.
#pragma once

#include "mavek/media_types.h"

#include <span>

inline constexpr uint32_t cinepakCompression = FourCC("cvid");

// Whether the frame keeps within its chunk, the picture and the decoder's code books.
bool CinepakFrameFits(std::span<const uint8_t> frame, const BITMAPINFOHEADER& picture);
