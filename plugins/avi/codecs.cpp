/*
 * Finds a codec through Video for Windows and puts one of the program's own drivers in its place
 * when the installed one is missing or fails a trial. For compressing, the trial is
 * CanCompressDepth, which builds on CompressedFormat; for playing it is CanDraw.
 */
#include "codecs.h"

#include "standins/codec/drivers.h"

namespace {

Codec OpenOwnCodec(uint32_t code, UINT mode, DRIVERPROC driver) {
    const auto address = reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(driver));
    return Codec(ICOpenFunction(ICTYPE_VIDEO, code, mode, address));
}

} // namespace

std::optional<CodecInfo> DescribeCodec(HIC codec) {
    ICINFO info{.dwSize = sizeof info};
    if (ICGetInfo(codec, &info, sizeof info) <= 0)
        return std::nullopt;
    char text[2 * std::size(info.szDescription)];
    // Bounded by the array, so a description that fills it without a terminator is still read
    // correctly.
    const auto length = int(wcsnlen(info.szDescription, std::size(info.szDescription)));
    const int size = WideCharToMultiByte(CP_ACP, 0, info.szDescription, length, text, sizeof text,
                                         nullptr, nullptr);
    return CodecInfo{info.dwFlags, std::string(text, size)};
}

Codec OpenCompressor(uint32_t code) {
    Codec installed = OpenInstalledCodec(code, ICMODE_COMPRESS);
    // Only this code has a substitute for compressing. For any other, the installed codec is
    // returned as it is, even when empty.
    if (SameCodec(code, video1Codec) && !(installed && CanCompressDepth(installed.get(), 16)))
        return OpenOwnCodec(code, ICMODE_COMPRESS, Video1DriverProc);
    return installed;
}

std::optional<CodecFormat> CompressedFormat(HIC compressor, uint32_t code,
                                            const VideoFormat& input) {
    CodecFormat output{input};
    BITMAPINFOHEADER& header = output.header;
    header.biCompression = code;
    // The results are compared as LONG because error codes are negative. A size larger than
    // `output` is refused before the codec writes its format there.
    if (LONG(ICCompressQuery(compressor, HeaderOf(input), nullptr)) == ICERR_BADFORMAT ||
        LONG(ICCompressGetFormatSize(compressor, HeaderOf(input))) > LONG(sizeof output) ||
        LONG(ICCompressGetFormat(compressor, HeaderOf(input), &header)) < 0)
        return std::nullopt;
    const auto most = LONG(ICCompressGetSize(compressor, HeaderOf(input), &header));
    // The colour count is limited first, so the product after it cannot overflow.
    if (most <= 0 || header.biClrUsed > std::size(output.colors) ||
        header.biSize + header.biClrUsed * sizeof(RGBQUAD) > sizeof output)
        return std::nullopt;
    header.biSizeImage = most;
    return output;
}

bool CanCompressDepth(HIC compressor, int bitCount) {
    // The depth is tried on a small sample: the compressor must name an output format and then
    // accept the pair.
    const VideoFormat sample{MakeBitmapHeader(120, 160, bitCount)};
    const auto output = CompressedFormat(compressor, 0, sample);
    return output && ICCompressQuery(compressor, HeaderOf(sample), HeaderOf(*output)) == ICERR_OK;
}

bool CanDraw(HIC codec, const VideoFormat& format) {
    return codec && ICDrawQuery(codec, HeaderOf(format)) == ICERR_OK;
}

Codec OpenDrawHandler(uint32_t code, const VideoFormat& stored) {
    Codec installed = OpenInstalledCodec(code, ICMODE_DECOMPRESS);
    if (CanDraw(installed.get(), stored) || (!installed && !SameCodec(code, uncompressedCodec)))
        return installed;
    return OpenOwnCodec(code, ICMODE_DRAW, DrawDriverProc);
}
