/*
 * Builds small AVI files in memory, together with the raw pixels that a right decoder must give
 * back for them. One set of formulas yields the colour index for a pixel, row and frame, and both
 * the clip's encoders and the expected picture draw on it, so a change there moves both alike. The
 * clip's chunks go through the general writer, which wraps them in headers and an index. A further
 * part can then be appended to a finished file.
 */
#include "tests/support/hand_made_avi.h"

#include "common/bitmaps.h"
#include "common/riff.h"

#include <algorithm>

namespace {

// The high word holds the last two characters, so the stream number before them plays no part. A
// palette change such as "00pc" does not count, which keeps it out of the frame totals in the
// headers.
bool IsFrame(const HandMadeChunk& chunk) {
    return HIWORD(chunk.id) == HIWORD(FourCC("00dc")) || HIWORD(chunk.id) == HIWORD(FourCC("00db"));
}

constexpr SIZE fewColorSize{16, 8};

// Pixel x of row y (counted from the bottom) in frame n.
uint8_t FewColorPixel(int bitCount, int x, int y, int n) {
    // The modulo keeps the index within the colour table: x = 15, y = 7, n = 2 gives 46, which is
    // 14 at 4 bits and 0 at 1 bit.
    return uint8_t((x + 3 * y + 5 * n) % (1 << bitCount));
}

// Run-length rows alternate between the coding's two modes: pixels as they are, and runs of a pair.
// Odd rows are two runs, each of eight pixels, since a frame of exactly the size of its pixels
// would pass for uncompressed.
uint8_t RunLengthPixel(int x, int y, int n) {
    if (y % 2 == 0)
        return FewColorPixel(4, x, y, n);
    // In row 1 of frame 0 the first run alternates between 1 + 3 = 4 and 8 + 3 = 11, the second
    // between 5 and 12.
    const int run = x / 8;
    return FewColorPixel(4, y + run + (x % 2 ? 7 : 0), y, n);
}

uint8_t FewColorIndex(int bitCount, DWORD compression, int x, int y, int n) {
    return compression == BI_RLE4 ? RunLengthPixel(x, y, n) : FewColorPixel(bitCount, x, y, n);
}

RGBQUAD FewColor(int index) {
    return {uint8_t(index * 16), uint8_t(255 - index * 16), uint8_t(index * 37 % 256), 0};
}

Bytes PackedRows(int bitCount, int n) {
    const auto [width, height] = fewColorSize;
    Bytes pixels(ImageBytes(width, height, bitCount));
    const uint64_t rowBytes = RowBytes(width, bitCount);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int bit = x * bitCount;
            // The leftmost pixel takes the highest bits: at 1 bit, x = 9 lands in byte 1, shifted
            // left by 8 - 1 - 1 = 6. The OR relies on bytes that start at zero.
            pixels[y * rowBytes + bit / 8] |=
                uint8_t(FewColorPixel(bitCount, x, y, n) << (8 - bitCount - bit % 8));
        }
    return pixels;
}

Bytes RunLengthRows(int n) {
    const auto [width, height] = fewColorSize;
    Bytes frame;
    for (int y = 0; y < height; ++y) {
        if (y % 2 == 0) {
            // A zero and then a count of three or more announce that many pixels as they are, here
            // packed two to a byte.
            frame.insert(frame.end(), {0, uint8_t(width)});
            for (int x = 0; x < width; x += 2)
                frame.push_back(
                    uint8_t(RunLengthPixel(x, y, n) << 4 | RunLengthPixel(x + 1, y, n)));
            // Such pixels must fill whole 16-bit words. All that stands before them has an even
            // size, so the size of the frame tells; 16 pixels take 8 bytes and need no filler.
            if (frame.size() % 2)
                frame.push_back(0);
        } else {
            for (const int x : {0, 8})
                frame.insert(frame.end(), {8, uint8_t(RunLengthPixel(x, y, n) << 4 |
                                                      RunLengthPixel(x + 1, y, n))});
        }
        frame.insert(frame.end(), {0, uint8_t(y + 1 < height ? 0 : 1)}); // the row's end, or all
    }
    // Four rows of 12 bytes and four of 6 make 72, against 64 for the uncompressed pixels. A
    // single run for each odd row would have made exactly 64.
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
            // Offsets in the index count from the word "movi" itself, so the first chunk stands at
            // 4.
            const size_t origin = file.size() - sizeof(uint32_t);
            for (const HandMadeChunk& chunk : chunks) {
                // Noted before the chunk is appended, while the end of the file is still the place
                // where the chunk will start.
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

// The new form goes behind what the file already holds and leaves its headers alone, so their
// frame totals do not include these frames either.
void AppendFurtherPart(Bytes& file, const std::vector<Bytes>& frames) {
    const OpenChunk form(file, FourCC("RIFF"), FourCC("AVIX"));
    const OpenChunk movie(file, FourCC("LIST"), FourCC("movi"));
    for (const Bytes& frame : frames)
        AppendChunk(file, FourCC("00db"), frame);
}

Bytes FewColorClip(int bitCount, DWORD compression) {
    VideoFormat format{MakeBitmapHeader(fewColorSize.cx, fewColorSize.cy, bitCount)};
    format.header.biCompression = compression;
    format.header.biClrUsed = 1u << bitCount;
    for (int i = 0; i < 1 << bitCount; ++i)
        format.colors[i] = FewColor(i);
    std::vector<HandMadeChunk> chunks;
    for (int n = 0; n < fewColorFrames; ++n)
        chunks.push_back({compression == BI_RLE4 ? FourCC("00dc") : FourCC("00db"),
                          compression == BI_RLE4 ? RunLengthRows(n) : PackedRows(bitCount, n)});
    // The length of a coded frame depends on the layout of its rows and not on n, so the first
    // frame's size holds for the others.
    if (compression == BI_RLE4)
        format.header.biSizeImage = DWORD(chunks.front().data.size());
    return HandMadeAvi(format, compression == BI_RLE4 ? FourCC("mrle") : 0, chunks);
}

Bytes FewColorFrame(int bitCount, DWORD compression, int n) {
    Bytes raw;
    // Rows are numbered from the bottom, so counting down puts the top row first. The fourth byte
    // of each RGBQUAD is dropped.
    for (int y = fewColorSize.cy - 1; y >= 0; --y)
        for (int x = 0; x < fewColorSize.cx; ++x)
            Append(raw, BytesOf(FewColor(FewColorIndex(bitCount, compression, x, y, n))).first(3));
    return raw;
}
