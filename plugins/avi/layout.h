// The records that an AVI file stores.
#pragma once

#include "common/video_codec.h"

struct MainHeader { // "avih"
    uint32_t microsecondsPerFrame;
    uint32_t maxBytesPerSecond;
    uint32_t paddingGranularity;
    uint32_t flags;
    uint32_t totalFrames;
    uint32_t initialFrames;
    uint32_t streams;
    uint32_t suggestedBufferSize;
    int32_t width;
    int32_t height;
    uint32_t reserved[4];
};
static_assert(sizeof(MainHeader) == 56);

struct StreamHeader { // "strh"
    uint32_t type;
    uint32_t handler;
    uint32_t flags;
    uint16_t priority;
    uint16_t language;
    uint32_t initialFrames;
    uint32_t scale;
    uint32_t rate;
    uint32_t start;
    uint32_t length;
    uint32_t suggestedBufferSize;
    int32_t quality;
    uint32_t sampleSize;
    RECT frame;
};
static_assert(sizeof(StreamHeader) == 64);

struct IndexEntry { // of "idx1"
    uint32_t id;    // two digits for the stream, two letters for the kind of data
    uint32_t flags;
    uint32_t offset;
    uint32_t length;
};
static_assert(sizeof(IndexEntry) == 16);

// A list's chunk header and its type.
inline constexpr uint32_t listHeaderBytes = 12;

// A video chunk of at most this length holds no picture: the frame before it stays.
inline constexpr uint32_t emptyChunkBytes = 2;
