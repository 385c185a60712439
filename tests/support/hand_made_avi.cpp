#include "tests/support/hand_made_avi.h"

#include "common/bitmaps.h"
#include "common/riff.h"

#include <algorithm>

namespace {

bool IsFrame(const HandMadeChunk& chunk) {
    return HIWORD(chunk.id) == HIWORD(FourCC("00dc")) || HIWORD(chunk.id) == HIWORD(FourCC("00db"));
}

// Pixel x of row y (counted from the bottom) in frame n.
uint8_t FewColorPixel(int bitCount, int x, int y, int n) {
    return uint8_t((x + 3 * y + 5 * n) % (1 << bitCount));
}

Bytes PackedRows(int bitCount, SIZE size, int n) {
    Bytes pixels(ImageBytes(size.cx, size.cy, bitCount));
    const uint64_t rowBytes = RowBytes(size.cx, bitCount);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            const int bit = x * bitCount;
            pixels[y * rowBytes + bit / 8] |=
                uint8_t(FewColorPixel(bitCount, x, y, n) << (8 - bitCount - bit % 8));
        }
    return pixels;
}

// Rows alternate between the two modes of the coding: pixels as they are, and runs of a pair.
Bytes RunLengthRows(SIZE size, int n) {
    Bytes frame;
    for (int y = 0; y < size.cy; ++y) {
        if (y % 2 == 0) {
            frame.insert(frame.end(), {0, uint8_t(size.cx)});
            for (int x = 0; x < size.cx; x += 2)
                frame.push_back(
                    uint8_t(FewColorPixel(4, x, y, n) << 4 | FewColorPixel(4, x + 1, y, n)));
            if (frame.size() % 2)
                frame.push_back(0);
        } else {
            // In two runs: a frame of exactly the size of its pixels would pass for uncompressed.
            for (const int x : {0, 1}) {
                const auto pair =
                    uint8_t(FewColorPixel(4, y + x, y, n) << 4 | FewColorPixel(4, y + x + 7, y, n));
                frame.insert(frame.end(), {uint8_t(size.cx / 2), pair});
            }
        }
        frame.insert(frame.end(), {0, uint8_t(y + 1 < size.cy ? 0 : 1)}); // the row's end, or all
    }
    return frame;
}

} // namespace

Bytes HandMadeAvi(const VideoFormat& format, uint32_t handler,
                  const std::vector<HandMadeChunk>& chunks) {
    const BITMAPINFOHEADER& header = format.header;
    const auto frames = uint32_t(std::ranges::count_if(chunks, IsFrame));
    Bytes file;
    {
        const OpenChunk riff(file, FourCC("RIFF"), FourCC("AVI "));
        {
            const OpenChunk list(file, FourCC("LIST"), FourCC("hdrl"));
            AppendChunk(file, FourCC("avih"),
                        BytesOf(MainAVIHeader{.dwMicroSecPerFrame = 40000,
                                              .dwFlags = AVIF_HASINDEX,
                                              .dwTotalFrames = frames,
                                              .dwStreams = 1,
                                              .dwWidth = DWORD(header.biWidth),
                                              .dwHeight = DWORD(header.biHeight)}));
            const OpenChunk stream(file, FourCC("LIST"), FourCC("strl"));
            AppendChunk(file, FourCC("strh"),
                        BytesOf(AVIStreamHeader{.fccType = streamtypeVIDEO,
                                                .fccHandler = handler,
                                                .dwScale = 1,
                                                .dwRate = 25,
                                                .dwLength = frames}));
            AppendChunk(file, FourCC("strf"), BytesOf(format).first(HeaderAndColorBytes(header)));
        }
        std::vector<AVIINDEXENTRY> index;
        {
            const OpenChunk movie(file, FourCC("LIST"), FourCC("movi"));
            const size_t origin = file.size() - sizeof(uint32_t);
            for (const HandMadeChunk& chunk : chunks) {
                index.push_back({chunk.id, chunk.flags, uint32_t(file.size() - origin),
                                 uint32_t(chunk.data.size())});
                AppendChunk(file, chunk.id, chunk.data);
            }
        }
        AppendChunk(
            file, FourCC("idx1"),
            {reinterpret_cast<const uint8_t*>(index.data()), index.size() * sizeof(AVIINDEXENTRY)});
    }
    return file;
}

Bytes FewColorClip(int bitCount, DWORD compression) {
    constexpr SIZE size{16, 8};
    VideoFormat format{MakeBitmapHeader(size.cx, size.cy, bitCount)};
    format.header.biCompression = compression;
    format.header.biClrUsed = 1u << bitCount;
    for (int i = 0; i < 1 << bitCount; ++i)
        format.colors[i] = {uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 37 % 256), 0};
    std::vector<HandMadeChunk> chunks;
    for (int n = 0; n < 3; ++n)
        chunks.push_back(
            {compression == BI_RLE4 ? FourCC("00dc") : FourCC("00db"),
             compression == BI_RLE4 ? RunLengthRows(size, n) : PackedRows(bitCount, size, n)});
    if (compression == BI_RLE4)
        format.header.biSizeImage = DWORD(chunks.front().data.size());
    return HandMadeAvi(format, compression == BI_RLE4 ? FourCC("mrle") : 0, chunks);
}
