// Run-length and Cinepak frames say for themselves where their pixels go, and installed decoders
// write wherever that leads them.
#pragma once

#include "mavek/media_types.h"

#include <span>

// Whether the frame keeps within its chunk, the picture and the decoder's tables. True for other
// kinds of compression.
bool FrameKeepsInBounds(std::span<const uint8_t> frame, const BITMAPINFOHEADER& format);
