// An AVI file that is open for reading.
#pragma once

#include "layout.h"
#include "streams.h"

struct SoundChunk {
    uint32_t position; // of its data in the file
    uint32_t length;
    uint64_t bytesBefore; // in the whole sound
};

// Every indexed chunk is known to lie inside the file.
struct AviReader : AviStreams {
    File file;
    std::vector<IndexEntry> videoIndex; // one for each frame; the offsets are those of the data
    std::vector<SoundChunk> audioIndex;
    bool topDown = false; // the rows of an uncompressed file; all formats describe them as flipped
    bool codecDraws = false;
    bool soundLeftOut = false; // sound that is not read: not PCM, or a further stream
    // For the user, a sentence each: what else of the file is not read as it stands.
    std::vector<std::string> notes;
    uint32_t bytesPerSector = 512;

    std::unique_ptr<Decoder> decoder; // from the first decoding on
    int32_t decodedFrame = -1;        // what its picture shows
    Bytes chunk;

    bool HasFrame(int32_t frame) const { return frame >= 0 && frame < frameCount; }
};

// NULL for anything but an indexed AVI file whose codec is installed.
std::unique_ptr<AviReader> OpenAvi(const std::string& path);
