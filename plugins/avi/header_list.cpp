/*
 * Lays out what precedes the first record of an AVI file: the RIFF header, the "hdrl" list, a JUNK
 * filler and the header of the "movi" list. AppendHeaders serves both entry points: MoviePosition
 * runs it into a scratch buffer to learn how much room the headers take, and MakeFileHead runs it
 * again for the bytes to be written, with the final counts. Both passes must yield the same
 * length, so the formats and the padding may not change in between.
 */
#include "header_list.h"

#include "common/riff.h"

#include <algorithm>

namespace {

constexpr uint32_t usualMoviePosition = 500;
constexpr uint32_t leastAlignedStart = 512;
constexpr uint32_t bufferAllowance = 32; // for chunk headers, in the suggested buffer sizes
constexpr int32_t soundQuality = 1000;

// For a compressed stream the image size is that of its largest frame.
CodecFormat FormatToStore(const AviWriter& avi) {
    CodecFormat format = avi.storedFormat;
    if (!avi.IsUncompressed())
        format.header.biSizeImage = avi.maxVideoChunk;
    return format;
}

MainHeader MakeMainHeader(const AviWriter& avi) {
    const CompressorSettings& settings = avi.settings;
    const BITMAPINFOHEADER picture = FormatToStore(avi).header;
    // Widened to 64 bits and capped below, so that a large product does not wrap. Without a data
    // rate it is estimated: a picture of 10000 bytes and a slot of 6000 at 30/1 give 480000. That
    // branch needs a scale other than zero.
    const uint64_t bytesPerSecond =
        settings.dataRate > 0
            ? uint64_t(settings.dataRate) * dataRateUnitBytes
            : (uint64_t(picture.biSizeImage) + avi.slotSize) * (settings.rate / settings.scale);
    const auto padding = uint32_t(settings.paddingSize);
    return {.microsecondsPerFrame = uint32_t(FrameMicroseconds(settings)),
            .maxBytesPerSecond = uint32_t(std::min<uint64_t>(bytesPerSecond, UINT32_MAX)),
            .paddingGranularity = padding,
            .flags = uint32_t(AVIF_HASINDEX | (padding ? AVIF_ISINTERLEAVED : 0)),
            .totalFrames = uint32_t(avi.frameCount),
            .initialFrames = avi.initialSlots,
            .streams = avi.HasSoundFormat() ? 2u : 1u,
            .suggestedBufferSize = avi.slotSize + avi.maxVideoChunk + padding + bufferAllowance,
            .width = picture.biWidth,
            .height = picture.biHeight};
}

void AppendStream(Bytes& head, const StreamHeader& header, std::span<const uint8_t> format) {
    const OpenChunk list(head, FourCC("LIST"), FourCC("strl"));
    AppendChunk(head, FourCC("strh"), BytesOf(header));
    AppendChunk(head, FourCC("strf"), format);
}

void AppendHeaders(Bytes& head, const AviWriter& avi) {
    AppendChunk(head, FourCC("avih"), BytesOf(MakeMainHeader(avi)));

    const CodecFormat format = FormatToStore(avi);
    const BITMAPINFOHEADER& picture = format.header;
    // Video goes first and so becomes stream 0, with sound behind it as stream 1. The format is
    // cut off behind the colours in use: a 40-byte header with 256 colours takes 40 + 256 * 4 =
    // 1064 bytes.
    AppendStream(head,
                 {.type = streamtypeVIDEO,
                  .handler = UpperCaseCode(avi.settings.fccHandler),
                  .priority = 1,
                  .scale = avi.settings.scale,
                  .rate = avi.settings.rate,
                  .length = uint32_t(avi.frameCount),
                  .suggestedBufferSize = avi.maxVideoChunk + bufferAllowance,
                  .quality = avi.settings.quality,
                  .frame = {0, 0, picture.biWidth, picture.biHeight}},
                 BytesOf(format).first(picture.biSize + picture.biClrUsed * sizeof(RGBQUAD)));

    if (avi.HasSoundFormat())
        AppendStream(head,
                     {.type = streamtypeAUDIO,
                      .initialFrames = avi.initialSlots,
                      .scale = 1,
                      .rate = avi.audioFormat.wf.nSamplesPerSec,
                      .length = uint32_t(avi.audioSampleCount),
                      .suggestedBufferSize = avi.slotSize,
                      .quality = soundQuality},
                     BytesOf(avi.audioFormat));
}

} // namespace

uint32_t MoviePosition(const AviWriter& avi) {
    Bytes headers;
    AppendHeaders(headers, avi);
    // Counts the RIFF and "hdrl" list headers, 12 bytes each, and the 8 of the JUNK chunk that
    // MakeFileHead puts behind the headers.
    const auto needed = uint32_t(2 * listHeaderBytes + headers.size() + sizeof(ChunkHeader));
    const auto padding = uint32_t(avi.settings.paddingSize);
    if (padding == 0)
        return std::max(usualMoviePosition, needed);

    // The headers of the movie's list and of the first record's lie in front of the first chunk.
    constexpr uint32_t lead = 2 * listHeaderBytes;
    // With a padding of 2048 the list begins at 2024 and the first chunk at 2048. If the headers
    // need 600 bytes and the padding is 512, 488 is too little: 624 is rounded up to 1024, and the
    // list begins at 1000.
    const uint32_t usual = std::max(padding, leastAlignedStart) - lead;
    return usual >= needed ? usual : (needed + lead + padding - 1) / padding * padding - lead;
}

Bytes MakeFileHead(const AviWriter& avi, uint32_t fileSize) {
    constexpr uint32_t chunkHeaderBytes = sizeof(ChunkHeader);
    Bytes head;
    Append(head, BytesOf(ChunkHeader{FourCC("RIFF"), fileSize - chunkHeaderBytes}));
    Append(head, BytesOf(FourCC("AVI ")));
    {
        const OpenChunk list(head, FourCC("LIST"), FourCC("hdrl"));
        AppendHeaders(head, avi);
        const OpenChunk filler(head, FourCC("JUNK"));
        // Stretches the filler up to the "movi" list. The position must be the one from
        // MoviePosition, since a smaller one would cut headers off.
        head.resize(avi.moviePosition);
    }
    // A chunk's size leaves out its own header but counts the type word: a list at 500 with
    // writePos at 10000 gets 9492.
    const uint32_t movieSize = avi.writePos - avi.moviePosition - chunkHeaderBytes;
    Append(head, BytesOf(ChunkHeader{FourCC("LIST"), movieSize}));
    Append(head, BytesOf(FourCC("movi")));
    return head;
}
