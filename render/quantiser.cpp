// The colour cube is cut into boxes, one for each entry: again and again, the box with the widest
// spread of colours is split where that best separates its pixels.
#include "render/quantiser.h"

#include "common/bitmaps.h"
#include "render/pixel_rows.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr int levels = 32; // of each axis: red, green, blue
constexpr int axisCount = 3;
constexpr uint32_t maxScaledCount = 0xFFFF;

constexpr int staticColorsPerEnd = 10;
// PlaceStaticColors splits this list in the middle, so the order decides which colours go to the
// low end of the palette.
constexpr COLORREF staticColors[2 * staticColorsPerEnd] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),
    RGB(0, 0, 128),     RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192),
    RGB(192, 220, 192), RGB(166, 202, 240), RGB(255, 251, 240), RGB(160, 160, 164),
    RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),     RGB(255, 255, 0),
    RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255)};

// Bounds are inclusive on both sides, and the default is the whole cube. The figures below them
// hold just for the bounds they were measured with, so a box with a changed bound has to go
// through Measure again.
struct PaletteBox {
    std::array<int, axisCount> least{};
    std::array<int, axisCount> most{levels - 1, levels - 1, levels - 1};

    // What Measure finds
    std::array<std::array<int64_t, levels>, axisCount> pixelsAt{}; // for each level of each axis
    std::array<int64_t, axisCount> levelSum{};
    int64_t pixelCount = 0;
    int64_t score = 0; // the spread of its colours
};

struct Cut {
    int axis;
    int level; // the last of the lower part
};

// The index is red * 1024 + green * 32 + blue, so red 1, green 2, blue 3 is 1091. It has to agree
// with Color15, by which the histogram is filled and the inverse map read.
void ForEachColor(const PaletteBox& box, auto visit) {
    for (int red = box.least[0]; red <= box.most[0]; ++red)
        for (int green = box.least[1]; green <= box.most[1]; ++green)
            for (int blue = box.least[2]; blue <= box.most[2]; ++blue)
                visit((red * levels + green) * levels + blue, std::array{red, green, blue});
}

PaletteBox Measure(const PaletteBox& bounds, const Histogram& histogram) {
    PaletteBox box{bounds.least, bounds.most};
    ForEachColor(box, [&](int color, std::array<int, axisCount> level) {
        box.pixelCount += histogram[color];
        for (int axis = 0; axis < axisCount; ++axis)
            box.pixelsAt[axis][level[axis]] += histogram[color];
    });
    // An empty box keeps score 0, which also avoids a division by zero.
    for (int axis = 0; axis < axisCount && box.pixelCount > 0; ++axis) {
        int64_t& sum = box.levelSum[axis];
        for (int level = 0; level < levels; ++level) {
            sum += level * box.pixelsAt[axis][level];
            box.score += level * level * box.pixelsAt[axis][level];
        }
        // Three pixels at level 5 give 75 - 5 * 15 = 0, so a box of one colour scores 0 and sorts
        // behind those that can still be cut.
        box.score -= sum / box.pixelCount * sum;
    }
    return box;
}

// None for a box of fewer than two colours.
std::optional<Cut> BestCut(const PaletteBox& box) {
    std::optional<Cut> best;
    double bestSeparation = 0;
    for (int axis = 0; axis < axisCount; ++axis) {
        int64_t lower = 0, lowerSum = 0;
        for (int level = box.least[axis]; level <= box.most[axis]; ++level) {
            lower += box.pixelsAt[axis][level];
            lowerSum += level * box.pixelsAt[axis][level];
            // Both parts must have pixels, or a division below would have a zero divisor. An empty
            // box never gets past here and so yields no cut.
            if (lower == 0 || lower == box.pixelCount)
                continue;
            const double distance =
                double(box.levelSum[axis]) / box.pixelCount - double(lowerSum) / lower;
            // This equals the variance between the two parts, had from the lower part alone. With
            // two pixels at level 0 and two at 10, the distance is 5 and 5 * (2 / 2 * 5) gives 25.
            const double separation =
                distance * (double(lower) / (box.pixelCount - lower) * distance);
            // Strictly greater, so the first of equal cuts stays. With pixels at levels 0 and 10
            // alone, the cuts after 0 to 9 are equal; level 0 is taken and the gap goes to the
            // upper part.
            if (separation > bestSeparation) {
                bestSeparation = separation;
                best = {axis, level};
            }
        }
    }
    return best;
}

// Keeps the largest first, and of equal ones the latest.
void InsertBy(int64_t PaletteBox::*key, std::vector<PaletteBox>& boxes, const PaletteBox& box) {
    const auto notLarger = [&](const PaletteBox& other) { return other.*key <= box.*key; };
    boxes.insert(std::ranges::find_if(boxes, notLarger), box);
}

// The fullest comes first.
std::vector<PaletteBox> CutIntoBoxes(const Histogram& histogram, size_t wanted) {
    std::vector<PaletteBox> boxes{Measure({}, histogram)};
    while (boxes.size() < wanted) {
        // The front box has the highest score. If it cannot be cut, its score is 0 and so is that
        // of the rest, so fewer boxes than wanted come back.
        const std::optional<Cut> cut = BestCut(boxes.front());
        if (!cut)
            break;
        PaletteBox lower = boxes.front(), upper = lower;
        lower.most[cut->axis] = cut->level;
        upper.least[cut->axis] = cut->level + 1;
        boxes.erase(boxes.begin());
        InsertBy(&PaletteBox::score, boxes, Measure(lower, histogram));
        InsertBy(&PaletteBox::score, boxes, Measure(upper, histogram));
    }
    std::vector<PaletteBox> byCount;
    for (const PaletteBox& box : boxes)
        InsertBy(&PaletteBox::pixelCount, byCount, box);
    return byCount;
}

// The mean level scaled to 255 and rounded once, so that a box of one colour gives that colour
// whatever its count, level 0 stays black, level 31 gives 247, and what lies between two levels is
// kept.
PALETTEENTRY MeanColor(const PaletteBox& box) {
    // Adding half the divisor rounds to the nearest: one pixel at level 1 and one at 2 give (765 +
    // 32) / 64 = 12. An empty box becomes black.
    const auto mean = [&, n = box.pixelCount](int axis) {
        return BYTE(n ? (box.levelSum[axis] * 255 + levels / 2 * n) / (levels * n) : 0);
    };
    return {mean(0), mean(1), mean(2), 0};
}

void PlaceStaticColors(std::span<PALETTEENTRY> entries) {
    for (size_t i = 0; i < std::size(staticColors); ++i) {
        const COLORREF color = staticColors[i];
        const size_t at = i < staticColorsPerEnd ? i : entries.size() - std::size(staticColors) + i;
        entries[at] = {GetRValue(color), GetGValue(color), GetBValue(color), PC_RESERVED};
    }
}

// Calls `visit` with the column, the row and the 15-bit colour of each pixel of an area.
void ForEachPixel(const VideoFormat& format, const void* pixels, const RECT& area, auto visit) {
    const int bits = format.header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return;
    std::array<uint32_t, maxPaletteColors> table{};
    std::memcpy(table.data(), format.colors, ColorsInUse(format.header) * sizeof(RGBQUAD));
    const Picture picture{format.header.biWidth, format.header.biHeight, bits, nullptr,
                          static_cast<const uint8_t*>(pixels)};
    std::vector<uint32_t> row(picture.width);
    for (int32_t y = area.top; y < area.bottom; ++y) {
        // For the depths up to 8 bits, the left shift drops the pixels before x out of the byte
        // and the right shift brings x's own bits down. With 4 bits and x = 3, byte 1 is shifted
        // by 4, so 0xA7 gives index 7.
        const uint8_t* indices = picture.pixels + RowBytes(picture.width, bits) * y;
        if (bits > 8)
            UnpackRow(picture, y, row.data());
        else // the leftmost pixel has a byte's highest bits
            for (int32_t x = area.left; x < area.right; ++x)
                row[x] = table[uint8_t(indices[x * bits / 8] << x * bits % 8) >> (8 - bits)];
        for (int32_t x = area.left; x < area.right; ++x)
            visit(x, y, Color15(row[x]));
    }
}

} // namespace

Histogram CreateHistogram() {
    return Histogram(color15Count);
}

void AddFrameToHistogram(const VideoFormat& format, const void* pixels, Histogram& histogram,
                         POINT origin, SIZE size) {
    // Compares with whole - start instead of adding first, so a huge length cannot overflow. Start
    // 600, length 100 and whole 640 end at 640.
    const auto endOf = [](LONG start, LONG length, LONG whole) {
        return length < 0 || length > whole - start ? whole : start + length;
    };
    const RECT area{origin.x, origin.y, endOf(origin.x, size.cx, format.header.biWidth),
                    endOf(origin.y, size.cy, format.header.biHeight)};
    ForEachPixel(format, pixels, area, [&](int32_t, int32_t, uint16_t color) {
        // A full counter stays at its maximum instead of wrapping round to 0.
        histogram[color] += histogram[color] != UINT32_MAX;
    });
}

OutputPalette MakePalette(Histogram histogram, int32_t colorCount, bool addStaticColors) {
    // Halving all counts together roughly keeps their proportions; 200000 becomes 50000 in two
    // rounds. A colour seen once drops to 0 and no longer weighs in a mean, yet is still mapped to
    // an entry. The caller's histogram is a copy apart.
    while (std::ranges::max(histogram) > maxScaledCount)
        for (uint32_t& count : histogram)
            count /= 2;

    OutputPalette palette{.inverseMap = Bytes(color15Count)};
    palette.entries.resize(std::clamp(colorCount, 1, maxPaletteColors));
    size_t entry = 0;
    size_t boxCount = palette.entries.size();
    // With 256 entries, 236 are left for boxes, at 10 to 245.
    if (addStaticColors && boxCount >= std::size(staticColors) + 2) {
        PlaceStaticColors(palette.entries);
        entry = staticColorsPerEnd;
        boxCount -= std::size(staticColors);
    }
    for (const PaletteBox& box : CutIntoBoxes(histogram, boxCount)) {
        palette.entries[entry] = MeanColor(box);
        // The boxes cover the cube without overlap, so each 15-bit colour gets an entry, even one
        // that was not counted. Static colours are not among the targets.
        ForEachColor(box, [&](int color, auto) { palette.inverseMap[color] = uint8_t(entry); });
        ++entry;
    }
    return palette;
}

Bytes RemapDibToPalette(const VideoFormat& format, const void* pixels,
                        const OutputPalette& palette) {
    const int32_t width = format.header.biWidth, height = format.header.biHeight;
    const VideoFormat remapped = PaletteFormat(width, height, palette);
    Bytes dib(HeaderAndColorBytes(remapped.header) + remapped.header.biSizeImage);
    uint8_t* indices = BeginPackedDib(dib.data(), remapped);
    ForEachPixel(format, pixels, {0, 0, width, height}, [&](int32_t x, int32_t y, uint16_t color) {
        indices[RowBytes(width, 8) * y + x] = palette.inverseMap[color];
    });
    return dib;
}
