/*
 * Compresses frames one at a time for a file being written, with a Video for Windows codec.
 * OpenEncoder picks the codec and the stored format, BeginEncoding reserves the buffers and starts
 * compression, and EncodeFrame then turns each picture into a chunk. The formats and settings live
 * in the AviStreams passed to each call and must stay the same once compression has begun. The
 * Encoder holds what carries over between frames: the output buffer, the previous picture and the
 * key frame count.
 */
#include "encoder.h"

#include "codecs.h"

#include "common/message_box.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr LONG unknownFrameCount = 2000000000;

// Tells the codec what is left of the data rate after sound and padding. At 15 frames a second,
// 1470 bytes of sound and 30 of padding per frame take 22500 bytes a second, so a rate of 300000
// leaves 277500. False means that the user declined or the codec reported an error.
bool AnnounceDataRate(const Encoder& encoder, const AviStreams& streams, uint32_t soundBytes) {
    const CompressorSettings& settings = streams.settings;
    const double overhead = FramesPerSecond(settings) * (soundBytes + double(settings.paddingSize));
    const double dataRate = settings.dataRate * double(dataRateUnitBytes) - std::trunc(overhead);
    if (dataRate < 0 && ShowBox(GetActiveWindow(),
                                "The data rate is set too low to fit the audio and the video.\n"
                                "Continue with a defualt rate?",
                                aviCaption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;

    ICCOMPRESSFRAMES frames{.dwFlags = settings.paddingSize ? DWORD(ICCOMPRESSFRAMES_PADDING) : 0,
                            .lpbiOutput = HeaderOf(streams.storedFormat),
                            .lpbiInput = HeaderOf(streams.decodedFormat),
                            .lFrameCount = unknownFrameCount,
                            .lQuality = settings.quality,
                            .lDataRate = LONG(std::clamp<double>(dataRate, 0, INT32_MAX)),
                            .lKeyRate = settings.keyFrameRate,
                            .dwRate = settings.rate,
                            .dwScale = settings.scale,
                            .dwOverheadPerFrame = soundBytes};
    // A codec that does not know the message goes by the budget that comes with each frame.
    const auto answer = LONG(ICSendMessage(encoder.codec.get(), ICM_COMPRESS_FRAMES_INFO,
                                           DWORD_PTR(&frames), sizeof frames));
    return answer == ICERR_OK || answer == ICERR_UNSUPPORTED;
}

} // namespace

// The body runs before the members are destroyed, so the codec is still open when compression
// ends.
Encoder::~Encoder() {
    if (begun)
        ICCompressEnd(codec.get());
}

bool OpenEncoder(Encoder& encoder, AviStreams& streams) {
    CompressorSettings& settings = streams.settings;
    encoder.codec = OpenCompressor(settings.fccHandler);
    const HIC codec = encoder.codec.get();
    if (!codec)
        return false;
    ICSendMessage(codec, ICM_SETQUALITY, DWORD_PTR(&settings.quality), sizeof settings.quality);
    const auto stored = CompressedFormat(codec, settings.fccHandler, streams.decodedFormat);
    if (!stored)
        return false;
    streams.storedFormat = *stored;
    // EncodeFrame divides by this to count key frames, so it must not be 0.
    settings.keyFrameRate = std::max(settings.keyFrameRate, 1);
    encoder.codecFlags = DescribeCodec(codec).value_or(CodecInfo{}).flags;
    return true;
}

// Repeated calls return at once after a success, so it can be called ahead of every frame. After a
// failure the next call goes through all the steps again, the question to the user included.
bool BeginEncoding(Encoder& encoder, const AviStreams& streams, uint32_t soundBytes) {
    const CompressorSettings& settings = streams.settings;
    if (encoder.begun)
        return true;
    // Only a codec that can compress to a given size gets a budget; for others it stays 0, which
    // means no limit.
    if ((encoder.codecFlags & VIDCF_CRUNCH) && settings.dataRate > 0) {
        if (!AnnounceDataRate(encoder, streams, soundBytes))
            return false;
        // With a frame budget of 20000 bytes, 1470 of sound and 30 of padding, 18500 remain for
        // the picture.
        encoder.frameBudget = DWORD(
            std::max<int64_t>(FrameByteBudget(settings) - soundBytes - settings.paddingSize, 0));
    }
    encoder.output.resize(streams.storedFormat.header.biSizeImage);
    // A codec with this flag keeps the previous picture itself. The buffer then stays empty, and
    // EncodeFrame takes that as the sign to pass none.
    if (!(encoder.codecFlags & VIDCF_FASTTEMPORALC))
        encoder.previousFrame.resize(streams.decodedFormat.header.biSizeImage);
    encoder.begun = ICCompressBegin(encoder.codec.get(), HeaderOf(streams.decodedFormat),
                                    HeaderOf(streams.storedFormat)) == ICERR_OK;
    return encoder.begun;
}

std::optional<StoredFrame> EncodeFrame(Encoder& encoder, const AviStreams& streams,
                                       const void* bits) {
    // The exchange clears previousValid on every call, so the caller has to set it again once the
    // frame is in the file; otherwise the next frame becomes a key frame. That keeps a delta frame
    // from following a picture the file does not hold.
    const bool forceKey = !std::exchange(encoder.previousValid, false) || encoder.keyCounter == 0;
    const bool givePrevious = !forceKey && !encoder.previousFrame.empty();
    // With a key frame rate of 3 the counter runs 0, 1, 2, 0, so frames 0, 3 and 6 are forced to
    // be key frames.
    encoder.keyCounter = (encoder.keyCounter + 1) % streams.settings.keyFrameRate;

    BITMAPINFOHEADER* input = HeaderOf(streams.decodedFormat);
    // A copy, since the codec writes the length of each chunk into the header, while the stored
    // format must keep the largest size.
    CodecFormat output = streams.storedFormat;
    DWORD type = untypedChunk;
    DWORD flags = forceKey ? AVIIF_KEYFRAME : 0;
    if (ICCompress(encoder.codec.get(), forceKey ? ICCOMPRESS_KEYFRAME : 0, &output.header,
                   encoder.output.data(), input, const_cast<void*>(bits), &type, &flags,
                   streams.frameCount, encoder.frameBudget, streams.settings.quality,
                   givePrevious ? input : nullptr,
                   givePrevious ? encoder.previousFrame.data() : nullptr) != ICERR_OK ||
        output.header.biSizeImage > encoder.output.size())
        return std::nullopt;

    // Done after compressing, because the codec still needed the older picture. It copies nothing
    // when the codec keeps its own; otherwise bits must hold a whole decoded image.
    std::copy_n(static_cast<const uint8_t*>(bits), encoder.previousFrame.size(),
                encoder.previousFrame.begin());
    // The key flag is the codec's answer, as it may make a key frame unasked. The data points into
    // the output buffer, and a type of 0 is replaced by untypedChunk.
    return StoredFrame{std::span(encoder.output).first(output.header.biSizeImage),
                       uint32_t(flags & AVIIF_KEYFRAME),
                       LOWORD(type) ? LOWORD(type) : untypedChunk};
}
