/*
 * Fetches counts, formats, pictures and sound through the FILE_ calls and hands them to tests as
 * plain values. Pictures and sound are first read into guarded memory of the exact size, so that a
 * plug-in that writes too far crashes on the spot, and only then copied out. A picture can
 * afterwards be turned into the layout of raw video, for comparison with another decoder's.
 */
#include "tests/support/media.h"

#include "common/sound.h"
#include "tests/support/mutation.h"

#include <random>

int32_t FrameCount(const MediaFile& file) {
    // Stays at -1 if the call writes nothing, so that a failure does not look like an empty file.
    int32_t count = -1;
    FILE_GetNumVideoFrames(file.module, file.handle, &count);
    return count;
}

int32_t SampleCount(const MediaFile& file) {
    int32_t count = -1;
    FILE_GetNumAudioSamples(file.module, file.handle, &count);
    return count;
}

VideoFormat DecodedFormat(const MediaFile& file) {
    VideoFormat format{};
    CompressorSettings settings;
    FILE_GetOrigVideoFormat(file.module, file.handle, &format, &settings);
    return format;
}

std::optional<Frame> ReadFrame(const MediaFile& file, int32_t frame, SIZE need,
                               std::optional<BITMAPINFOHEADER> wanted) {
    const BITMAPINFOHEADER own = DecodedFormat(file).header;
    // Has room for the larger of the two sizes in each direction, since a file's own picture may
    // exceed the one asked for.
    const GuardedBuffer dib(
        FrameBufferBytes(std::max(need.cx, own.biWidth), std::max(need.cy, own.biHeight)));
    if (!wanted)
        wanted = MakeBitmapHeader(need.cx, need.cy, 32);
    if (!FILE_ReadFrame(file.module, file.handle, need.cx, need.cy, frame, 0, dib.Data(), &*wanted))
        return std::nullopt;

    const auto& header = *reinterpret_cast<const BITMAPINFOHEADER*>(dib.Data());
    const size_t formatBytes = HeaderAndColorBytes(header);
    Frame read;
    // The header comes from the plug-in. A colour table longer than the one in VideoFormat would
    // make the copy below run over it.
    if (formatBytes > sizeof read.format) {
        ADD_FAILURE() << "a frame with " << header.biClrUsed << " colours";
        return std::nullopt;
    }
    std::memcpy(&read.format, dib.Data(), formatBytes);
    read.pixels.assign(dib.Data() + formatBytes, dib.Data() + formatBytes + header.biSizeImage);
    return read;
}

std::optional<Bytes> ReadSound(const MediaFile& file, int32_t first, int32_t count) {
    PCMWAVEFORMAT format{};
    FILE_GetOrigAudioFormat(file.module, file.handle, &format);
    const size_t frameBytes = SampleFrameBytes(format);
    // A negative count gets an empty buffer but is still passed on as it is, so that a test can
    // see how the reader takes it.
    const GuardedBuffer samples(std::max(count, 0) * frameBytes);
    int32_t got = 0;
    if (!FILE_GetAudioSamples(file.module, file.handle, first, count, samples.Data(), &got))
        return std::nullopt;
    // Near the end of the sound fewer samples may arrive than were asked for, so the length
    // follows what was got.
    return Bytes(samples.Data(), samples.Data() + got * frameBytes);
}

Bytes RawVideo(const Frame& frame) {
    const BITMAPINFOHEADER& header = frame.format.header;
    const size_t rowBytes = RowBytes(header.biWidth, header.biBitCount);
    Bytes raw;
    for (int y = header.biHeight - 1; y >= 0; --y) {
        // Cuts off the filler at the end of a row: 5 pixels of 24 bits are 15 bytes in a row of
        // 16.
        const auto row =
            std::span(frame.pixels).subspan(y * rowBytes, header.biWidth * header.biBitCount / 8);
        if (header.biBitCount == 8) {
            for (const uint8_t index : row)
                Append(raw, BytesOf(frame.format.colors[index]).first(3));
        } else {
            Append(raw, row);
        }
    }
    return raw;
}

// The generator's sequence is fixed by the C++ standard, so a seed gives the same bytes on every
// machine.
Bytes Noise(size_t size, uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(size);
    for (uint8_t& byte : bytes)
        byte = uint8_t(random());
    return bytes;
}
