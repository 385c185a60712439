/*
 * Draws small pictures of a clip into a 24-bit bitmap at least as wide as its window. SlotFor
 * settles the size of one picture, BuildPictureStrip makes the bitmap and fills it with a plain
 * colour, and then either the two ends or a whole row of slots are drawn over it. Where a picture
 * cannot be read, the plain colour stays.
 */
#include "render/picture_strip.h"

#include "common/bitmaps.h"
#include "common/geometry.h"
#include "core/prefs.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "model/item_times.h"
#include "render/media_frames.h"
#include "render/progress.h"
#include "render/resize.h"

#include <algorithm>

namespace {

constexpr int pictureHeight = 60;

// The place of one picture.
struct Slot {
    int width;
    // Left free on each of two opposite sides, inside the slot's width and the picture height.
    SIZE margin;
    SIZE aspect;
};

// Zoomed out, the width follows from the height: 1920 x 1080 gives 1920 * 60 / 1080, cut to 106.
// The width is at least 1 in each case, because DrawAllPictures and BuildPictureStrip divide by
// it.
Slot SlotFor(const Source& source) {
    const BITMAPINFOHEADER& frame = source.format[output.settingsIndex].header;
    const SIZE aspect = frame.biWidth > 0 && frame.biHeight > 0
                            ? SIZE{frame.biWidth, frame.biHeight}
                            : SIZE{ItemPictureBits::width, ItemPictureBits::height};
    const int fullWidth = Truncate(double(aspect.cx) * pictureHeight / aspect.cy);
    if (view.zoomLevel != 0)
        return {std::clamp(fullWidth, 1, maxCoordinate), {}, aspect};

    // At the closest zoom each frame has a picture of its own.
    const int width = std::max(view.pixelsPerTick / view.framesPerTick, 1);
    // A slot 40 wide needs a height of 22.5 for 16:9, so 19 rows stay free above and below. One
    // 160 wide would need 90, so the picture keeps its full height and 106 columns, with 27 free
    // at each side.
    const double height = double(width) * aspect.cy / aspect.cx;
    if (height <= pictureHeight)
        return {width, {0, (pictureHeight - int(height)) / 2}, aspect};
    return {width, {(width - fullWidth) / 2, 0}, aspect};
}

void DrawPicture(PictureStrip& strip, const Item& item, const Slot& slot, int x,
                 int32_t sourceTime) {
    const RECT to = RectAt(x + slot.margin.cx, slot.margin.cy, slot.width - 2 * slot.margin.cx,
                           pictureHeight - 2 * slot.margin.cy);
    // Skips pictures wholly to the left of the strip, which DrawAllPictures may ask for.
    if (IsRectEmpty(&to) || to.right <= 0)
        return;
    const int32_t frame = item.source->still ? 0 : MsToSourceUnits(item, sourceTime);
    if (const auto picture = ReadSourcePicture(item, Width(to), Height(to), frame))
        FitInto24Bit(strip.pictureBits.data(),
                     {strip.pictureInfo.biWidth, strip.pictureInfo.biHeight}, to, *picture,
                     slot.aspect);
}

void DrawEndPictures(PictureStrip& strip, const Item& item, const Slot& slot, int32_t clipStart,
                     int32_t clipEnd, int width) {
    if (clipStart == 0)
        DrawPicture(strip, item, slot, 0, item.inPoint);
    // The end counts as visible up to one frame early. With slots of 106 in a window of 150, the
    // last picture starts at 107 and is cut off at the right, rather than covering the first. It
    // shows the frame before outPoint, since outPoint itself is no longer part of the item.
    if (clipEnd >= ItemLength(item) - FramesToMs(1) && slot.width < width)
        DrawPicture(strip, item, slot, std::max(slot.width + 1, width - slot.width),
                    std::max(item.outPoint - FramesToMs(1), 0));
}

// The slots lie on a grid from source time 0, so that the pictures stay put while an end is
// trimmed.
void DrawAllPictures(PictureStrip& strip, const Item& item, const Slot& slot, int32_t clipStart,
                     int width) {
    const auto wholeSlots = [&](int32_t ms) { return MsToWidth(ms) / slot.width * slot.width; };
    const int left = MsToX(item.start + clipStart);
    // x runs in the time line's coordinates. Rounding both parts down can start it more than one
    // slot early: with slots of 100 and parts of 150 and 170, it starts 120 left of the strip, and
    // DrawPicture skips that slot.
    for (int x =
             MsToX(item.start - item.inPoint) + wholeSlots(clipStart) + wholeSlots(item.inPoint);
         x < left + width && !userAbort; x += slot.width) {
        // A slot can begin before the item does; it then shows the item's first picture.
        const int32_t sourceTime = SourceTimeAt(item, std::max(TickTimeAt(x), item.start));
        if (sourceTime <= item.sourceLength)
            DrawPicture(strip, item, slot, x - left, sourceTime);
    }
}

} // namespace

std::optional<PictureStrip> BuildPictureStrip(const Item& item, int32_t clipStart, int32_t clipEnd,
                                              int width, int height) {
    const WaitCursor wait;
    const OwnAbort ownAbort;
    const Slot slot = SlotFor(*item.source);
    // Rounds up past the window: a width of 250 with slots of 106 gives 318.
    PictureStrip strip{MakeBitmapHeader(slot.width * (width / slot.width + 1), height, 24)};
    if (!MakeRoom(strip.pictureBits, strip.pictureInfo.biSizeImage))
        return std::nullopt;

    const size_t rowBytes = size_t(RowBytes(strip.pictureInfo.biWidth, 24));
    // Filled row by row, because padding breaks the three-byte rhythm: 318 pixels take 954 bytes
    // of a 956-byte row.
    for (int y = 0; y < height; ++y)
        FillPixels(&strip.pictureBits[rowBytes * y], rowBytes, 3,
                   prefs.showByEndPictures ? midGrey : output.backgroundColor);
    if (prefs.showByEndPictures)
        DrawEndPictures(strip, item, slot, clipStart, clipEnd, width);
    else
        DrawAllPictures(strip, item, slot, clipStart, width);
    return strip;
}
