// Edit > Trim: choosing an item and trimming it by the keyboard, a frame at a time. Counting in
// frames keeps every time on the grid, also where a frame is no whole number of milliseconds.

#include "shell/commands/commands.h"

#include "core/prefs.h"
#include "core/time.h"
#include "model/changes.h"
#include "model/rows.h"
#include "windows/floater.h"
#include "windows/preview.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/selection.h"

namespace {

void SelectNeighbour(Item* (*find)(const Item&, const ItemList&)) {
    const Item* item = PlacedCurrentItem();
    if (Item* neighbour = item ? find(*item, TrackItems(*item)) : nullptr)
        MakeItemCurrent(*neighbour);
}

// The out frame is the first that is not shown.
struct Frames {
    int32_t start;
    int32_t in;
    int32_t out;
};

Frames FramesOf(const Item& item) {
    return {MsToFrames(item.start), MsToFrames(item.inPoint),
            MsToFrames(item.outPoint + outPointMargin)};
}

void SetFrames(Item& trimmed, const Frames& frames) {
    for (Item* item : {&trimmed, trimmed.partner}) {
        if (!item)
            continue;
        ItemChanged(*item);
        item->start = FramesToMs(std::max(frames.start, 0));
        item->inPoint = FramesToMs(frames.in);
        item->outPoint = FramesToMs(frames.out) - outPointMargin;
        ItemChanged(*item);
        ClipItemWindow(*item);
    }
}

// Relative mode: what follows a clip moves with the clip's end.
void RippleBehindClip(const Item& clip, int32_t growth) {
    RippleAfter(clip.start + FramesToMs(1), FramesToMs(growth), clip.partner);
}

void ShowTrimmedFrame(Item& item, int32_t time) {
    UpdateItemWindows();
    ShowItemInfo(&item);
    MovePlayMarker(time);
    if (!prefs.previewWhileDragItem)
        return;
    if (IsMedia(item))
        PreviewItemFrame(item, SourceTimeAt(item, time));
    else if (prefs.previewEffectsWhileDragItem)
        PreviewAtTime(time);
}

void TrimInPoint(int32_t step) {
    Item* item = PlacedCurrentItem();
    if (!item)
        return;
    const bool ripples = prefs.relativeMode && IsMedia(*item);
    Frames frames = FramesOf(*item);
    frames.in += step;
    frames.start += ripples ? 0 : step;
    if (frames.start >= 0 && frames.in >= 0 && frames.in < frames.out) {
        SetFrames(*item, frames);
        if (ripples)
            RippleBehindClip(*item, -step);
    }
    ShowTrimmedFrame(*item, item->start);
}

void MoveOutPoint(Item& item, Frames frames, int32_t step) {
    frames.out += step;
    if (prefs.relativeMode && !IsMedia(item)) {
        // A transition or effect keeps its end, and takes along all that starts with it or later.
        const int32_t oldStart = item.start;
        frames.start -= step;
        SetFrames(item, frames);
        RippleAfter(oldStart, FramesToMs(-step), &item);
        return;
    }
    SetFrames(item, frames);
    if (prefs.relativeMode)
        RippleBehindClip(item, step);
}

void TrimOutPoint(int32_t step) {
    Item* item = PlacedCurrentItem();
    if (!item)
        return;
    const Frames frames = FramesOf(*item);
    const int32_t out = frames.out + step;
    if (step < 0 ? out > frames.in : out < MsToFrames(item->sourceLength))
        MoveOutPoint(*item, frames, step);
    ShowTrimmedFrame(*item, FramesToMs(std::max(MsToFrames(ItemEnd(*item)) - 1, 0)));
}

constexpr Command commands[] = {
    {IDM_SELECT_NEXT, [] { SelectNeighbour(FindNextItemOnRow); }, keepsPlaying},
    {IDM_SELECT_PREV, [] { SelectNeighbour(FindPrevItemOnRow); }, keepsPlaying},
    {IDM_IN_POINT_DECREMENT, [] { TrimInPoint(-1); }},
    {IDM_IN_POINT_INCREMENT, [] { TrimInPoint(+1); }},
    {IDM_OUT_POINT_DECREMENT, [] { TrimOutPoint(-1); }},
    {IDM_OUT_POINT_INCREMENT, [] { TrimOutPoint(+1); }},
};

} // namespace

const CommandTable trimCommands = commands;
