/*
 * Answers the messages that Video for Windows sends to a compressor, for uncompressed input of 8
 * or 16 bits. Video1DriverProc passes each message to Drive together with Answer, which picks the
 * function for it. Begin copies the input format into a new encoder, Compress runs that encoder
 * once for each frame, and the end message drops it. Compress therefore gives an error outside
 * that span.
 */
#include "drivers.h"
#include "instance.h"
#include "video1_encoder.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr uint32_t video1Compression = FourCC("MSVC");
constexpr DWORD usualQuality = 7500;

struct Compressor {
    uint32_t code;
    std::optional<Video1Encoder> encoder; // between begin and end
};

// Asks for the plain header size because FormatAt reads the colour table straight behind it, and
// the limit of 256 colours bounds that copy. Sides of at least 4 make sure of one whole block.
// Without an output, the input alone is judged.
bool Accepts(const BITMAPINFOHEADER* input, const BITMAPINFOHEADER* output = nullptr) {
    if (!input || input->biSize != sizeof *input || input->biCompression != BI_RGB ||
        (input->biBitCount != 8 && input->biBitCount != 16) || input->biClrUsed > 256 ||
        !IsSaneFrameSize(input->biWidth, input->biHeight) || input->biWidth < 4 ||
        input->biHeight < 4)
        return false;
    return !output || (SameCodec(output->biCompression, video1Compression) &&
                       output->biBitCount == input->biBitCount &&
                       output->biWidth == input->biWidth && output->biHeight == input->biHeight);
}

// A copy of a header and of the colour table behind it.
VideoFormat FormatAt(const BITMAPINFOHEADER* header) {
    VideoFormat format{*header};
    // With 8 bits a count of 0 means all 256 colours. With 16 bits no table is copied, whatever
    // the header says.
    format.header.biClrUsed = header->biBitCount > 8 ? 0
                              : header->biClrUsed    ? header->biClrUsed
                                                     : 256;
    std::memcpy(format.colors, header + 1, format.header.biClrUsed * sizeof(RGBQUAD));
    return format;
}

// Returns the bytes filled in, or 0 if the record is too small. VIDCF_FASTTEMPORALC tells the
// caller that the driver keeps the previous frame itself, which the encoder's block history does.
LRESULT Describe(ICINFO* info, size_t size) {
    if (!info || size < sizeof *info)
        return 0;
    *info = {.dwSize = sizeof *info,
             .fccType = ICTYPE_VIDEO,
             .fccHandler = video1Compression,
             .dwFlags = VIDCF_QUALITY | VIDCF_TEMPORAL | VIDCF_FASTTEMPORALC,
             .dwVersionICM = ICVERSION};
    std::wcscpy(info->szName, L"Video 1");
    std::wcscpy(info->szDescription, L"Video 1");
    return sizeof *info;
}

// Without an output, the answer is the size that one needs.
LRESULT ProposeFormat(const BITMAPINFOHEADER* input, BITMAPINFOHEADER* output) {
    if (!Accepts(input))
        return ICERR_BADFORMAT;
    VideoFormat format = FormatAt(input);
    if (!output)
        return HeaderAndColorBytes(format.header);
    format.header.biCompression = video1Compression;
    // This is the worst case, as the true size is known only after coding. Compress then writes
    // the real one for each frame.
    format.header.biSizeImage = DWORD(MostVideo1Bytes(*input));
    BeginPackedDib(output, format);
    return ICERR_OK;
}

LRESULT Begin(Compressor& compressor, const BITMAPINFOHEADER* input,
              const BITMAPINFOHEADER* output) {
    if (!Accepts(input, output))
        return ICERR_BADFORMAT;
    // A new encoder has no block history, so Compress makes the next frame a key frame even if the
    // flags do not ask for one.
    compressor.encoder = Video1Encoder{FormatAt(input)};
    return ICERR_OK;
}

LRESULT Compress(Compressor& compressor, const ICCOMPRESS& job) {
    if (!compressor.encoder)
        return ICERR_ERROR;
    const bool keyFrame = (job.dwFlags & ICCOMPRESS_KEYFRAME) || compressor.encoder->blocks.empty();
    // ICQUALITY_DEFAULT is -1, which as a DWORD lies far above ICQUALITY_HIGH and so becomes 7500.
    // Values from 0 to 10000 pass unchanged.
    const DWORD quality = job.dwQuality > ICQUALITY_HIGH ? usualQuality : job.dwQuality;
    job.lpbiOutput->biSizeImage =
        DWORD(EncodeVideo1(*compressor.encoder, static_cast<const uint8_t*>(job.lpInput), keyFrame,
                           int(quality), static_cast<uint8_t*>(job.lpOutput)));
    if (job.lpckid)
        *job.lpckid = cktypeDIBcompressed;
    if (job.lpdwFlags)
        *job.lpdwFlags = keyFrame ? AVIIF_KEYFRAME : 0;
    return ICERR_OK;
}

LRESULT Answer(Compressor& compressor, UINT message, LPARAM first, LPARAM second) {
    const auto* input = As<BITMAPINFOHEADER>(first);
    auto* output = As<BITMAPINFOHEADER>(second);
    switch (message) {
    case ICM_GETINFO: return Describe(As<ICINFO>(first), second);
    case ICM_COMPRESS_QUERY: return Accepts(input, output) ? ICERR_OK : ICERR_BADFORMAT;
    case ICM_COMPRESS_GET_FORMAT: return ProposeFormat(input, output);
    case ICM_COMPRESS_GET_SIZE: return Accepts(input) ? MostVideo1Bytes(*input) : 0;
    case ICM_COMPRESS_BEGIN: return Begin(compressor, input, output);
    case ICM_COMPRESS: return Compress(compressor, *As<ICCOMPRESS>(first));
    case ICM_COMPRESS_END: compressor.encoder.reset(); return ICERR_OK;
    default: return ICERR_UNSUPPORTED;
    }
}

} // namespace

LRESULT CALLBACK Video1DriverProc(DWORD_PTR id, HDRVR, UINT message, LPARAM first, LPARAM second) {
    return Drive(id, message, first, second, Answer);
}
