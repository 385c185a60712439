/*
 * Reads, writes and copies single bitmap files. Reading settles the output size first, checks it
 * against the room, and only then fills the destination, either straight from the file or by
 * picking rows and columns out of it. Writing and copying both end in one helper that creates the
 * file and removes it again on failure.
 */
#include "frames.h"

#include <algorithm>
#include <cstring>

namespace {

// The source position of each of `count` steps over `length` pixels.
std::vector<int32_t> SamplePositions(int32_t length, int32_t count) {
    std::vector<int32_t> positions(count);
    const float step = float(length) / float(count);
    float position = 0;
    for (int32_t& sample : positions) {
        // Adding up a rounded step can drift to the end of the range, so the last pixel is the
        // limit. 10 pixels in 4 steps give a step of 2.5 and the positions 0, 2, 5 and 7.
        sample = std::min(int32_t(position), length - 1);
        position += step;
    }
    return positions;
}

// Picks pixels without blending them, which also suits 8-bit indexes. Pixels must be whole bytes,
// so ReadFrameFile does not send smaller depths here.
bool ReadShrunk(const File& file, const BmpLayout& layout, SIZE size, uint8_t* pixels) {
    const BITMAPINFOHEADER& source = layout.format.header;
    const size_t pixelBytes = source.biBitCount / 8;
    const size_t rowBytes = RowBytes(size.cx, source.biBitCount);
    const std::vector<int32_t> columns = SamplePositions(source.biWidth, size.cx);
    Bytes sourceRow(RowBytes(source.biWidth, source.biBitCount));

    for (const int32_t row : SamplePositions(source.biHeight, size.cy)) {
        // The output runs bottom-up. In a top-down file of 100 rows, output row 0 is therefore
        // stored row 99.
        const uint64_t storedRow = layout.topDown ? source.biHeight - 1 - row : row;
        if (!ReadAt(file, layout.bitsOffset + storedRow * sourceRow.size(), sourceRow.data(),
                    sourceRow.size()))
            return false;
        uint8_t* next = pixels;
        for (const int32_t column : columns)
            next = std::copy_n(&sourceRow[column * pixelBytes], pixelBytes, next);
        pixels += rowBytes;
        // Clears the padding at the end of the row.
        std::fill(next, pixels, 0);
    }
    return true;
}

bool WriteNewFile(const std::string& path, std::span<const uint8_t> head,
                  std::span<const uint8_t> rest) {
    File file = CreateForWriting(path);
    if (!file)
        return false;
    const bool written = WriteAt(file, 0, head.data(), head.size()) &&
                         WriteAt(file, head.size(), rest.data(), rest.size());
    // The close comes first so that it happens even after a failed write; an open file could not
    // be removed. A failed close counts as a failed write.
    if (CloseFile(file) && written)
        return true;
    RemoveFile(path);
    return false;
}

} // namespace

bool ReadFrameFile(const std::string& path, SIZE need, void* destination, uint64_t room) {
    const File file = OpenForReading(path);
    const auto layout = ReadBmpLayout(file);
    if (!layout || layout->format.header.biCompression != BI_RGB)
        return false;

    VideoFormat format = layout->format;
    BITMAPINFOHEADER& header = format.header;
    const SIZE own{header.biWidth, header.biHeight};
    const bool shrinkable = own.cx >= need.cx && own.cy >= need.cy && header.biBitCount >= 8;
    const SIZE size = shrinkable ? CoveringSize(own, need) : own;
    header.biWidth = size.cx;
    header.biHeight = size.cy;
    header.biSizeImage = DWORD(ImageBytes(size.cx, size.cy, header.biBitCount));
    // Checked before BeginPackedDib, the first step that touches the destination.
    if (HeaderAndColorBytes(header) + header.biSizeImage > room)
        return false;

    uint8_t* pixels = BeginPackedDib(destination, format);
    if (size.cx == own.cx && size.cy == own.cy)
        return ReadBmpPixels(file, *layout, pixels);
    return ReadShrunk(file, *layout, size, pixels);
}

bool WriteFrameFile(const std::string& path, const VideoFormat& format, const void* bits) {
    const size_t formatBytes = HeaderAndColorBytes(format.header);
    // With 256 colors this is 14 + 40 + 1024 = 1078.
    const auto bitsOffset = DWORD(sizeof(BITMAPFILEHEADER) + formatBytes);
    const BITMAPFILEHEADER fileHeader{.bfType = bmpSignature,
                                      .bfSize = bitsOffset + format.header.biSizeImage,
                                      .bfOffBits = bitsOffset};
    Bytes head;
    Append(head, BytesOf(fileHeader));
    Append(head, BytesOf(format).first(formatBytes));
    return WriteNewFile(path, head, {static_cast<const uint8_t*>(bits), format.header.biSizeImage});
}

bool CopyFrameFile(const std::string& from, const std::string& to) {
    // The source is read completely before the target is created, and its headers are copied
    // unchanged.
    const auto contents = ReadWholeFile(from);
    return contents && WriteNewFile(to, *contents, {});
}
