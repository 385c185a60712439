// What is known of the picture and sound of a file being read, a file being written or a play list.
#pragma once

#include "common/video_codec.h"

inline constexpr const char* aviCaption = "AVI file Reader/Writer";

// A file's main header gives its frame period in these, where the stream headers give a rate.
inline constexpr uint32_t microsecondsPerSecond = 1'000'000;
// CompressorSettings::dataRate counts these a second.
inline constexpr int64_t dataRateUnitBytes = 1024;

struct AviStreams {
    CompressorSettings settings{};
    CodecFormat storedFormat{};
    VideoFormat decodedFormat{}; // of the frames that the host gets or gives
    PCMWAVEFORMAT audioFormat{};
    int32_t frameCount = 0;
    int32_t audioSampleCount = 0;

    bool HasPictureFormat() const { return decodedFormat.header.biWidth != 0; }
    bool HasSoundFormat() const { return audioFormat.wf.nSamplesPerSec != 0; }
    bool IsUncompressed() const { return SameCodec(settings.fccHandler, uncompressedCodec); }
};

constexpr bool HasFrameRate(const CompressorSettings& settings) {
    return settings.rate != 0 && settings.scale != 0;
}

// The next three need a frame rate.

constexpr double FramesPerSecond(const CompressorSettings& settings) {
    return double(settings.rate) / settings.scale;
}

constexpr int64_t FrameMicroseconds(const CompressorSettings& settings) {
    return int64_t(settings.scale) * microsecondsPerSecond / settings.rate;
}

// What the data rate allows for one frame.
constexpr int64_t FrameByteBudget(const CompressorSettings& settings) {
    const double bytes =
        settings.dataRate * double(dataRateUnitBytes) * settings.scale / settings.rate;
    return bytes < INT32_MAX ? int64_t(bytes) : INT32_MAX;
}

// Whether the stored frames are of this size, depth and codec. For 8 bits the first `colorCount`
// colours must agree too.
inline bool StoresFramesLike(const AviStreams& streams, const VideoFormat& format, uint32_t codec,
                             size_t colorCount) {
    const BITMAPINFOHEADER& own = streams.storedFormat.header;
    return own.biBitCount == format.header.biBitCount && own.biWidth == format.header.biWidth &&
           own.biHeight == format.header.biHeight &&
           SameCodec(streams.settings.fccHandler, codec) &&
           (own.biBitCount != 8 || SameColors(streams.storedFormat, format, colorCount));
}
