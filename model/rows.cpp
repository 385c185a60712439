/*
 * Moves items across rows and along time, and settles the overlaps this causes by pushing items
 * down. Ripples first shift all the start times and only then make room, so items that move
 * together are not pushed apart halfway. Row shifts push nothing: an item without room stays where
 * it is. Spans are half-open, in ms, and lifted items are passed over unless a caller names them.
 */
#include "model/rows.h"

#include "core/time.h"
#include "model/changes.h"
#include "model/upcalls.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <numeric>
#include <unordered_set>

namespace {

bool Overlaps(const Item& item, int32_t from, int32_t to) {
    // Both comparisons are strict: an item over [100, 200) does not overlap [200, 300).
    return !item.lifted && item.start < to && ItemEnd(item) > from;
}

void MoveWindowOf(Item& item) {
    if (item.window)
        MoveItemWindow(item);
}

// Items at the front of the movement go first, and so make room for those behind them.
void ShiftRows(const ItemList& list, int32_t from, int32_t to, int32_t delta, auto takesPart) {
    if (delta == 0)
        return;
    ItemList items = InRowOrder(CollectItemsInRange(list, from, to));
    // With items on rows 1 and 2 and a delta of 1, row 2 must move to 3 first; otherwise the item
    // on row 1 would find its new place taken and stay.
    if (delta > 0)
        std::ranges::reverse(items);
    for (Item* item : items) {
        const int32_t row = item->row + delta;
        if (item->lifted || !takesPart(item->row) || row < 0 ||
            IsRowOccupied(item, row, item->start, ItemEnd(*item), list))
            continue;
        item->row = row;
        ItemChanged(*item);
        MoveWindowOf(*item);
    }
}

struct Span {
    int32_t row, start, end;
    const Item* item;
};

// A stable sort by a field that is not negative, one byte at a time. A ripple runs at every step of
// a drag, and comparing took most of its time.
void SortSpansBy(std::vector<Span>& spans, int32_t Span::*field) {
    // Collects the bits that occur in any value, so that unused high bytes cost no pass. Rows up
    // to 255 take one pass, and if all are 0 there is none.
    uint32_t bitsInUse = 0;
    for (const Span& span : spans)
        bitsInUse |= span.*field;
    static std::vector<Span> sorted;
    sorted.resize(spans.size());
    for (int shift = 0; shift < int(std::bit_width(bitsInUse)); shift += CHAR_BIT) {
        const auto digitOf = [&](const Span& span) { return uint8_t(span.*field >> shift); };
        std::array<size_t, UINT8_MAX + 1> places{};
        for (const Span& span : spans)
            ++places[digitOf(span)];
        // Turns counts into first places: 2, 0, 3 becomes 0, 2, 2. Filling them in the old order
        // keeps the sort stable, on which the passes for higher bytes depend.
        std::exclusive_scan(places.begin(), places.end(), places.begin(), size_t{0});
        for (const Span& span : spans)
            sorted[places[digitOf(span)]++] = span;
        spans.swap(sorted);
    }
}

// The members that overlap another on their row, found in one sweep along each row.
std::unordered_set<const Item*> FindCrowdedItems(const ItemList& list) {
    static std::vector<Span> spans; // kept, since fresh pages cost more than the sweep
    spans.clear();
    for (const Item* item : list)
        if (!item->lifted)
            spans.push_back({item->row, item->start, ItemEnd(*item), item});
    // The second sort is stable, so within each row the spans stay ordered by start.
    SortSpansBy(spans, &Span::start);
    SortSpansBy(spans, &Span::row);

    std::unordered_set<const Item*> crowded;
    const Span* longest = nullptr; // of the spans so far on this row, the one that ends last
    for (const Span& span : spans) {
        const bool sameRow = longest && longest->row == span.row;
        // Comparing with the previous span would not do: after [0, 100) and [10, 20), a span [50,
        // 60) clears the second but still overlaps the first.
        if (sameRow && span.start < longest->end)
            crowded.insert({span.item, longest->item});
        if (!sameRow || span.end > longest->end)
            longest = &span;
    }
    return crowded;
}

void MakeRoomForEach(const ItemList& items, const ItemList& list) {
    // Most items of a ripple land clear, and this one sweep spares them a search of the list. A
    // push changes rows, so the set is found anew after each.
    auto crowded = FindCrowdedItems(list);
    for (const Item* item : items)
        if (crowded.contains(item) && MakeRoomFor(*item, list))
            crowded = FindCrowdedItems(list);
}

// Answers with the items that moved.
ItemList ShiftTimes(const ItemList& list, int32_t delta, const Item* excluded, auto takesPart) {
    ItemList moved;
    moved.reserve(list.size());
    for (Item* item : list) {
        if (item->lifted || item == excluded || !takesPart(*item))
            continue;
        // Added in 64 bits and clamped before rounding, so a large delta cannot overflow.
        item->start = WholeFrameTime(ClampTime(int64_t(item->start) + delta));
        MoveWindowOf(*item);
        moved.push_back(item);
    }
    return moved;
}

} // namespace

void LiftItem(Item& item) {
    item.lifted = IsPlaced(item);
}

void SetItemDown(Item& item) {
    // Clears the flag as it tests it, so a second call does nothing and leaves the list order
    // alone.
    if (!std::exchange(item.lifted, false))
        return;
    ItemList& list = TrackItems(item);
    if (MakeRoomFor(item, list))
        MarkProjectModified();
    RemoveItemFromList(list, &item);
    list.push_back(&item);
}

bool IsRowOccupied(const Item* except, int32_t row, int32_t from, int32_t to,
                   const ItemList& list) {
    return std::ranges::any_of(list, [&](const Item* item) {
        return item != except && item->row == row && Overlaps(*item, from, to);
    });
}

void PushOverlapsDown(const Item& item, const ItemList& list) {
    int32_t from = item.start;
    int32_t to = ItemEnd(item);
    // Going down the rows with a growing span catches chains. For X over [100, 200) on row 0, P
    // over [150, 300) on row 0 steps to row 1 and widens the span to [100, 300); Q over [250, 400)
    // on row 1 now overlaps and steps to row 2.
    for (Item* other : InRowOrder(list)) {
        if (other == &item || other->row < item.row || !Overlaps(*other, from, to))
            continue;
        ++other->row;
        from = std::min(from, other->start);
        to = std::max(to, ItemEnd(*other));
    }
}

bool MakeRoomFor(const Item& item, const ItemList& list) {
    if (!IsRowOccupied(&item, item.row, item.start, ItemEnd(item), list))
        return false;
    PushOverlapsDown(item, list);
    return true;
}

void ShiftRowsOfSpan(const ItemList& list, int32_t row, int32_t from, int32_t to, int32_t delta) {
    ShiftRows(list, from, to, delta,
              [&](int32_t itemRow) { return delta < 0 ? itemRow >= row : itemRow <= row; });
}

void InsertRowAt(const ItemList& list, int32_t row, int32_t from, int32_t to, int32_t delta) {
    ShiftRows(list, from, to, delta,
              [&](int32_t itemRow) { return delta < 0 ? itemRow >= row : itemRow > row; });
}

void RippleAfter(int32_t time, int32_t delta, const Item* excluded) {
    // For a negative delta the change begins where items land: time 1000 and delta -200 give 800.
    SpanChanged(ClampTime(int64_t(time) + std::min(delta, 0)), unboundedLength);
    const auto startsLater = [&](const Item& item) { return item.start >= time; };
    for (const ItemList* list : {&VideoItems, &SoundItems})
        MakeRoomForEach(ShiftTimes(*list, delta, excluded, startsLater), *list);
}

void RippleBefore(int32_t time, int32_t delta, const ItemList& along, int32_t& pushedLater) {
    const auto goesAlong = [&](const Item* item) {
        return std::ranges::count(along, item) != 0 || (!item->lifted && ItemEnd(*item) <= time);
    };
    int64_t earliest = INT64_MAX;
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (const Item* item : *list)
            if (goesAlong(item))
                earliest = std::min<int64_t>(earliest, item->start);
    // Members of `along` need not be in either list, so they are counted here as well.
    for (const Item* item : along)
        earliest = std::min<int64_t>(earliest, item->start);
    if (earliest == INT64_MAX)
        return;
    // Later by what would start before 0; or back by what an earlier step pushed, where there is
    // room.
    const auto later = int32_t(std::max(-(earliest + delta), -int64_t(pushedLater)));
    // With the earliest start at 200 and delta -300, `later` is 100: the group moves by -200 to 0
    // and the others by +100. If the next delta is +50, `later` is -50: the group stays at 0, the
    // others come back by 50, and pushedLater falls to 50.
    pushedLater += later;
    SpanChanged(0, later ? unboundedLength : ClampTime(int64_t(time) + std::max(delta, 0)));

    for (ItemList* list : {&VideoItems, &SoundItems}) {
        ItemList moved;
        for (Item* item : *list) {
            // Asked before this item's start changes, since the answer depends on where it ends.
            const bool inGroup = goesAlong(item);
            const int64_t shift = inGroup ? int64_t(delta) + later : later;
            if ((item->lifted && !inGroup) || shift == 0)
                continue;
            item->start = WholeFrameTime(ClampTime(item->start + shift));
            MoveWindowOf(*item);
            if (inGroup)
                moved.push_back(item);
        }
        MakeRoomForEach(InRowOrder(moved), *list);
    }
}

PasteTarget PlaceOf(const ItemList& items) {
    return {.time = GetEarliestStart(items),
            .soundRow = GetMinRowOfType(items, ItemTrack::Sound),
            .videoRow = GetMinRowOfType(items, ItemTrack::Video)};
}

void PlaceClipItems(const ItemList& items, const PasteTarget& target) {
    if (items.empty())
        return;
    // Measured before the loop, which changes the starts and rows it is taken from.
    const PasteTarget origin = PlaceOf(items);
    // The gap opens while the group is still outside the lists, so the ripple does not shift the
    // group too.
    if (target.insert)
        RippleAfter(target.time, GetLatestEnd(items) - origin.time, nullptr);
    for (Item* item : items) {
        // Keeps distances within the group: if it begins at 1000 and the target is 5000, an item
        // at 1400 goes to 5400.
        item->start = ClampTime(int64_t(item->start) - origin.time + target.time);
        item->row +=
            IsSound(*item) ? target.soundRow - origin.soundRow : target.videoRow - origin.videoRow;
        ItemList& list = TrackItems(*item);
        MakeRoomFor(*item, list);
        list.push_back(item);
        ItemChanged(*item);
    }
    // Pushes change only row numbers, so one update at the end serves them all.
    UpdateItemWindows();
}
