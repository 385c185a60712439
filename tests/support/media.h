// Reading and writing media in tests, through the real manager and plug-ins.
#pragma once

#include "common/bitmaps.h"
#include "common/media_file.h"
#include "tests/support/dialogs.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

struct MediaTest : testing::Test {
    MediaTest() { LoadAllFileDlls(); }

    ScratchFolder folder;
    DialogSpy spy;
};

struct Frame {
    VideoFormat format{};
    Bytes pixels;
};

int32_t FrameCount(const MediaFile& file);
int32_t SampleCount(const MediaFile& file);
VideoFormat DecodedFormat(const MediaFile& file);

// The destination is exactly as large as the contract demands, with a guard page behind it.
// `wanted` is a 32-bit picture of the size needed unless it is given.
std::optional<Frame> ReadFrame(const MediaFile& file, int32_t frame, SIZE need,
                               std::optional<BITMAPINFOHEADER> wanted = std::nullopt);

// Empty when the read fails.
std::optional<Bytes> ReadSound(const MediaFile& file, int32_t first, int32_t count);

// The pixels as ffmpeg's raw video has them: top-down, with no padding. 8 bits become bgr24.
Bytes RawVideo(const Frame& frame);

// Bytes that differ from their neighbours and from those of another seed.
Bytes Noise(size_t size, uint32_t seed);
