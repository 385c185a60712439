#include "windows/timeline/landing.h"

#include "common/geometry.h"
#include "model/rows.h"
#include "windows/timeline/glyphs.h"

namespace {

// What is inverted in the track's area now.
RECT& OutlineOf(const Track& track) {
    static RECT video, sound;
    return &track == &videoTrack ? video : sound;
}

void SetOutline(const Track& track, const RECT& outline) {
    InvertRectPair(track.area, std::exchange(OutlineOf(track), outline), outline);
}

} // namespace

void ShowInsertRoom(const Track& track, int32_t row) {
    for (const Item* item : track.items) {
        if (!item->window || item->lifted)
            continue;
        const bool givesWay = row != noInsertRoom && item->row >= row;
        const int top = track.RowTop(item->row + givesWay);
        if (const RECT place = PlaceInParent(item->window); place.top != top)
            SetWindowPos(item->window, nullptr, place.left, top, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
    }
}

void ShowLanding(const Track& track, int32_t row, int32_t start, int32_t end, const RECT& outline) {
    // Whatever is painted under an inverted outline would come out inverted when that goes.
    HideOutline(track);
    ShowInsertRoom(track,
                   IsRowOccupied(nullptr, row, start, end, track.items) ? row : noInsertRoom);
    RedrawWindow(track.area, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    SetOutline(track, outline);
}

void HideOutline(const Track& track) {
    SetOutline(track, {});
}

void HideLanding(const Track& track) {
    // Another window may have bared a part of the outline meanwhile.
    InvalidateRect(track.area, &OutlineOf(track), TRUE);
    HideOutline(track);
    ShowInsertRoom(track, noInsertRoom);
}
