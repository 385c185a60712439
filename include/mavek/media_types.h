// The records and values that pass between a host, the media-file manager and a media plug-in.
#pragma once

#include <windows.h>
#include <mmsystem.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

// An open file, play list or recording. It points to a record of the plug-in's own, whose first
// four bytes name the plug-in's kind; every call refuses NULL and another plug-in's handle.
using MediaHandle = void*;

// Four characters as they stand in a file: FourCC("RIFF").
constexpr uint32_t FourCC(const char (&text)[5]) {
    return MAKEFOURCC(text[0], text[1], text[2], text[3]);
}

// A frame format: biClrUsed entries of the colour table are in use. A frame travels as a packed
// DIB: the 40-byte header, the colours in use, then the rows, bottom-up, each padded to 4 bytes.
struct VideoFormat {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};
static_assert(sizeof(VideoFormat) == 1064);

// A stream's codec and rate. Project files store it byte for byte.
struct CompressorSettings {
    uint32_t fccHandler; // the codec; "DIB " for uncompressed AVI, 0 for types without codecs
    int32_t quality;     // 0 to 10000
    uint32_t rate;       // rate / scale frames a second (sample frames for a sound file)
    uint32_t scale;
    uint32_t flags;       // the flags of an AVI stream header
    int32_t paddingSize;  // alignment of an AVI file's records in bytes; 0 for none
    int32_t keyFrameRate; // frames from one key frame to the next
    int32_t dataRate;     // target in units of 1024 bytes a second; 0 for none
    char compressorName[100];
    // The rest belongs to the plug-in. These are the AVI plug-in's names for it.
    int32_t recompressAlways;              // never copy stored frames
    int32_t recompressOnlyToMatchDataRate; // copy stored frames that stay within dataRate
    int32_t offsetAudio;                   // write sound 3/4 s ahead of its picture
    uint8_t reserved[1036];
};
static_assert(sizeof(CompressorSettings) == 1180);
static_assert(offsetof(CompressorSettings, compressorName) == 32);
static_assert(offsetof(CompressorSettings, recompressAlways) == 132);
static_assert(offsetof(CompressorSettings, reserved) == 144);

static_assert(sizeof(PCMWAVEFORMAT) == 16 && sizeof(WAVEFORMATEX) == 18);

// Where pictures are shown. A plug-in answers with a set of these bits.
enum VideoOut : int32_t {
    VIDEO_OUT_NONE = 0,
    VIDEO_OUT_SCREEN = 1,
    VIDEO_OUT_EXTERNAL = 2,
    VIDEO_OUT_BOTH = 4,
};

// The flags of SetCompressorSettings.
enum : uint32_t { COMPRESSOR_DEFAULTS = 0, COMPRESSOR_SHOW_DIALOG = 1 };

// The most bytes that a frame's format takes in front of its pixels: the header, with whatever a
// codec or a newer kind of header adds behind its first 40 bytes, and the colour table.
inline constexpr size_t mostFormatBytes = 1120;

// ReadFrame is not told the size of its destination. Instead a plug-in writes at most this many
// bytes, where width and height are each the larger of what was asked for and what
// GetOrigVideoFormat reports for the file.
constexpr uint64_t FrameBufferBytes(int32_t width, int32_t height) {
    return mostFormatBytes + 4 * uint64_t(width) * uint64_t(height);
}

// The file-name stamp. A host writes a check value behind the NUL of every name that it passes to
// an open or delete call, and a plug-in refuses to open a name without it. So the name's buffer
// needs this much room behind the last character, and a copied name must be stamped again.
inline constexpr size_t fileNameStampRoom = 5;

inline uint32_t FileNameStamp(const char* name) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (; *name; ++name)
        hash = (hash ^ uint8_t(*name)) * 16777619u;
    return hash;
}

inline int StampFileName(char* name) {
    const uint32_t stamp = FileNameStamp(name);
    std::memcpy(name + std::strlen(name) + 1, &stamp, sizeof stamp);
    return 1;
}

inline bool CheckFileNameStamp(const char* name) {
    const uint32_t stamp = FileNameStamp(name);
    return std::memcmp(name + std::strlen(name) + 1, &stamp, sizeof stamp) == 0;
}

// The size of the buffers in which a plug-in hands back a file or folder name.
inline constexpr size_t mediaNameBytes = 1000;
