/*
 * Opens installed video codecs, settles on an uncompressed format that they can produce, decodes
 * chunks into it and draws the result. StartDecoder takes a stored format through NaturalOutput to
 * Decoder::Begin; Decode works only after a successful Begin, until End. The picture buffer lives
 * on between frames, because frames that are not key frames build on it.
 */
#include "common/video_codec.h"

#include "common/frame_checks.h"
#include "common/geometry.h"

#include <algorithm>

namespace {

// Codecs work in blocks, and neither stop at a picture's last row nor at a damaged chunk's end.
constexpr size_t marginRows = 16;
constexpr size_t chunkSlackBytes = 4096;

} // namespace

uint32_t UpperCaseCode(uint32_t code) {
    for (int shift = 0; shift < 32; shift += 8) {
        const uint8_t letter = uint8_t(code >> shift);
        // Only this byte changes: a lower-case letter is at least 0x61, so taking off 0x20 borrows
        // nothing from the next one. The code "cvid" becomes "CVID".
        if (letter >= 'a' && letter <= 'z')
            code -= uint32_t('a' - 'A') << shift;
    }
    return code;
}

Codec OpenInstalledCodec(uint32_t code, UINT mode) {
    // For code 0 the system would open whichever codec it finds first.
    if (code == 0 || SameCodec(code, uncompressedCodec))
        return nullptr;
    return Codec(ICOpen(ICTYPE_VIDEO, code, mode));
}

std::optional<VideoFormat> UncompressedFormat(const CodecFormat& format) {
    VideoFormat plain{format.header};
    BITMAPINFOHEADER& header = plain.header;
    // Size and depth are checked before anything is computed from them, so the image size and the
    // shift below work on sane values.
    if (!IsSaneFrameSize(header.biWidth, header.biHeight) || !IsBitmapDepth(header.biBitCount))
        return std::nullopt;
    header.biSize = sizeof header;
    header.biCompression = BI_RGB;
    header.biSizeImage = DWORD(ImageBytes(header.biWidth, header.biHeight, header.biBitCount));
    // A depth of 4 allows 16 colors and 8 allows 256; deeper pictures have no table. A count of 0
    // stands for the full table, and one that is too high is brought down to it.
    const DWORD mostColors = header.biBitCount > 8 ? 0 : 1u << header.biBitCount;
    if (header.biClrUsed == 0 || header.biClrUsed > mostColors)
        header.biClrUsed = mostColors;

    // The color table follows a header that may be longer than the standard one. The clamp keeps a
    // false size from starting inside the header or past the record, where the table is simply
    // empty.
    const auto table = BytesOf(format).subspan(
        std::clamp<size_t>(format.header.biSize, sizeof header, sizeof format));
    std::memcpy(plain.colors, table.data(),
                std::min<size_t>(table.size(), header.biClrUsed * sizeof(RGBQUAD)));
    return plain;
}

std::optional<VideoFormat> FrameFormat(const CodecFormat& format) {
    auto plain = UncompressedFormat(format);
    if (plain) {
        BITMAPINFOHEADER& header = plain->header;
        header.biBitCount = WORD(FrameDepthOf(header.biBitCount));
        // The image size depends on the depth, so it has to be computed again after the change.
        header.biSizeImage = DWORD(ImageBytes(header.biWidth, header.biHeight, header.biBitCount));
    }
    return plain;
}

// Codecs are never asked for fewer than 8 bits: some of them divide by zero at such depths.
std::optional<VideoFormat> NaturalOutput(HIC codec, const CodecFormat& stored) {
    const auto plain = FrameFormat(stored);
    // The program's own choice of format comes first; the codec's proposal is asked for only when
    // this one is refused.
    if (plain && ICDecompressQuery(codec, HeaderOf(stored), HeaderOf(*plain)) == ICERR_OK)
        return plain;

    CodecFormat proposed{plain.value_or(VideoFormat{})};
    const auto size = LONG(ICDecompressGetFormatSize(codec, HeaderOf(stored)));
    // Read as signed, an error code is negative. The size has to be checked before the codec
    // writes its format, or a large one would run past the record. Without a proposal the plain
    // format is returned even though the codec refused it, and Begin asks once more.
    if (size <= 0 || size > LONG(sizeof proposed) ||
        LONG(ICDecompressGetFormat(codec, HeaderOf(stored), &proposed.header)) < 0)
        return plain;
    const bool usable =
        proposed.header.biCompression == BI_RGB && IsFrameDepth(proposed.header.biBitCount);
    return usable ? UncompressedFormat(proposed) : std::nullopt;
}

bool Decoder::CanDecode(const CodecFormat& stored, const VideoFormat& decoded) const {
    return ICDecompressQuery(codec.get(), HeaderOf(stored), HeaderOf(decoded)) == ICERR_OK;
}

bool Decoder::Begin(const CodecFormat& stored, const VideoFormat& decoded) {
    // An earlier session has to be closed before its formats are overwritten.
    End();
    input = stored;
    output = decoded;
    margin = marginRows * RowBytes(output.header.biWidth, output.header.biBitCount);
    // The margin lies before and after the picture: with rows of 960 bytes it is 15360 bytes on
    // each side. Decode hands the codec the address behind the first one.
    picture.assign(output.header.biSizeImage + 2 * margin, 0);
    begun = CanDecode(input, output) &&
            ICDecompressBegin(codec.get(), &input.header, &output.header) == ICERR_OK;
    return begun;
}

bool Decoder::Decode(std::span<const uint8_t> chunk, bool keyFrame) {
    if (!begun || !FrameKeepsInBounds(chunk, input.header))
        return false;
    paddedChunk.assign(chunk.begin(), chunk.end());
    // The slack comes after the chunk's own bytes, and biSizeImage below still gives the codec the
    // chunk's real length.
    paddedChunk.resize(chunk.size() + chunkSlackBytes);
    // Whatever a key frame leaves out must not depend on what was decoded before it.
    if (keyFrame)
        std::ranges::fill(picture, 0);
    input.header.biSizeImage = DWORD(chunk.size());
    VideoFormat lent = output; // some codecs write into it
    // Negative results are errors; positive ones, such as ICERR_DONTDRAW, count as success.
    return LONG(ICDecompress(codec.get(), keyFrame ? 0 : ICDECOMPRESS_NOTKEYFRAME, &input.header,
                             paddedChunk.data(), &lent.header, picture.data() + margin)) >= 0;
}

void Decoder::End() {
    // Clearing the flag first makes a repeated End, or one without a Begin, do nothing.
    if (std::exchange(begun, false))
        ICDecompressEnd(codec.get());
}

std::unique_ptr<Decoder> StartDecoder(uint32_t code, const CodecFormat& stored) {
    Codec codec = OpenInstalledCodec(code, ICMODE_DECOMPRESS);
    // The format is settled while the codec is still held here; it then moves into the decoder,
    // which Begin needs in place.
    const auto decoded = codec ? NaturalOutput(codec.get(), stored) : std::nullopt;
    if (!decoded)
        return nullptr;
    auto decoder = std::make_unique<Decoder>(std::move(codec));
    return decoder->Begin(stored, *decoded) ? std::move(decoder) : nullptr;
}

bool DrawPicture(HDRAWDIB drawDib, HDC dc, const RECT& area, const VideoFormat& format,
                 const void* pixels) {
    // Having nowhere to draw counts as success, so the caller gets false only from a failed
    // drawing.
    if (!dc || IsRectEmpty(&area))
        return true;
    VideoFormat shown = format;
    BITMAPINFOHEADER& header = shown.header;
    // Set on the copy, so the caller's format may carry another image size, such as a chunk's.
    header.biSizeImage = DWORD(ImageBytes(header.biWidth, header.biHeight, header.biBitCount));
    // The default mode ANDs the pixels that shrinking merges, which draws dark lines.
    const SavedDC saved(dc);
    SetStretchBltMode(dc, COLORONCOLOR);
    return DrawDibDraw(drawDib, dc, area.left, area.top, Width(area), Height(area), &header,
                       const_cast<void*>(pixels), 0, 0, header.biWidth, header.biHeight,
                       DDF_HALFTONE | DDF_BACKGROUNDPAL);
}

bool DrawPicture(HDC dc, const RECT& area, const VideoFormat& format, const void* pixels) {
    // One handle serves all calls of this overload; if opening it fails, the next call tries
    // again.
    static DrawDib drawDib;
    if (!drawDib)
        drawDib.reset(DrawDibOpen());
    return DrawPicture(drawDib.get(), dc, area, format, pixels);
}
