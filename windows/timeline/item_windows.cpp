/*
 * Gives each item in view a child window and keeps the windows in step with the view.
 * UpdateItemWindows walks both tracks: items out of view lose their window, items without one get
 * it, and the rest are moved, or clipped anew if their cut no longer suits the view. A window's
 * record holds the cut, from which WindowPlace derives the rectangle, so the cut has to be set
 * before the place is worked out. AttachItemWindow hands the record to the window and
 * DetachItemWindow frees it. Both cut and place depend on the scroll position and the scale, so
 * these must be current first.
 */
#include "windows/timeline/item_windows.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/playback.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "model/lists.h"
#include "render/upcalls.h"
#include "windows/timeline/item_drag.h"
#include "windows/timeline/item_window_data.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/track.h"

namespace {

// Windows reach this far beyond the ruler, so that a cut edge is never in sight.
constexpr int rightOverhang = 90;

int RightLimit() {
    return Width(ScreenRect(app.rulerWindow)) + rightOverhang;
}

// An end in sight is not cut: the offsets are then 0 and the full length. If an item starts at
// 2000 ms and x = 0 stands for 5000 ms, clipStart becomes 3000.
void SetClipping(ItemWndData& data) {
    const Item& item = *data.item;
    const auto offsetAt = [&](int x) {
        // The inner max keeps the upper bound from falling below 0, as std::clamp is undefined
        // when its bounds are crossed.
        return std::clamp(TickTimeAt(x) - item.start, 0, std::max(0, ItemLength(item)));
    };
    const int limit = RightLimit();
    data.clipStart = MsToX(item.start) < 0 ? offsetAt(0) : 0;
    data.clipEnd = MsToX(ItemEnd(item)) > limit ? offsetAt(limit) : ItemLength(item);
}

// Whether all that the view shows of the item lies within its window.
bool ItemClipStillValid(const ItemWndData& data) {
    const Item& item = *data.item;
    // A cut at 3000 ms in an item that starts at 2000 holds while the view begins at 5000 or
    // later. Scrolled back to 4000, the view is 2000 into the item and would show a part that the
    // window lacks.
    if (data.clipStart > 0 && FramesToMs(view.firstVisibleFrame) - item.start < data.clipStart)
        return false;
    if (data.clipEnd < ItemLength(item))
        return data.clipEnd >= TickTimeAt(RightLimit()) - item.start;
    // An uncut end must still match the length: a clipEnd beyond it means that the item has become
    // shorter.
    return data.clipEnd == ItemLength(item);
}

RECT WindowPlace(const ItemWndData& data) {
    const Item& item = *data.item;
    const Track& track = TrackOf(item);
    const auto xAt = [&](int32_t offset) {
        // Added as double, so that the sum of start and offset cannot overflow int32_t.
        return ClampCoordinate(MsToX(Truncate(double(item.start) + offset)));
    };
    const int top = track.RowTop(item.row);
    return {xAt(data.clipStart), top, xAt(data.clipEnd), top + track.rowHeight};
}

// A failure leaves the item without a window until the next update.
void CreateItemWindow(Item& item) {
    // A temporary record, needed just to find the place before there is a window. The window's own
    // record is made in AttachItemWindow.
    ItemWndData fit{&item};
    SetClipping(fit);
    const RECT place = WindowPlace(fit);
    const Track& track = TrackOf(item);
    CreateWindowA(track.itemClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, place.left,
                  place.top, Width(place), Height(place), track.area, nullptr, app.appInstance,
                  &item);
}

void UpdateTrackWindows(const Track& track) {
    UpdateLastVisibleRow(track);
    const int32_t from = FramesToMs(view.firstVisibleFrame);
    const int32_t to = FramesToMs(view.firstVisibleFrame + view.framesAcross);
    for (Item* item : track.items) {
        // The window of a lifted item is left as it is, even if the item is out of view.
        if (item->lifted)
            continue;
        // Touching the edge of the view counts as being in it, since both time comparisons include
        // equality.
        const bool inView = item->start <= to && ItemEnd(*item) >= from && track.IsShown() &&
                            item->row >= track.firstVisibleRow && item->row <= track.lastVisibleRow;
        if (!inView)
            DestroyItemWindow(*item);
        else if (!item->window)
            CreateItemWindow(*item);
        else if (ItemClipStillValid(*WindowDataOf(*item)))
            MoveItemWindow(*item);
        else
            ClipItemWindow(*item);
    }
}

} // namespace

void AttachItemWindow(HWND window, Item& item) {
    auto data = std::make_unique<ItemWndData>(&item);
    SetClipping(*data);
    // From here the window owns the record, until DetachItemWindow takes it back.
    SetWindowRecord(window, data.release());
    item.window = window;
}

// Needs a window that still has its record. The record is freed on return, after the item has
// forgotten the window.
void DetachItemWindow(HWND window) {
    const std::unique_ptr<ItemWndData> data(WindowRecord<ItemWndData>(window));
    SetWindowRecord(window, nullptr);
    data->item->window = nullptr;
}

void UpdateItemWindows() {
    UpdateTrackWindows(soundTrack);
    UpdateTrackWindows(videoTrack);
    PlacePasteMarkers();
}

void DestroyItemWindows() {
    FinishItemDrag();
    for (const Track* track : {&soundTrack, &videoTrack})
        for (Item* item : track->items)
            DestroyItemWindow(*item);
}

void DestroyItemWindow(Item& item) {
    if (item.window)
        DestroyWindow(item.window);
}

void MoveItemWindow(Item& item) {
    const ItemWndData* data = WindowDataOf(item);
    if (!data)
        return;
    const RECT old = PlaceInParent(item.window);
    const RECT place = WindowPlace(*data);
    if (!EqualRect(&old, &place)) {
        // Moved without repainting, so the part of the track that comes free is invalidated by
        // hand. A window that goes from 100..300 to 150..350 in its row bares 100..150. If it
        // changes rows too, its whole old place counts as bared.
        MoveWindow(item.window, place.left, place.top, Width(place), Height(place), FALSE);
        if (RECT bared; SubtractRect(&bared, &old, &place))
            InvalidateRect(TrackOf(item).area, &bared, TRUE);
    }
    // Done even when the place is unchanged, because ClipItemWindow may have dropped the pictures.
    RedrawWindow(item.window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void ClipItemWindow(Item& item) {
    if (ItemWndData* data = WindowDataOf(item)) {
        SetClipping(*data);
        // The pictures were made for the old cut.
        DropPictures(*data);
        MoveItemWindow(item);
    }
}

void InvalidateItemWindow(const Item& item) {
    if (item.window)
        InvalidateRect(item.window, nullptr, FALSE);
}

void InvalidateVideoItems(bool erase) {
    for (const Item* item : VideoItems)
        if (item->window)
            InvalidateRect(item->window, nullptr, erase);
    if (app.previewWindow)
        InvalidateRect(app.previewWindow, nullptr, erase);
}

void ResetItemPictures() {
    for (const Item* item : VideoItems)
        if (ItemWndData* data = WindowDataOf(*item))
            DropPictures(*data);
}

// Does nothing while the player is in use, so the caller has to try again later. Windows that
// already have a strip are not repainted.
void PaintWaitingPictures() {
    if (IsPlayerInUse())
        return;
    for (const Item* item : VideoItems)
        if (const ItemWndData* data = WindowDataOf(*item); data && !data->pictureStrip)
            InvalidateRect(item->window, nullptr, false);
}

// The filmstrip goes along with the wave bitmap, and nothing is repainted here.
void DiscardWaveBitmap(Item& item) {
    if (ItemWndData* data = WindowDataOf(item))
        DropPictures(*data);
}
