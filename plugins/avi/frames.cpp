/*
 * Fetches pictures and sound from an open file through its indexes. A frame is copied, widened or
 * decoded, and an empty chunk stands for the picture before it, so lookups walk back to a frame
 * with data. The reader carries state between calls: a decoder opened on first need, the number of
 * the frame it last decoded, and a chunk buffer that is overwritten by later reads. Frame numbers
 * are used as indexes unchecked, so callers make sure of them first.
 */
#include "frames.h"

#include "common/sound.h"

#include <algorithm>

namespace {

bool IsEmpty(const AviReader& avi, int32_t frame) {
    return avi.videoIndex[frame].length <= emptyChunkBytes;
}

// The rows as they are stored, bottom-up. What a short chunk lacks is black.
bool ReadStoredRows(const AviReader& avi, int32_t frame, uint8_t* pixels) {
    const BITMAPINFOHEADER& header = avi.storedFormat.header;
    const IndexEntry& entry = avi.videoIndex[frame];
    // A chunk that is too long is cut off, so pixels needs room for biSizeImage bytes and no more.
    const size_t length = std::min<size_t>(entry.length, header.biSizeImage);
    if (!ReadAt(avi.file, entry.offset, pixels, length))
        return false;
    std::fill(pixels + length, pixels + header.biSizeImage, 0);
    // Comes after the fill, so that the black part is flipped along with the rows it belongs to.
    if (avi.topDown)
        FlipRows(pixels, RowBytes(header.biWidth, header.biBitCount), header.biHeight);
    return true;
}

// At the depth of the frames that the editor gets.
bool ReadUncompressed(const AviReader& avi, int32_t frame, uint8_t* pixels) {
    const BITMAPINFOHEADER& stored = avi.storedFormat.header;
    if (stored.biBitCount == avi.decodedFormat.header.biBitCount)
        return ReadStoredRows(avi, frame, pixels);
    Bytes narrow(stored.biSizeImage);
    if (!ReadStoredRows(avi, frame, narrow.data()))
        return false;
    // Reached only when the stored depth differs from the decoded one; the rows are read into a
    // buffer of their own, since the widened ones take more space.
    WidenToEightBits(narrow.data(), stored.biBitCount, stored.biWidth, stored.biHeight, pixels);
    return true;
}

bool DescribesStoredFormat(const AviReader& avi, const BITMAPINFOHEADER& wanted) {
    const BITMAPINFOHEADER& stored = avi.storedFormat.header;
    return wanted.biCompression == stored.biCompression && wanted.biWidth == stored.biWidth &&
           wanted.biHeight == stored.biHeight && wanted.biBitCount == stored.biBitCount;
}

bool HandBackCompressed(const AviReader& avi, int32_t frame, uint64_t room,
                        BITMAPINFOHEADER& wanted, void* destination) {
    // For an empty frame this is the chunk of the frame whose picture it repeats. Nothing is
    // decoded, so a delta frame comes back as a delta.
    const IndexEntry& entry = avi.videoIndex[PictureFrame(avi, frame)];
    VideoFormat format = avi.storedFormat;
    // Header, colours and data lie one after the other in the destination, so together they must
    // fit. The sum is made in 64 bits so that a huge length cannot wrap around.
    if (HeaderAndColorBytes(format.header) + uint64_t(entry.length) > room)
        return false;
    wanted.biSizeImage = format.header.biSizeImage = entry.length;
    return ReadAt(avi.file, entry.offset, BeginPackedDib(destination, format), entry.length);
}

bool OpenDecoder(AviReader& avi) {
    // Opened once and kept in the reader for later frames; after a failure the next call tries
    // again.
    if (!avi.decoder)
        avi.decoder = StartDecoder(avi.settings.fccHandler, avi.storedFormat);
    return avi.decoder != nullptr;
}

// The size that covers the need, where the codec can scale and the result fits; else the file's.
VideoFormat OutputFor(const AviReader& avi, SIZE need, uint64_t room) {
    const BITMAPINFOHEADER& own = avi.decodedFormat.header;
    const SIZE size = CoveringSize({own.biWidth, own.biHeight}, need);
    if (!IsSaneFrameSize(size.cx, size.cy))
        return avi.decodedFormat;
    VideoFormat scaled = avi.decodedFormat;
    scaled.header.biWidth = size.cx;
    scaled.header.biHeight = size.cy;
    scaled.header.biSizeImage = DWORD(ImageBytes(size.cx, size.cy, own.biBitCount));
    const bool fits = HeaderAndColorBytes(scaled.header) + scaled.header.biSizeImage <= room;
    // Needs an open decoder, so OpenDecoder has to come first.
    return fits && avi.decoder->CanDecode(avi.storedFormat, scaled) ? scaled : avi.decodedFormat;
}

// Goes on from the decoder's picture when that lies on the way from the key frame.
bool DecodeTo(AviReader& avi, int32_t frame, const VideoFormat& output) {
    const BITMAPINFOHEADER& current = avi.decoder->Format().header;
    // Marks the picture as unknown until the loop has finished. If a read or a decode fails
    // halfway, the next call therefore starts from a key frame and not from a half-built state.
    const int32_t shown = std::exchange(avi.decodedFrame, -1);
    const bool canGoOn = shown >= 0 && shown <= frame && current.biWidth == output.header.biWidth &&
                         current.biHeight == output.header.biHeight;
    // If the wanted frame is the one already shown, this lies past it, the loop does nothing and
    // the picture is used again.
    int32_t next = shown + 1;
    if (!canGoOn) {
        next = StartFrame(avi, frame);
        if (!avi.decoder->Begin(avi.storedFormat, output))
            return false;
    } else if (next < frame) {
        // Skips ahead if a key frame lies in between. From 12 to 40 with a key frame at 30,
        // decoding starts at 30; with the last key frame at 5, it goes on at 13.
        next = std::max(next, StartFrame(avi, frame));
    }
    for (; next <= frame; ++next) {
        if (!IsEmpty(avi, next) && !(ReadStoredFrame(avi, next, avi.chunk) &&
                                     avi.decoder->Decode(avi.chunk, HasKeyFlag(avi, next))))
            return false;
    }
    avi.decodedFrame = frame;
    return true;
}

} // namespace

int32_t PictureFrame(const AviReader& avi, int32_t frame) {
    // Stops at frame 0 even if that one is empty too.
    while (frame > 0 && IsEmpty(avi, frame))
        --frame;
    return frame;
}

int32_t StartFrame(const AviReader& avi, int32_t frame) {
    // Finds where decoding must begin: the nearest frame at or before this one that has data and
    // is a key frame, or frame 0 if there is none. Uncompressed frames need nothing before them,
    // so there any frame with data will do.
    while (frame > 0 && (IsEmpty(avi, frame) || !(avi.IsUncompressed() || HasKeyFlag(avi, frame))))
        --frame;
    return frame;
}

bool HasKeyFlag(const AviReader& avi, int32_t frame) {
    return avi.videoIndex[frame].flags & AVIIF_KEYFRAME;
}

bool ReadStoredFrame(const AviReader& avi, int32_t frame, Bytes& chunk) {
    // Uncompressed frames come back as whole bottom-up images, padded if short; all others, empty
    // ones included, exactly as stored.
    if (avi.IsUncompressed() && !IsEmpty(avi, frame)) {
        chunk.resize(avi.storedFormat.header.biSizeImage);
        return ReadStoredRows(avi, frame, chunk.data());
    }
    chunk.resize(avi.videoIndex[frame].length);
    return ReadAt(avi.file, avi.videoIndex[frame].offset, chunk.data(), chunk.size());
}

// The pixels belong to the reader, either in its chunk buffer or in its decoder, and last only
// until the next frame is read. Null means that reading or decoding failed.
const uint8_t* DecodeFrame(AviReader& avi, int32_t frame) {
    if (avi.IsUncompressed()) {
        avi.chunk.resize(avi.decodedFormat.header.biSizeImage);
        const bool read = ReadUncompressed(avi, PictureFrame(avi, frame), avi.chunk.data());
        return read ? avi.chunk.data() : nullptr;
    }
    const bool decoded = OpenDecoder(avi) && DecodeTo(avi, frame, avi.decodedFormat);
    return decoded ? avi.decoder->Pixels() : nullptr;
}

bool ReadFrame(AviReader& avi, int32_t frame, SIZE need, BITMAPINFOHEADER* wanted,
               void* destination) {
    const BITMAPINFOHEADER& own = avi.decodedFormat.header;
    const bool asStored = wanted && DescribesStoredFormat(avi, *wanted);
    if (avi.IsUncompressed()) {
        if (asStored)
            wanted->biSizeImage = own.biSizeImage;
        return ReadUncompressed(avi, PictureFrame(avi, frame),
                                BeginPackedDib(destination, avi.decodedFormat));
    }

    // The destination is taken to have space for the larger of the needed and the file's own size
    // in each direction, and this bounds what may be written to it.
    const uint64_t room =
        FrameBufferBytes(std::max(need.cx, own.biWidth), std::max(need.cy, own.biHeight));
    if (asStored && wanted->biCompression != BI_RGB)
        return HandBackCompressed(avi, frame, room, *wanted, destination);
    if (!OpenDecoder(avi))
        return false;
    const VideoFormat output = OutputFor(avi, need, room);
    if (!DecodeTo(avi, frame, output))
        return false;
    std::memcpy(BeginPackedDib(destination, output), avi.decoder->Pixels(),
                output.header.biSizeImage);
    return true;
}

int32_t ReadSound(const AviReader& avi, int32_t first, int32_t count, uint8_t* destination) {
    const uint64_t frameBytes = SampleFrameBytes(avi.audioFormat);
    // Worked out in 64 bits, as the byte position can pass what 32 bits hold. A negative first is
    // not caught here.
    const uint64_t start = first * frameBytes;
    const uint64_t end = start + count * frameBytes;
    for (uint64_t at = start; at < end;) {
        const SoundChunk& chunk =
            std::ranges::upper_bound(avi.audioIndex, at, {}, &SoundChunk::bytesBefore)[-1];
        const uint64_t skipped = at - chunk.bytesBefore;
        const auto length = size_t(std::min(chunk.length - skipped, end - at));
        if (!ReadAt(avi.file, chunk.position + skipped, destination + (at - start), length))
            return int32_t((at - start) / frameBytes);
        at += length;
    }
    return count;
}
