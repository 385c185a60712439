// An AVI file that is being written, laid out for playing straight from the disk:
//
//   RIFF "AVI " | hdrl, JUNK | LIST "movi" | record | record | ... | idx1
//   a record:     [LIST "rec "] [picture] [sound slot] [JUNK up to the padding size]
//
// A sound slot is a JUNK chunk until sound is written into it. Records without a picture come first
// when the sound is to run ahead. The headers are written last, into room that was left for them.
#pragma once

#include "encoder.h"
#include "reader.h"

struct AviWriter : AviStreams {
    std::string path;
    File file;
    Encoder encoder;

    uint32_t moviePosition = 0; // of the "movi" list's header
    uint32_t writePos = 0;      // where the next record goes; 0 until the file is begun
    uint32_t slotSize = 0;      // with its headers; 0 without sound
    uint32_t initialSlots = 0;
    std::vector<uint32_t> slots; // their positions
    size_t nextFill = 0;
    std::vector<IndexEntry> index;
    uint32_t maxVideoChunk = 0;
    Bytes record;

    const AviReader* copiedFrom = nullptr; // when the last frame was a copy
    int32_t copiedFrame = 0;
};

bool CanWriteFormat(const VideoFormat* format, const CompressorSettings* settings);

// Checks and settles the formats, without touching the disk; NULL when they cannot be written.
std::unique_ptr<AviWriter> PrepareAvi(const VideoFormat* format, const CompressorSettings* settings,
                                      const WAVEFORMATEX* sound);

// A write that fails adds nothing, and the file can still be finished.
bool WriteFrame(AviWriter& avi, const void* bits, const VideoFormat* format);
bool CopyFrame(AviWriter& avi, AviReader& source, int32_t frame);
bool WriteSound(AviWriter& avi, const uint8_t* samples, int32_t count);

// Adds the index and the headers, and closes the file. One that was never written to is removed.
bool FinishAvi(AviWriter& avi);
