#include "common/frame_checks.h"

#include "common/video_codec.h"

#include <bit>
#include <optional>

namespace {

using Data = std::span<const uint8_t>;

// --- Run-length: pairs of a count and a colour, or of 0 and one of these, or of 0 and the number
// of pixels that follow as they are.
enum RunEscape : uint8_t { endOfRow = 0, endOfPicture = 1, jump = 2 };

bool RunsFit(Data frame, const BITMAPINFOHEADER& picture, int bits) {
    const uint64_t rowPixels = RowBytes(picture.biWidth, bits) * 8 / bits;
    uint64_t x = 0, y = 0;
    for (size_t at = 0; at + 2 <= frame.size();) {
        const uint8_t count = frame[at++], value = frame[at++];
        if (count == 0 && value == endOfPicture)
            return true;
        if (count == 0 && value == endOfRow) {
            x = 0;
            ++y;
        } else if (count == 0 && value == jump) {
            if (at + 2 > frame.size())
                return false;
            x += frame[at++];
            y += frame[at++];
        } else {
            x += count ? count : value;
            at += count ? 0 : (value * bits + 15) / 16 * 2;
            if (x > rowPixels || y >= uint64_t(picture.biHeight))
                return false;
        }
    }
    return false; // a decoder would read on behind the chunk
}

// --- Cinepak

// A frame holds strips, a strip holds code books and vectors. Each of the three begins with a byte
// for its kind and three for its whole size. Numbers are big-endian.
constexpr size_t partHeaderBytes = 4;

struct FrameHeader {
    uint8_t start[partHeaderBytes], width[2], height[2], strips[2];
};

struct StripHeader {
    uint8_t start[partHeaderBytes], top[2], left[2], bottom[2], right[2];
};

constexpr uint32_t maxStrips = 32;
constexpr size_t bookEntries = 256;
constexpr uint8_t firstBookKind = 0x20, lastBookKind = 0x27;
constexpr uint8_t selectiveBook = 1; // a mask before every 32 entries says which of them follow
constexpr uint8_t greyBook = 4;
constexpr size_t maskBytes = 4, entriesPerMask = 32;
constexpr uint8_t intraVectors = 0x30, interVectors = 0x31, oneCodeVectors = 0x32;

uint32_t Number(Data bytes) {
    uint32_t number = 0;
    for (const uint8_t byte : bytes)
        number = number << 8 | byte;
    return number;
}

uint32_t WholeBlocks(uint32_t pixels) {
    return (pixels + 3) / 4 * 4;
}

std::optional<Data> TakePart(Data& rest, size_t leastSize) {
    const size_t size = rest.size() < leastSize ? 0 : Number(rest.subspan(1, partHeaderBytes - 1));
    if (size < leastSize || size > rest.size())
        return std::nullopt;
    const Data part = rest.first(size);
    rest = rest.subspan(size);
    return part;
}

bool BookFits(uint8_t kind, Data entries) {
    const size_t entryBytes = kind & greyBook ? 4 : 6;
    if (!(kind & selectiveBook))
        return entries.size() / entryBytes <= bookEntries;
    for (size_t at = 0, entry = 0; at + maskBytes <= entries.size(); entry += entriesPerMask) {
        const uint32_t mask = Number(entries.subspan(at, maskBytes));
        if (mask && entry >= bookEntries)
            return false;
        at += maskBytes + std::popcount(mask) * entryBytes;
    }
    return true;
}

// Each block of the strip takes one code or four. Flag bits, in words read as they are needed, say
// which; in vectors that go on from the frame before, a bit ahead of those says whether the block
// is coded at all.
bool VectorsFit(uint8_t kind, Data codes, uint64_t blocks) {
    size_t at = 0;
    uint32_t flags = 0;
    int flagsLeft = 0;
    const auto nextFlag = [&]() -> std::optional<bool> {
        if (flagsLeft == 0) {
            if (at + maskBytes > codes.size())
                return std::nullopt;
            flags = Number(codes.subspan(at, maskBytes));
            at += maskBytes;
            flagsLeft = 32;
        }
        return flags >> --flagsLeft & 1;
    };
    for (uint64_t block = 0; block < blocks; ++block) {
        if (kind == interVectors) {
            const auto coded = nextFlag();
            if (!coded)
                return false;
            if (!*coded)
                continue;
        }
        const auto fourCodes = kind == oneCodeVectors ? std::optional(false) : nextFlag();
        if (!fourCodes)
            return false;
        at += *fourCodes ? 4 : 1;
        if (at > codes.size())
            return false;
    }
    return true;
}

bool StripPartsFit(Data rest, uint64_t blocks) {
    while (!rest.empty()) {
        const auto part = TakePart(rest, partHeaderBytes);
        if (!part)
            return false;
        const uint8_t kind = part->front();
        const Data body = part->subspan(partHeaderBytes);
        if (kind >= firstBookKind && kind <= lastBookKind && !BookFits(kind, body))
            return false;
        if (kind >= intraVectors && kind <= oneCodeVectors && !VectorsFit(kind, body, blocks))
            return false;
    }
    return true;
}

bool CinepakFrameFits(Data frame, const BITMAPINFOHEADER& picture) {
    if (frame.size() < sizeof(FrameHeader))
        return false;
    const auto& header = *reinterpret_cast<const FrameHeader*>(frame.data());
    const uint32_t width = WholeBlocks(picture.biWidth), height = WholeBlocks(picture.biHeight);
    if (WholeBlocks(Number(header.width)) != width ||
        WholeBlocks(Number(header.height)) != height || Number(header.strips) > maxStrips)
        return false;

    Data rest = frame.subspan(sizeof header);
    uint32_t rows = 0;
    for (uint32_t left = Number(header.strips); left > 0; --left) {
        const auto part = TakePart(rest, sizeof(StripHeader));
        if (!part)
            return false;
        const auto& strip = *reinterpret_cast<const StripHeader*>(part->data());
        const uint32_t stripRows = WholeBlocks(Number(strip.bottom)); // from the strip's own top
        const uint32_t stripColumns = WholeBlocks(Number(strip.right));
        rows += stripRows;
        if (rows > height || stripColumns > width ||
            !StripPartsFit(part->subspan(sizeof strip), stripRows / 4 * uint64_t(stripColumns / 4)))
            return false;
    }
    return true;
}

} // namespace

bool FrameKeepsInBounds(Data frame, const BITMAPINFOHEADER& format) {
    switch (UpperCaseCode(format.biCompression)) {
    case BI_RLE4: return RunsFit(frame, format, 4);
    case BI_RLE8: return RunsFit(frame, format, 8);
    case FourCC("CVID"): return CinepakFrameFits(frame, format);
    default: return true;
    }
}
