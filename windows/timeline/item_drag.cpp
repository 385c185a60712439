/*
 * Runs the mouse gestures on an item window, from press to release. A Begin function takes the
 * mouse and fills the one shared drag state; mouse moves and the scroll timer both end in Step,
 * which hands on to the gesture's own step; release, finish and abandon end the drag through
 * TakeDrag. Moves and trims change the items as they go, with the items lifted meanwhile, whereas
 * a split and a trim to a point act on release, after the state is cleared. Points arrive in the
 * item window's coordinates and are taken to the area's, because the window itself moves.
 */
#include "windows/timeline/item_drag.h"

#include "common/geometry.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/status_bar.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "core/upcalls.h"
#include "model/changes.h"
#include "model/clipboard.h"
#include "model/rows.h"
#include "model/undo.h"
#include "render/play_list.h"
#include "windows/floater.h"
#include "windows/timeline/auto_scroll.h"
#include "windows/timeline/drag_preview.h"
#include "windows/timeline/item_window_data.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/landing.h"
#include "windows/timeline/ruler.h"

namespace {

enum class Gesture { None, Move, Trim, TrimToPoint, Split, GraphPoint };

// No drag step has been there, and nothing is to be seen there.
constexpr int32_t farTime = 2000000000;

// Where a window waits while its outline is moved. It must live on, to hold the mouse.
constexpr POINT parkingPlace{-4, -4};

// Points are in the area's coordinates.
struct ItemDragState {
    Gesture gesture = Gesture::None;
    Item* item = nullptr;
    // ContinueItemDrag compares with it to tell a real move from a click.
    POINT press{};
    bool pointerMoved = false;
    int32_t lastDragTime = farTime;
    Edge edge = Edge::Start; // the one being trimmed, or the half that was grabbed

    int grabX = 0; // in the window
    int32_t pressRow = 0;
    bool movedYet = false;
    bool verticalOnly = false;
    int32_t pushedLater = 0; // how far a move by the end has had all items make way (ms)

    size_t draggedPoint = 0;
};

// One drag at a time; a null item means that none is under way.
ItemDragState drag;

void Begin(Gesture gesture, Item& item, POINT point) {
    SetCapture(item.window);
    // Replaces the whole state, so callers set the edge, grabX and the like after Begin.
    drag = {.gesture = gesture, .item = &item, .press = PointInParent(item.window, point)};
}

// A slow drag, of one frame a step, is not caught by edges.
bool ShouldSnap(int32_t time) {
    // At 25 frames a second a step of 40 ms does not snap and one of 80 does. The first step does
    // too, as lastDragTime is then farTime.
    return prefs.snapToOn && MsToFrames(std::abs(drag.lastDragTime - time)) > 1;
}

// --- Moving

void ShowOutlines(Item& item) {
    for (const Item* member : WithPartner(item)) {
        if (!member->window)
            continue;
        const Track& track = TrackOf(*member);
        const int top = track.RowTop(member->row);
        // A member scrolled off to the left gets a left of 0 and a right below 0, which is passed
        // on as an empty rectangle.
        const RECT outline{std::max(0, MsToX(member->start)), top,
                           ClampCoordinate(MsToX(ItemEnd(*member))), top + track.rowHeight};
        ShowLanding(track, member->row, member->start, ItemEnd(*member),
                    outline.left < outline.right ? outline : RECT{});
    }
}

// A ripple or a scroll repaints both areas.
void HideOutlines() {
    HideOutline(videoTrack);
    HideOutline(soundTrack);
}

// Runs once in a drag, before the first change, so that the undo or the copy has the item as it
// was. ItemChanged is called here for the old place, and in SettleMove for the new one.
void LeavePlace(Item& item, bool leaveCopy) {
    drag.movedYet = true;
    if (leaveCopy)
        DuplicateItem(item);
    else
        RecordMoveUndo(item);
    for (const Item* member : WithPartner(item)) {
        ItemChanged(*member);
        if (member->window)
            MoveWindow(member->window, parkingPlace.x, parkingPlace.y, 0, 0, TRUE);
    }
}

// It is the grabbed edge that snaps. Held by its end, an item of 2000 ms at 3100 has that edge at
// 5100; another item's edge at 5000 draws the start to 3000.
int32_t SnappedStart(const Item& item, int32_t start) {
    const double offset = drag.edge == Edge::End ? WholeFrameTime(ItemLength(item)) : 0;
    return Truncate(SnapToEdges(Truncate(start + offset), &item) - offset);
}

void StepMove(Item& item, POINT pointer, WPARAM keys) {
    drag.verticalOnly = keys & MK_CONTROL;
    const int32_t frame = SnapXToTick(pointer.x - drag.grabX).frame;
    const int32_t row = TrackOf(item).RowAt(pointer.y);
    // The window's left edge lies clipStart ms into the item, so that much is taken off to get the
    // item's own start.
    int32_t start = std::max(0, FramesToMs(frame) - WindowDataOf(item)->clipStart);
    if (drag.verticalOnly) {
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
        start = item.start - drag.pushedLater;
    }
    // Without a change of time or row nothing is recorded, and the window stays where it is.
    if (start == item.start - drag.pushedLater && row == item.row)
        return;

    if (!drag.movedYet)
        LeavePlace(item, keys & MK_SHIFT);
    if (!drag.verticalOnly && ShouldSnap(start))
        start = SnappedStart(item, start);
    HideOutlines();
    MoveItemTo(item, start, row, drag.edge, drag.pushedLater);
    drag.lastDragTime = item.start - drag.pushedLater; // where the pointer has it
    ShowOutlines(item);

    const bool byEnd = drag.edge == Edge::End;
    MovePlayMarker(byEnd ? ItemEnd(item) : item.start);
    PreviewDraggedTime(byEnd ? ItemEnd(item) : FramesToMs(frame - 1));
}

void SettleMove(const ItemDragState& move) {
    Item& item = *move.item;
    // Also for a press that never moved, as BeginMove has lifted the item.
    SetDownWithPartner(item);
    if (!move.movedYet)
        return;
    // Pressed on row 1 and let go on row 3, the item takes what lies in its span 2 rows along.
    if (move.verticalOnly && prefs.relativeMode)
        ShiftRowsOfSpan(TrackItems(item), move.pressRow, item.start, ItemEnd(item),
                        item.row - move.pressRow);
    for (const Item* member : WithPartner(item))
        ItemChanged(*member);
}

// --- Trimming

void SetTrimCursor() {
    SetCursor(drag.edge == Edge::Start ? ui.moveRightCursor : ui.moveLeftCursor);
}

// The item's first frame or its last.
int32_t EdgeFrameTime(const Item& item, Edge edge) {
    // An end at 2000 with 25 frames a second gives 1960, where the last frame begins.
    return edge == Edge::Start ? item.start : FramesToMs(MsToFrames(ItemEnd(item)) - 1);
}

// A pinned edge has not followed the pointer, so the pointer goes back to the edge, and the next
// step is measured from there.
void PutPointerOnEdge(const Item& item, POINT pointer) {
    pointer.x = ClampCoordinate(MsToX(drag.edge == Edge::Start ? item.start : ItemEnd(item)));
    drag.lastDragTime = TickTimeAt(pointer.x); // so that this move is not another step
    ClientToScreen(TrackOf(item).area, &pointer);
    SetCursorPos(pointer.x, pointer.y);
}

void StepTrim(Item& item, POINT pointer) {
    SetTrimCursor();
    const int32_t time = TickTimeAt(pointer.x);
    if (time == drag.lastDragTime)
        return;
    TrimItemTo(item, drag.edge, ShouldSnap(time) ? SnapToEdges(time, &item) : time);
    // Set after ShouldSnap has compared the old value, and before PutPointerOnEdge, which may
    // replace it.
    drag.lastDragTime = time;
    if (IsEdgePinned(item, drag.edge))
        PutPointerOnEdge(item, pointer);

    for (Item* member : WithPartner(item)) {
        ClipItemWindow(*member);
        ShowLanding(TrackOf(*member), member->row, member->start, ItemEnd(*member), {});
    }
    ShowStatusHint(app.mainWindow, IDH_TRIM_POSITION,
                   FormatTimeString(drag.edge == Edge::Start ? item.inPoint : item.outPoint),
                   FormatTimeString(ItemLength(item)));
    const int32_t shown = EdgeFrameTime(item, drag.edge);
    MovePlayMarker(shown);
    PreviewDraggedItem(item, shown);
}

void ShowTrimRelease(Edge edge, POINT pointer) {
    const int32_t frame = SnapXToTick(pointer.x).frame;
    const int32_t time = FramesToMs(edge == Edge::End ? std::max(0, frame - 1) : frame);
    MovePlayMarker(time);
    PreviewDraggedTime(time);
}

// The side on which the button is let go is the side that is cut away.
void TrimToPoint(Item& item, int pressX, int releaseX) {
    const TickSnap tick = SnapXToTick(pressX);
    const int32_t time = FramesToMs(tick.frame);
    RecordMoveUndo(item);
    // The drag is over by now, so lifting and setting down are done here.
    LiftWithPartner(item);
    // With a press at 103 that snaps to 100, a release at 99 cuts away the start and one at 101
    // the end.
    TrimItemTo(item, releaseX < std::min(pressX, tick.x) ? Edge::Start : Edge::End, time);
    SetDownWithPartner(item);
    for (Item* member : WithPartner(item))
        ClipItemWindow(*member);
    UpdateItemWindows();
    ShowItemInfo(view.currentItem);
    if (IsSound(item))
        MovePlayMarker(time);
    PreviewDraggedTime(time);
}

// --- Splitting

bool IsOnItemRow(const Item& item, POINT pointer) {
    const Track& track = TrackOf(item);
    const int y = pointer.y - track.RowTop(item.row);
    return y >= 0 && y <= track.rowHeight;
}

void StepSplit(Item& item, POINT pointer) {
    SetCursor(ui.splitCursor);
    ShowStatusHint(app.mainWindow, IDH_SPLIT_CLIP);
    // Off the row there is no cut. The exchange below compares with the last step, so farTime is
    // previewed once and not at each further move.
    const int32_t time = IsOnItemRow(item, pointer) ? TickTimeAt(pointer.x) : farTime;
    if (time == std::exchange(drag.lastDragTime, time))
        return;
    if (time == farTime)
        PreviewDraggedTime(farTime);
    else
        PreviewDraggedItem(item, std::max(item.start, std::min(time, ItemEnd(item))));
}

void SplitAtPointer(Item& item, POINT pointer, WPARAM keys) {
    const int32_t time = TickTimeAt(pointer.x);
    // Letting go off the row calls the split off, and the tool stays on.
    if (!IsOnItemRow(item, pointer) || !SplitItem(item, time))
        return;
    for (Item* member : WithPartner(item))
        ClipItemWindow(*member);
    UpdateItemWindows();
    ShowItemInfo(view.currentItem);
    // Shift keeps the tool for another cut.
    if (!(keys & MK_SHIFT))
        SendMessageA(app.mainWindow, WM_COMMAND, IDM_SPLIT_TOOL_OFF, 0);
}

// --- Level graphs

GraphPoint GraphPointAt(const Item& item, POINT pointer) {
    const Track& track = TrackOf(item);
    // Level 0 is at the top of the row: 10 pixels down in a row of 40 gives a quarter of maxLevel.
    // Beyond the row the level is clamped.
    const int level = (pointer.y - track.RowTop(item.row)) * maxLevel / track.rowHeight;
    return {SourceTimeAt(item, TickTimeAt(pointer.x)), std::clamp(level, 0, maxLevel)};
}

// A point bears on the graph from its one neighbour to the other.
void GraphChangedAround(const Item& item, size_t point) {
    const LevelGraph& graph = item.levelGraph;
    const auto timeOf = [&](size_t index) {
        // An index past the end is taken as the last point, so point + 1 needs no check. Times
        // outside the item's span are drawn to its edges, and the inner max keeps the bounds of
        // the clamp in order.
        const double time = graph[std::min(index, graph.size() - 1)].time;
        return Truncate(std::clamp<double>(time - item.inPoint + item.start, item.start,
                                           std::max(item.start, ItemEnd(item))));
    };
    SpanChanged(timeOf(point > 0 ? point - 1 : 0), timeOf(point + 1));
    InvalidateItemWindow(item);
}

void StepGraphPoint(Item& item, POINT pointer) {
    const auto [time, level] = GraphPointAt(item, pointer);
    MoveGraphPoint(item.levelGraph, drag.draggedPoint, time, level);
    GraphChangedAround(item, drag.draggedPoint);
    ShowStatusHint(app.mainWindow, TrackOf(item).levelHint, Format("%3d", maxLevel - level));
}

// --- All of them

void Step(POINT pointer, WPARAM keys) {
    Item& item = *drag.item;
    const Track& track = TrackOf(item);
    // A move scrolls towards all four sides, a split just sideways and while the pointer is on the
    // item's row. The same calls stop the timer when the pointer comes back.
    if (drag.gesture == Gesture::Move)
        SetAutoScroll(item.window, IsOutside(track.area, pointer));
    else if (drag.gesture == Gesture::Split)
        SetAutoScroll(item.window, IsBeside(track.area, pointer) && IsOnItemRow(item, pointer));

    switch (drag.gesture) {
    case Gesture::Move: return StepMove(item, pointer, keys);
    case Gesture::Trim: return StepTrim(item, pointer);
    case Gesture::Split: return StepSplit(item, pointer);
    case Gesture::GraphPoint: return StepGraphPoint(item, pointer);
    default: return;
    }
}

// Gives up the mouse, and answers with the drag as it was.
ItemDragState TakeDrag() {
    // The state is emptied before ReleaseCapture, which sends WM_CAPTURECHANGED at once: code that
    // runs on it finds no drag.
    const ItemDragState ended = std::exchange(drag, {});
    if (!ended.item)
        return ended;
    SetAutoScroll(ended.item->window, false);
    // Another window may hold the mouse by now, and keeps it.
    if (GetCapture() == ended.item->window)
        ReleaseCapture();
    if (ended.gesture == Gesture::Move || ended.gesture == Gesture::Trim) {
        HideLanding(videoTrack);
        HideLanding(soundTrack);
    }
    return ended;
}

// For the scroll timer, whose message carries no key flags; the answer has the form of a mouse
// message's.
WPARAM HeldKeys() {
    return (GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
           (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0);
}

} // namespace

void BeginMove(Item& item, POINT point, WPARAM keys) {
    // No undo is recorded yet, as the press may turn out to be a click; LeavePlace does that at
    // the first real step.
    Begin(Gesture::Move, item, point);
    drag.edge = point.x < ClientRect(item.window).right / 2 ? Edge::Start : Edge::End;
    drag.grabX = point.x;
    drag.pressRow = item.row;
    drag.verticalOnly = keys & MK_CONTROL;
    LiftWithPartner(item);
}

void BeginTrim(Item& item, Edge edge, POINT point) {
    RecordMoveUndo(item);
    Begin(Gesture::Trim, item, point);
    drag.edge = edge;
    LiftWithPartner(item);
    SetTrimCursor();

    // At its end, a clip's picture shows the last frame; for anything else the marker goes to the
    // end itself.
    const bool picture = IsMedia(item) && !IsSound(item);
    const int32_t shown =
        picture || edge == Edge::Start ? EdgeFrameTime(item, edge) : ItemEnd(item);
    MovePlayMarker(shown);
    if (picture)
        PreviewDraggedItem(item, shown);
    else
        PreviewDraggedTime(shown);
}

void BeginTrimToPoint(Item& item, POINT point) {
    // Step ignores this gesture: the release alone decides which side goes.
    Begin(Gesture::TrimToPoint, item, point);
}

void BeginSplit(Item& item, POINT point) {
    Begin(Gesture::Split, item, point);
    StepSplit(item, drag.press);
}

void PressLevelGraph(Item& item, POINT point, WPARAM keys) {
    StopPlaying();
    LevelGraph& graph = item.levelGraph;
    const auto [time, level] = GraphPointAt(item, PointInParent(item.window, point));
    const auto hit = HitGraphPoint(graph, time, level);
    // Control sets a point, a plain press on a point drags it, and Shift deletes an inner point. A
    // press that fits none of these changes nothing.
    if (keys & MK_CONTROL) {
        RecordAdjustUndo(item);
        SetGraphPoint(graph, time, level);
        GraphChangedAround(item, FindGraphPoint(graph, time));
    } else if (hit && !(keys & MK_SHIFT)) {
        RecordAdjustUndo(item);
        Begin(Gesture::GraphPoint, item, point);
        drag.draggedPoint = *hit;
    } else if (hit && IsInnerGraphPoint(graph, *hit)) {
        RecordAdjustUndo(item);
        // Before the deletion, while the index still names the point and its neighbours; a new
        // point has its index only after it is set.
        GraphChangedAround(item, *hit);
        DeleteGraphPoint(graph, *hit);
    }
}

Item* DraggedItem() {
    return drag.item;
}

// True of the partner too, since both are lifted.
bool IsBeingTrimmed(const Item& item) {
    return drag.gesture == Gesture::Trim && item.lifted;
}

bool IsItemDragUnderWay() {
    return drag.gesture == Gesture::Move || drag.gesture == Gesture::Trim ||
           drag.gesture == Gesture::Split;
}

void ContinueItemDrag(POINT point, WPARAM keys) {
    const POINT pointer = PointInParent(drag.item->window, point);
    // The system reports moves that are none, which would pull a clicked item onto a tick.
    drag.pointerMoved |= pointer.x != drag.press.x || pointer.y != drag.press.y;
    if (drag.pointerMoved)
        Step(pointer, keys);
}

void ScrollItemDrag() {
    const Track& track = TrackOf(*drag.item);
    // A timer message brings no position, so the pointer is asked for.
    const POINT pointer = PointerIn(track.area);
    HideOutlines();
    ScrollAreaTowards(track, pointer);
    // The item of a split may have scrolled out of view.
    if (!drag.item)
        return;
    Step(pointer, HeldKeys());
    // StepMove returns early when time and row are the same, which would leave the outlines
    // hidden.
    if (drag.movedYet)
        ShowOutlines(*drag.item);
}

void ReleaseItemDrag(WPARAM button, POINT point, WPARAM keys) {
    // A graph point is dragged with the right button and all else with the left; the release of
    // the other button is ignored.
    if (!drag.item || (button == MK_RBUTTON) != (drag.gesture == Gesture::GraphPoint))
        return;
    // A moved item lands where the button went up, whatever the pointer was last reported at: the
    // system also reports it when windows move, and such a report may come late.
    if (drag.gesture == Gesture::Move)
        ContinueItemDrag(point, keys);
    // FinishItemDrag empties drag and updates the item windows, so the state is copied and the
    // point converted first.
    const ItemDragState ended = drag;
    const POINT pointer = PointInParent(ended.item->window, point);
    if (ended.gesture == Gesture::GraphPoint)
        StepGraphPoint(*ended.item, pointer);
    FinishItemDrag();
    ShowItemInfo(view.currentItem); // with the times that the drag has left
    // What the drag showed on its way may be no frame of the composition as it now is.
    RefreshPreview();

    switch (ended.gesture) {
    case Gesture::Trim: return ShowTrimRelease(ended.edge, pointer);
    case Gesture::TrimToPoint: return TrimToPoint(*ended.item, ended.press.x, pointer.x);
    case Gesture::Split: return SplitAtPointer(*ended.item, pointer, keys);
    default: return;
    }
}

void FinishItemDrag() {
    // With no drag under way TakeDrag answers with Gesture::None, and nothing more happens.
    const ItemDragState ended = TakeDrag();
    if (ended.gesture == Gesture::Move)
        SettleMove(ended);
    else if (ended.gesture == Gesture::Trim)
        SetDownWithPartner(*ended.item);
    else
        return;
    UpdateItemWindows();
}

// Ends the drag without settling a move, and clears the lifted mark on both tracks.
void AbandonItemDrag() {
    TakeDrag();
    // The item may have let go of its partner already.
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (Item* item : *list)
            item->lifted = false;
}
