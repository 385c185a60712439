/*
 * Defines the video and sound tracks and the row arithmetic they share: where a row lies in
 * pixels, which rows fit the area and where a scroll-bar code leads. The Track objects are const
 * but consist largely of references, so the functions here write the row numbers in view through
 * them. ScrollRows picks a new first row, then renews the last visible row and the thumb, which
 * both depend on it.
 */
#include "windows/timeline/track.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/prefs.h"
#include "core/time_scale.h"
#include "core/view.h"
#include "model/lists.h"
#include "windows/timeline/scroll_bars.h"

#include <algorithm>

// The references read app, view and prefs at the time of use, so a window handle stored later is
// seen here too.
const Track videoTrack{.items = VideoItems,
                       .area = app.videoArea,
                       .rowScrollBar = app.videoRowScrollBar,
                       .firstVisibleRow = view.firstVisibleVideoRow,
                       .lastVisibleRow = view.lastVisibleVideoRow,
                       .rowHeight = 60,
                       .itemClass = "MediaWnd",
                       .showLevelGraphs = prefs.showTransparencyOn,
                       .levelHint = IDH_VIDEO_LEVEL};

const Track soundTrack{.items = SoundItems,
                       .area = app.soundArea,
                       .rowScrollBar = app.soundRowScrollBar,
                       .firstVisibleRow = view.firstVisibleSoundRow,
                       .lastVisibleRow = view.lastVisibleSoundRow,
                       .rowHeight = 30,
                       .itemClass = "SoundsWnd",
                       .showLevelGraphs = prefs.showVolumeOn,
                       .levelHint = IDH_VOLUME_LEVEL};

namespace {

int32_t FirstRowAfter(const Track& track, int code, int thumb) {
    const int32_t first = track.firstVisibleRow;
    const int32_t lastRow = GetMaxRow(track.items);
    // The first row can lie past the end when rows have gone; any code then leads back to the last
    // row.
    if (first > lastRow)
        return lastRow;

    // The last visible row may lie beyond the bottom edge.
    const int32_t page = std::max(0, track.lastVisibleRow - first - 1);
    // With first row 5 and last visible row 9, page is 3: a page up leads to 2 and a page down to
    // 8. If the last row is 7, the page down stays at 5.
    switch (code) {
    case SB_LINEUP: return std::max(0, first - 1);
    case SB_LINEDOWN: return std::min(lastRow, first + 1);
    case SB_PAGEUP: return std::max(0, first - page);
    case SB_PAGEDOWN: return first + page <= lastRow ? first + page : first;
    case SB_THUMBPOSITION:
        return std::clamp(Truncate(PlaceOfThumb(track.rowScrollBar, thumb, lastRow)), 0, lastRow);
    case SB_TOP: return 0;
    // Stops one row short of the last, but never moves back: with last row 20 it gives 19, or 20
    // if that row is already first.
    case SB_BOTTOM: return std::max(first, lastRow - 1);
    // SB_THUMBTRACK ends up here, so the rows move only when the thumb is let go.
    default: return first;
    }
}

} // namespace

int Track::RowTop(int32_t row) const {
    // Rows above the first visible one get negative results: with first row 1 and a pitch of 61,
    // row 3 is at 122 and row 0 at -61. The subtraction in double cannot overflow.
    return ClampCoordinate(Truncate((double(row) - firstVisibleRow) * RowPitch()));
}

int32_t Track::RowAt(int y) const {
    return std::max(0, firstVisibleRow + y / RowPitch());
}

const Track& TrackOf(const Item& item) {
    return item.track == ItemTrack::Sound ? soundTrack : videoTrack;
}

void UpdateLastVisibleRow(const Track& track) {
    // The division rounds up, so the result is the row after the last one that shows at all. A
    // height of 200 with a pitch of 61 gives 4, and from first row 2 the result is 6, while rows 2
    // to 5 are in sight.
    const int height = ClientRect(track.area).bottom;
    track.lastVisibleRow =
        track.firstVisibleRow + (height + track.RowPitch() - 1) / track.RowPitch();
}

bool ScrollRows(const Track& track, int code, int thumb) {
    const int32_t first = FirstRowAfter(track, code, thumb);
    if (first == track.firstVisibleRow)
        return false;
    track.firstVisibleRow = first;
    UpdateLastVisibleRow(track);
    SetRowScrollPos(track);
    return true;
}

// The thumb depends on the number of rows as well as on the first one, so a change of either calls
// for this.
void SetRowScrollPos(const Track& track) {
    PlaceThumb(track.rowScrollBar, track.firstVisibleRow, GetMaxRow(track.items));
}
