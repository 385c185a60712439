/*
 * Turns a pointer beyond an edge into steps of scrolling, and holds the point helpers that
 * dragging needs. The scroll functions take the pointer in the coordinates of the window that is
 * scrolled. Both leave lifted items out when they look for the end of the composition, and both
 * repaint only when something has scrolled.
 */
#include "windows/timeline/auto_scroll.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/time.h"
#include "model/lists.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"

#include <algorithm>

namespace {

constexpr UINT stepMilliseconds = 200;

int32_t FramesToScroll(int pixelsBeyond) {
    // One tick at least: at 10 pixels and 5 frames a tick, 4 pixels beyond give 5 frames and 34
    // give 15.
    return view.framesPerTick * std::max(1, pixelsBeyond / view.pixelsPerTick);
}

// What is being dragged would push the limits of scrolling ahead of itself.
ItemList RestingItems(ItemList items) {
    // Erases from a copy; the track's own list keeps its items.
    std::erase_if(items, [](const Item* item) { return item->lifted; });
    return items;
}

int32_t RestingEndFrame() {
    return MsToFrames(
        std::max(GetLatestEnd(RestingItems(VideoItems)), GetLatestEnd(RestingItems(SoundItems))));
}

} // namespace

POINT PointerIn(HWND window) {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    return point;
}

POINT PointInParent(HWND window, POINT point) {
    MapWindowPoints(window, GetParent(window), &point, 1);
    return point;
}

bool IsBeside(HWND window, POINT point) {
    return point.x < 0 || point.x > ClientRect(window).right;
}

bool IsOutside(HWND window, POINT point) {
    return IsBeside(window, point) || point.y < 0 || point.y > ClientRect(window).bottom;
}

void SetAutoScroll(HWND window, bool on) {
    if (on)
        StartTimer(window, autoScrollTimer, stepMilliseconds);
    else
        KillTimer(window, autoScrollTimer);
}

void ScrollTimeTowards(HWND window, POINT pointer) {
    const int width = ClientRect(window).right;
    // To the left the view stops at frame 0, to the right at the end of the resting items. A view
    // already past that end is not pulled back.
    int32_t first = view.firstVisibleFrame;
    if (pointer.x < 0)
        first = std::max(0, first - FramesToScroll(-pointer.x));
    else if (const int32_t end = RestingEndFrame(); pointer.x > width && first < end)
        first = std::min(end, first + FramesToScroll(pointer.x - width));
    if (first != view.firstVisibleFrame) {
        view.firstVisibleFrame = first;
        RefreshTimeline();
    }
}

void ScrollAreaTowards(const Track& track, POINT pointer) {
    const bool above = pointer.y < 0;
    const bool below = pointer.y > ClientRect(track.area).bottom &&
                       track.firstVisibleRow < GetMaxRow(RestingItems(track.items));
    if ((above || below) && ScrollRows(track, above ? SB_LINEUP : SB_LINEDOWN, 0))
        UpdateItemWindows();
    // Runs after the rows in any case, so a pointer beyond a corner scrolls both ways.
    ScrollTimeTowards(track.area, pointer);
}
