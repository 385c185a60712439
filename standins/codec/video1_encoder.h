// Video 1 stores a picture as blocks of 4 x 4 pixels, from the bottom left on. A block is left as
// it was, or painted in one colour, in two, or in two for each of its quarters. The encoder takes
// the way whose error, plus a price for each byte, is least.
#pragma once

#include "common/bitmaps.h"

#include <array>

// The pixels of a block, quarter by quarter: 5-5-5 colours, or places in the colour table.
using BlockPixels = std::array<uint16_t, 16>;

struct BlockHistory {
    BlockPixels source; // in the last frame given
    BlockPixels shown;  // what a decoder has there now
};

struct Video1Encoder {
    VideoFormat format{};
    std::vector<BlockHistory> blocks; // empty before the first frame
};

size_t MostVideo1Bytes(const BITMAPINFOHEADER& picture);

// Returns the length of the output. The first frame must be a key frame. Quality: 0 to 10000.
size_t EncodeVideo1(Video1Encoder& encoder, const uint8_t* pixels, bool keyFrame, int quality,
                    uint8_t* output);
