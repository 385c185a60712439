/*
 * Changes the start, the in and out points and the row of items, and in relative mode lets the
 * items around them make way. Trims go through SetEdge, which does not check the time itself;
 * LimitEdge or IsInside has to come before it. Moves and trims are asked for step by step during a
 * drag and work from the item as the last step left it, whereas a split is done in one call and
 * records its own undo.
 */
#include "windows/timeline/edits.h"

#include "core/prefs.h"
#include "core/time.h"
#include "model/item.h"
#include "model/rows.h"
#include "model/undo.h"

namespace {

constexpr int snapTicks = 3;

// A clip's frames stay in place as its edges move. Anything else only has a length.
bool HasFixedFrames(const Item& item) {
    return IsMedia(item) && !item.source->still;
}

// Where the source's time 0 lies in the composition.
int32_t SourceOrigin(const Item& item) {
    return item.start - item.inPoint;
}

// The bound on the source is applied after the one on the length, and so wins. A clip at 5000 with
// in point 2000 can have its start drawn back to 3000, where its source begins.
int32_t LimitEdge(const Item& item, Edge edge, int32_t time) {
    const bool fixed = HasFixedFrames(item);
    if (edge == Edge::Start) {
        const int32_t earliest = fixed ? std::max(0, SourceOrigin(item)) : 0;
        return std::max(earliest, std::min(time, FramesToMs(MsToFrames(ItemEnd(item)) - 1)));
    }
    const int64_t sourceEnd = int64_t(SourceOrigin(item)) + item.sourceLength;
    const auto latest =
        fixed ? int32_t(std::min<int64_t>(sourceEnd, unboundedLength)) : unboundedLength;
    return std::min(latest, std::max(time, FramesToMs(MsToFrames(item.start) + 1)));
}

// A clip's start takes its in point along. Anything else keeps the in point and changes its length
// through the out point: with in point 0 and an end at 9000, a start at 4000 gives an out point of
// 5000 less the margin. The start is written last, because WholeEnd still needs the old one.
void SetEdge(Item& item, Edge edge, int32_t time) {
    if (edge == Edge::End) {
        item.outPoint = SourceTimeAt(item, time) - outPointMargin;
        return;
    }
    if (HasFixedFrames(item))
        item.inPoint = SourceTimeAt(item, time);
    else
        item.outPoint = item.inPoint + (WholeEnd(item) - time) - outPointMargin;
    item.start = time;
}

// Each member stops at 0 by itself, so a pair keeps its offset only if the caller limits delta
// first, as MoveItemTo does.
void ShiftWithPartner(Item& item, int32_t delta) {
    for (Item* member : WithPartner(item))
        member->start = std::max(0, WholeFrameTime(Truncate(double(member->start) + delta)));
}

// A clip keeps its start, and what follows makes up for its new length. A transition or an effect
// keeps its end, and takes along all that starts with it or later.
void RippleTrim(Item& item, int32_t oldStart, int32_t oldEnd) {
    // A clip from 1000 to 3000 whose start is trimmed to 1400 has a growth of -400: what follows
    // goes 400 earlier, and the clip itself returns to 1000. A transition whose end goes from 3000
    // to 2600 pushes the others 400 later and is moved until it ends at 3000 again.
    const int32_t growth = (WholeEnd(item) - item.start) - (oldEnd - oldStart);
    if (IsMedia(item)) {
        RippleAfter(oldStart + FramesToMs(1), growth, nullptr);
        if (item.start != oldStart)
            ShiftWithPartner(item, oldStart - item.start);
    } else {
        RippleAfter(oldStart, -growth, nullptr);
        ShiftWithPartner(item, oldEnd - WholeEnd(item));
    }
}

// The graph for source times that count from `origin` on.
LevelGraph GraphFrom(const LevelGraph& graph, int32_t origin) {
    // The graph must not be empty. Its value at the origin becomes the new point at 0, later
    // points move forward by the origin, and the last point keeps its time: with origin 3000, an
    // inner point at 5000 lands at 2000.
    LevelGraph rest{{0, RoundHalfDown(GetGraphValueAt(graph, origin))}};
    for (const GraphPoint& point : std::span(graph).first(graph.size() - 1))
        if (point.time > origin)
            rest.push_back({point.time - origin, point.value});
    rest.push_back(graph.back());
    return rest;
}

// Gives the second part what the whole item had.
void ContinueItem(Item& second, Item& first, const ItemValues& whole, int32_t time) {
    const int32_t paramsAux = second.paramsAux; // the plug-in's own, for this item
    static_cast<ItemValues&>(second) = whole;
    second.paramsAux = paramsAux;
    // Taken before SetEdge. For a clip the in point becomes this very time and the graph still
    // fits; for anything else the in point stays, and the graph has to be shifted by the
    // difference.
    const int32_t cut = SourceTimeAt(second, time);
    SetEdge(second, Edge::Start, time);
    if (cut != second.inPoint)
        second.levelGraph = GraphFrom(whole.levelGraph, cut - second.inPoint);

    // Whichever end of the link was the first part, user or source, becomes the second; the other
    // end stays.
    for (Link link : TakeLinkSnapshot({&first})) {
        (link.user == &first ? link.user : link.source) = &second;
        LinkSource(*link.user, link.input, *link.source);
    }
    ItemChanged(second);
}

bool IsInside(const Item& item, int32_t time) {
    return item.start < time && time < ItemEnd(item);
}

} // namespace

ItemList WithPartner(Item& item) {
    return item.partner ? ItemList{&item, item.partner} : ItemList{&item};
}

int32_t WholeEnd(const Item& item) {
    return WholeFrameTime(ItemEnd(item));
}

int32_t SnapToEdges(int32_t time, const Item* dragged) {
    const double reach = double(snapTicks) * FramesToMs(view.framesPerTick);
    const auto edge = FindSnapEdge(Truncate(time - reach), Truncate(time + reach), dragged);
    return edge ? WholeFrameTime(edge->time) : time;
}

void LiftWithPartner(Item& item) {
    for (Item* member : WithPartner(item))
        LiftItem(*member);
}

void SetDownWithPartner(Item& item) {
    for (Item* member : WithPartner(item))
        SetItemDown(*member);
}

void MoveItemTo(Item& item, int32_t start, int32_t row, Edge grabbed, int32_t& pushedLater) {
    item.row = row;
    if (prefs.relativeMode && grabbed == Edge::End) {
        // A start of 2400 with 400 pushed stands for 2000 under the pointer, so a new start of
        // 1800 is a delta of -200.
        const int32_t delta = start - (item.start - pushedLater);
        if (delta != 0)
            RippleBefore(WholeEnd(item), delta, WithPartner(item), pushedLater);
        return;
    }
    const int32_t oldStart = item.start;
    // With the partner at 1000 and the item at 1500, the item stops at 500, where the partner
    // reaches 0.
    const int32_t lead = item.partner ? std::max(0, item.start - item.partner->start) : 0;
    const int32_t delta = std::max(start, lead) - oldStart;
    if (delta == 0)
        return;
    ShiftWithPartner(item, delta);
    if (prefs.relativeMode)
        RippleAfter(oldStart, delta, nullptr);
}

void TrimItemTo(Item& item, Edge edge, int32_t time) {
    const int32_t oldStart = item.start;
    const int32_t oldEnd = WholeEnd(item);
    time = LimitEdge(item, edge, time);
    const ItemList members = WithPartner(item);
    // Each member is held to its own source as well, so a partner with less left stops sooner than
    // the item.
    for (Item* member : members) {
        ItemChanged(*member);
        SetEdge(*member, edge, LimitEdge(*member, edge, time));
    }
    if (prefs.relativeMode)
        RippleTrim(item, oldStart, oldEnd);
    for (const Item* member : members)
        ItemChanged(*member);
}

bool IsEdgePinned(const Item& item, Edge edge) {
    return prefs.relativeMode && IsMedia(item) == (edge == Edge::Start);
}

bool SplitItem(Item& item, int32_t time) {
    if (!IsInside(item, time))
        return false;
    RecordMoveUndo(item);

    ItemRequest request{.videoRow = withoutRow,
                        .soundRow = withoutRow,
                        .start = time,
                        .outPoint = ItemEnd(item) - time,
                        .effectNumber = item.effectNumber,
                        .name = item.name,
                        .params = item.params};
    // A partner of another length may lie wholly on one side of the cut.
    std::vector<std::pair<Item*, ItemValues>> cutItems;
    for (Item* member : WithPartner(item)) {
        if (!IsInside(*member, time))
            continue;
        // The values are saved before the cut, since ContinueItem needs the uncut end.
        cutItems.emplace_back(member, *member);
        (IsSound(*member) ? request.soundRow : request.videoRow) = member->row;
        ItemChanged(*member);
        SetEdge(*member, Edge::End, time);
    }

    Item* second = CreateItem(*item.source, request);
    for (const auto& [first, values] : cutItems) {
        // For a part on the other track, the counterpart is the new item's partner.
        Item* rest = second && second->track != first->track ? second->partner : second;
        if (rest)
            ContinueItem(*rest, *first, values, time);
    }
    return true;
}
