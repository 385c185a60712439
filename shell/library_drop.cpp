#include "shell/library_drop.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/status_bar.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "model/item.h"
#include "model/rows.h"
#include "model/source.h"
#include "render/play_list.h"
#include "windows/library/drag.h"
#include "windows/timeline/drag_preview.h"
#include "windows/timeline/edits.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/landing.h"
#include "windows/timeline/ruler.h"

namespace {

// In ms, for a transition or effect that has nothing to fit to.
constexpr int32_t transitionLength = 990;
constexpr int32_t effectLength = 2990;
constexpr int32_t effectLengthBeforeFirstMove = 29990;

// Where the item would land.
struct DropState {
    int32_t dropRow = 0;
    int32_t dropTime = 0;
    int32_t dropLength = 0;
    int outlineLeft = 0;
    int outlineWidth = 0;
} drop;

const Track* const bothTracks[] = {&videoTrack, &soundTrack};

bool HasPartFor(const Item& item, const Track& track) {
    const Source& source = *item.source;
    if (!IsMedia(item))
        return &track == &videoTrack;
    const SettingsIndex variant = MainVariant(source); // a thumbnail of sound has blank pictures
    return &track == &videoTrack ? source.hasVideo[variant] : source.hasAudio[variant];
}

struct Pointer {
    const Track* track; // NULL outside both areas
    POINT at;           // in that area
};

Pointer FindPointer() {
    POINT at{};
    GetCursorPos(&at);
    const HWND window = WindowFromPoint(at);
    for (const Track* track : bothTracks) {
        if (track->IsShown() && (window == track->area || IsChild(track->area, window))) {
            ScreenToClient(track->area, &at);
            return {track, at};
        }
    }
    return {};
}

void SetLength(int32_t length) {
    drop.dropLength = length;
    drop.outlineWidth =
        std::min({MsToWidth(length), 2 * GetSystemMetrics(SM_CXSCREEN), maxCoordinate});
}

void SetStart(int32_t time) {
    drop.dropTime = time;
    drop.outlineLeft = ClampCoordinate(MsToX(time));
}

void FitToSpan(int32_t start, int32_t end) {
    SetStart(start);
    drop.dropLength = end - start;
    drop.outlineWidth = std::min(ClampCoordinate(MsToX(end)) - drop.outlineLeft, maxCoordinate);
}

const Item* VideoItemOn(int32_t row) {
    return FindItemOnRowAtTime(VideoItems, row, drop.dropTime);
}

// Between the clip above and the one below, or the one that the drop will push down.
void FitTransition() {
    const Item* upper = VideoItemOn(drop.dropRow - 1);
    const Item* lower = VideoItemOn(drop.dropRow);
    if (!lower)
        lower = VideoItemOn(drop.dropRow + 1);
    if (upper && lower)
        FitToSpan(std::max(upper->start, lower->start), std::min(ItemEnd(*upper), ItemEnd(*lower)));
    else
        SetLength(transitionLength);
}

void FitEffect() {
    if (const Item* above = VideoItemOn(drop.dropRow - 1))
        FitToSpan(above->start, ItemEnd(*above));
    else
        SetLength(effectLength);
}

// Onto the frame of the edge, as a move snaps: behind a neighbour the clip starts on the frame
// after its last, so that the film keeps every frame of both.
void SnapToNearbyEdge() {
    SetStart(SnapToEdges(drop.dropTime, nullptr));
}

void FindLanding(const Item& item, const Pointer& pointer) {
    drop.dropRow = pointer.track->RowAt(pointer.at.y);
    const TickSnap tick = SnapXToTick(std::max<int>(pointer.at.x - MsToWidth(FramesToMs(1)), 0));
    drop.dropTime = FramesToMs(tick.frame);
    drop.outlineLeft = tick.x;
    if (item.source->kind == SourceKind::Transition)
        FitTransition();
    else if (item.source->kind == SourceKind::Effect)
        FitEffect();
    else if (prefs.snapToOn)
        SnapToNearbyEdge();
}

void ShowLandings(const Item& item) {
    const int32_t end = Truncate(double(drop.dropTime) + drop.dropLength);
    for (const Track* track : bothTracks) {
        if (track->IsShown() && HasPartFor(item, *track))
            ShowLanding(*track, drop.dropRow, drop.dropTime, end,
                        RectAt(drop.outlineLeft, track->RowTop(drop.dropRow), drop.outlineWidth,
                               track->rowHeight));
    }
    MovePlayMarker(drop.dropTime);
    PreviewDraggedTime(drop.dropTime);
}

void HideLandings() {
    for (const Track* track : bothTracks)
        HideLanding(*track);
}

void BeginDrag(const Item& item) {
    StopPlaying();
    drop = {};
    SetLength(IsMedia(item)                             ? ItemLength(item)
              : item.source->kind == SourceKind::Effect ? effectLengthBeforeFirstMove
                                                        : transitionLength);
}

int RefusalHint(const Track* track) {
    if (!track)
        return IDH_NONE;
    return track == &videoTrack ? IDH_NO_AUDIO_IN_VIDEO_AREA : IDH_NO_VIDEO_IN_SOUND_AREA;
}

void FollowPointer(const Item& item) {
    const Pointer pointer = drag.libraryDragging ? FindPointer() : Pointer{};
    if (pointer.track && HasPartFor(item, *pointer.track)) {
        ShowStatusHint(app.mainWindow, IDH_NONE);
        FindLanding(item, pointer);
        ShowLandings(item);
    } else {
        ShowStatusHint(app.mainWindow, RefusalHint(pointer.track));
        HideLandings();
    }
}

ItemRequest RequestFor(const Item& dragged) {
    const bool media = IsMedia(dragged);
    return {.place = true,
            .videoRow = drop.dropRow,
            .soundRow = drop.dropRow,
            .start = drop.dropTime,
            .inPoint = media ? dragged.inPoint : 0,
            .outPoint = media ? dragged.outPoint : drop.dropLength,
            .markerTimes = dragged.markerTimes,
            .effectNumber = dragged.effectNumber,
            .name = dragged.name,
            .params = media ? nullptr : dragged.params};
}

void Drop(const Item& item) {
    drag.draggedLibraryItem = nullptr;
    HideLandings();
    const Pointer pointer = FindPointer();
    if (!pointer.track || !HasPartFor(item, *pointer.track))
        return;
    CreateItem(*item.source, RequestFor(item));
    UpdateItemWindows();
    PreviewDraggedTime(FramesToMs(view.position));
}

} // namespace

bool TakeDragMessage(UINT message, WPARAM tag) {
    const auto step = message == drag.begin     ? BeginDrag
                      : message == drag.moved   ? FollowPointer
                      : message == drag.dropped ? Drop
                                                : nullptr;
    // The messages are broadcast, so any program may have sent one.
    if (step && tag == DRAG_MESSAGE_TAG && drag.draggedLibraryItem)
        step(*drag.draggedLibraryItem);
    return step != nullptr;
}
