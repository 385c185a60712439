// A codec that is installed for the length of a test. It stores pixels as they are, can do what
// Wine's own codecs cannot (scale, draw, keep to a data rate), and notes what it is asked.
#pragma once

#include "common/video_codec.h"

#include <atomic>
#include <optional>

inline constexpr uint32_t testCodec = FourCC("TEST");

struct DrawnChunk {
    uint8_t red; // of its first pixel
    DWORD flags;
    bool operator==(const DrawnChunk&) const = default;
};

struct TestCodec : Pinned {
    TestCodec();
    ~TestCodec();

    bool draws = false;
    bool decodes = true;

    int chunksDecoded = 0;
    std::vector<DrawnChunk> drawn;
    DWORD drawRate = 0, drawScale = 0;
    LONG dataRate = -1;
    DWORD frameBudget = 0;

    // As a draw handler that does not guard itself against two threads: when asked for the frame
    // on the screen it answers this (none: it cannot tell), each call takes callMs, and a call
    // that comes while another is under way is noted.
    std::optional<LONG> shownFrame;
    DWORD callMs = 0;
    std::atomic<bool> overlapped = false;
};
