/*
 * Scaling is planned first and carried out afterwards. PlanSampling works out for each direction
 * which source column or row feeds each destination one, and the loops then sample the chosen rows
 * one by one. Those loops run through ForEachRow, so a user's abort leaves the rows done so far in
 * the destination. A plan without picks counts as success and writes nothing.
 */
#include "render/resize.h"

#include "common/bitmaps.h"
#include "common/geometry.h"
#include "core/time.h"
#include "model/upcalls.h"
#include "render/pixel_rows.h"
#include "render/progress.h"

#include <algorithm>
#include <cstring>

namespace {

// One direction of a resize.
struct Axis {
    int32_t from; // in the source
    int32_t fromLength;
    int32_t to; // in the destination
    int32_t toLength;
    int32_t margin = 0;
    float step = 0; // source pixels for each destination pixel
};

// The source's columns or rows that go to the destination's, from `start` on.
struct Picks {
    int32_t start = 0;
    std::vector<int32_t> sources;
};

struct Sampling {
    Picks columns;
    Picks rows;
};

// A 640 x 480 picture fitted into 320 x 320 has a fitted height of 240, so the rows get a margin
// of 40 above and a step of 2.
void FitAxis(Axis& axis, double fittedLength) {
    axis.margin = (axis.toLength - Truncate(fittedLength)) / 2;
    axis.step = float(axis.fromLength / fittedLength);
}

void CutBeforeZero(Axis& axis) {
    if (axis.to >= 0)
        return;
    // Needs the step from FitAxis. With `to` at -10 and a step of 2, 20 source pixels are passed
    // over and the destination length shrinks by 10.
    const int32_t skipped = Truncate(-double(axis.to) * axis.step);
    axis.from += skipped;
    axis.fromLength -= skipped;
    axis.toLength += axis.to;
    axis.to = 0;
}

// The position adds up in single precision, since that decides which pixels are taken. Its
// rounding can yield a step too many, so the destination's end bounds the count as well.
Picks Pick(const Axis& axis, int32_t sourceSize, int32_t destinationSize) {
    Picks picks{axis.to + axis.margin};
    // Zero or negative when the rectangle lies wholly outside the destination; the loop then takes
    // nothing.
    const int32_t room = std::min(axis.to + axis.toLength, destinationSize) - picks.start;
    // The 0.01 holds back a position that rounding left just short of the end, where it would add
    // a surplus step.
    const double end = std::min(axis.from + axis.fromLength, sourceSize) - 0.01;
    picks.sources.reserve(std::max(room, 0));
    // When enlarging, a source index repeats: a step of 0.5 gives 0, 0, 1, 1.
    for (float at = float(axis.from); at < end && std::ssize(picks.sources) < room; at += axis.step)
        picks.sources.push_back(int32_t(at));
    return picks;
}

Sampling PlanSampling(SIZE destinationSize, const RECT& to, const Picture& source, const RECT& from,
                      SIZE aspect) {
    // The empty plan also protects the divisions by the aspect below.
    if (IsRectEmpty(&to) || IsRectEmpty(&from) || from.left < 0 || from.top < 0 || aspect.cx <= 0 ||
        aspect.cy <= 0)
        return {};
    Axis across{from.left, Width(from), to.left, Width(to)};
    Axis up{from.top, Height(from), to.top, Height(to)};
    const double fittedHeight = double(across.toLength) * aspect.cy / aspect.cx;
    // If the picture at full width is no taller than the rectangle, the width decides and the
    // margins lie above and below; otherwise the height decides and they lie at the sides.
    const bool fillsWidth = fittedHeight <= up.toLength;
    FitAxis(across, fillsWidth ? across.toLength : double(up.toLength) * aspect.cx / aspect.cy);
    FitAxis(up, fillsWidth ? fittedHeight : up.toLength);

    CutBeforeZero(across);
    CutBeforeZero(up);
    if (across.to + across.toLength > destinationSize.cx) {
        across.toLength = destinationSize.cx - across.to;
        across.fromLength = Truncate(across.toLength * double(across.step));
    }
    return {Pick(across, source.width, destinationSize.cx),
            Pick(up, source.height, destinationSize.cy)};
}

RECT WholeOf(const Picture& picture) {
    return {0, 0, picture.width, picture.height};
}

Sampling PlanStretch(int32_t width, int32_t height, const Picture& source) {
    return PlanSampling({width, height}, {0, 0, width, height}, source, WholeOf(source),
                        {source.width, source.height});
}

bool Resize(uint8_t* destination, int32_t width, int bitCount, const Sampling& plan,
            const Picture& source) {
    std::vector<uint32_t> row(plan.columns.sources.size());
    if (row.empty())
        return true;
    return ForEachRow("Resize Image", int32_t(plan.rows.sources.size()), [&](int32_t i) {
        SampleRow(source, plan.rows.sources[i], plan.columns.sources, row.data());
        // The stride is that of the whole destination, whereas the row buffer holds just the
        // picked columns, so pixels beside them are not touched.
        uint8_t* to = destination + RowBytes(width, bitCount) * (plan.rows.start + i) +
                      plan.columns.start * (bitCount / 8);
        if (bitCount == 24)
            PackRowTo24(row.data(), int32_t(row.size()), to);
        else
            std::memcpy(to, row.data(), row.size() * sizeof row[0]);
    });
}

} // namespace

bool StretchTo32Bit(uint32_t* destination, int32_t width, int32_t height, const Picture& source,
                    bool keepAlpha) {
    const Sampling plan = PlanStretch(width, height, source);
    const std::vector<int32_t>& rows = plan.rows.sources;
    const size_t count = plan.columns.sources.size();
    return ForEachRow("Stretch/Convert to 32 bit", int32_t(rows.size()), [&](int32_t i) {
        uint32_t* row = destination + size_t(width) * (plan.rows.start + i) + plan.columns.start;
        // When enlarging, neighbouring rows often come from the same source row. The copy takes
        // the finished row one width back, whose alpha is already settled.
        if (i > 0 && rows[i] == rows[i - 1]) {
            std::copy_n(row - width, count, row);
            return;
        }
        SampleRow(source, rows[i], plan.columns.sources, row);
        if (source.bitCount == 32 && !keepAlpha)
            for (uint32_t& pixel : std::span(row, count))
                pixel |= opaqueAlpha;
    });
}

bool StretchLeavesNoMargin(int32_t width, int32_t height, const Picture& source) {
    const Sampling plan = PlanStretch(width, height, source);
    // Comparing the picks with the size catches both a margin and a row or column lost to
    // rounding.
    return std::ssize(plan.columns.sources) == width && std::ssize(plan.rows.sources) == height;
}

bool ResizeImage(uint8_t* destination, SIZE destinationSize, const RECT& to, const Picture& source,
                 const RECT& from, SIZE aspect) {
    return Resize(destination, destinationSize.cx, source.bitCount == 32 ? 32 : 24,
                  PlanSampling(destinationSize, to, source, from, aspect), source);
}

bool FitInto24Bit(uint8_t* destination, SIZE destinationSize, const RECT& to, const Picture& source,
                  SIZE aspect) {
    return Resize(destination, destinationSize.cx, 24,
                  PlanSampling(destinationSize, to, source, WholeOf(source), aspect), source);
}

void FitIntoPicture(ItemPictureBits& picture, const VideoFormat& format, const uint8_t* pixels) {
    const BITMAPINFOHEADER& header = format.header;
    // Must be in place before the fitting starts, so that an abort raised earlier does not stop
    // this picture, and the earlier flag is put back at the end.
    const OwnAbort ownAbort;
    FitInto24Bit(picture.bytes, {picture.width, picture.height},
                 {0, 0, picture.width, picture.height},
                 {header.biWidth, header.biHeight, header.biBitCount, format.colors, pixels},
                 {header.biWidth, header.biHeight});
}
