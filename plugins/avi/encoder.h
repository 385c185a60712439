// Compressing the frames of a file that is being written.
#pragma once

#include "streams.h"

// For chunks whose data nobody has named a kind for.
inline constexpr WORD untypedChunk = aviTWOCC('x', 'x');

struct StoredFrame {
    std::span<const uint8_t> data;
    uint32_t flags = AVIIF_KEYFRAME;
    WORD type = untypedChunk;
};

struct Encoder : Pinned {
    ~Encoder();

    Codec codec;
    DWORD codecFlags = 0;
    bool begun = false;
    DWORD frameBudget = 0; // bytes; 0 for none
    Bytes output;
    Bytes previousFrame;        // only for a codec that does not keep its own
    bool previousValid = false; // the file's last frame came from this encoder
    int32_t keyCounter = 0;
};

// Opens the compressor of the settings for the decoded format, and fills in the stored format.
bool OpenEncoder(Encoder& encoder, AviStreams& streams);

// soundBytes: what sound adds to each frame. May ask the user about a data rate that is too low.
bool BeginEncoding(Encoder& encoder, const AviStreams& streams, uint32_t soundBytes);

// The data is good until the next call.
std::optional<StoredFrame> EncodeFrame(Encoder& encoder, const AviStreams& streams,
                                       const void* bits);
