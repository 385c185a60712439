// AVI files put together chunk by chunk, for what our own writer does not make.
#pragma once

#include "tests/support/scratch.h"

#include "mavek/media_types.h"

struct HandMadeChunk {
    uint32_t id; // "00dc" for a frame, "00pc" for a change of palette
    Bytes data;
    uint32_t flags = AVIIF_KEYFRAME;
};

// One picture stream at 25 frames a second, each chunk indexed as it stands.
Bytes HandMadeAvi(const VideoFormat& format, uint32_t handler,
                  const std::vector<HandMadeChunk>& chunks);

// Appends what files of over 1 GB go on with: a form of the type "AVIX" with frames of its own,
// which the first index does not list.
void AppendFurtherPart(Bytes& file, const std::vector<Bytes>& frames);

// Three frames of 16 x 8 pixels at 25 frames a second, at 1 or 4 bits, uncompressed (BI_RGB) or
// run-length coded (BI_RLE4), whose colours differ from pixel to pixel and from frame to frame.
inline constexpr int fewColorFrames = 3;
Bytes FewColorClip(int bitCount, DWORD compression);

// What frame n of that clip shows, as ffmpeg's raw video has it: top-down blue, green and red.
Bytes FewColorFrame(int bitCount, DWORD compression, int n);
