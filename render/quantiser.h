// Computing a palette for a set of pictures, from a histogram of their 15-bit colours.
#pragma once

#include "render/palette.h"

using Histogram = std::vector<uint32_t>;

Histogram CreateHistogram();

// Counts the pixels of an uncompressed picture of any depth, from `origin` on. A size below 0
// stands for as much as there is.
void AddFrameToHistogram(const VideoFormat& format, const void* pixels, Histogram& histogram,
                         POINT origin = {}, SIZE size = {-1, -1});

// Has colorCount entries, from 1 to 256. The system's 20 static colours take the first and last
// ten, if they are wanted and leave room for at least two others.
OutputPalette MakePalette(Histogram histogram, int32_t colorCount, bool addStaticColors);

// An uncompressed picture of any depth, as a packed 8-bit DIB with a computed palette.
Bytes RemapDibToPalette(const VideoFormat& format, const void* pixels,
                        const OutputPalette& palette);
