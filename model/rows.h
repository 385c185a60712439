// Edits that move items between rows or along them. Lifted items take no part in any of them.
#pragma once

#include "model/lists.h"

// A window lifts its item for the time of a move or a trim. The item stays in its list, so it is
// saved, undone and deleted like any other, but overlap tests, pushes, ripples and snapping pass it
// by. When a command takes the item out meanwhile, its window is destroyed, and that ends the drag:
// so keep the pointer only in what goes with the window.
void LiftItem(Item& item);

// Ends that: makes room for the item and moves it to the end of its list. Harmless for an item that
// was not lifted or has been taken out.
void SetItemDown(Item& item);

// Whether a member other than `except`, which may be NULL, overlaps [from, to) on that row. Items
// that only touch do not overlap.
bool IsRowOccupied(const Item* except, int32_t row, int32_t from, int32_t to, const ItemList& list);

// Rows that overlap X, directly or through each other, step down; the rest stay. X need not be in
// the list. Windows follow at the next UpdateItemWindows.
//   0  [ P  ]           0    [X]
//   1    [ Q  ] [R]  ->  1  [ P  ]  [R]
//                       2    [ Q  ]
void PushOverlapsDown(const Item& item, const ItemList& list);

// PushOverlapsDown if the item overlaps another on its own row. Answers whether it did.
bool MakeRoomFor(const Item& item, const ItemList& list);

// Moves the members that overlap or touch [from, to] by delta rows, each only where it has room.
// Upwards, those from `row` on move; downwards, those up to `row`.
void ShiftRowsOfSpan(const ItemList& list, int32_t row, int32_t from, int32_t to, int32_t delta);

// The same upwards; downwards, those below `row` move, which opens rows there.
void InsertRowAt(const ItemList& list, int32_t row, int32_t from, int32_t to, int32_t delta);

// Shifts the items of both tracks that start at or after the time by delta ms and onto whole
// frames. They push down what they land on. `excluded` may be NULL.
void RippleAfter(int32_t time, int32_t delta, const Item* excluded);

// The same for the items that end at or before the time, and for `along` (lifted or not), except
// that nothing starts before 0 and no distance changes: what would start before 0 brings all items
// of both tracks that much later, so that the others make way on the right instead.
// `pushedLater` counts how far that has taken them so far in one drag; a later step that moves
// the other way takes it back first.
//   delta -3:   0 [A  ][B ]   [C]   ->   0 [A  ][B ]      [C]
void RippleBefore(int32_t time, int32_t delta, const ItemList& along, int32_t& pushedLater);

// Where a group lands: its earliest item at the time, its top item of each track on that row.
struct PasteTarget {
    int32_t time = 0;
    int32_t soundRow = 0;
    int32_t videoRow = 0;
    bool insert = false; // first open a gap of the group's length
};

// Where the group stands now.
PasteTarget PlaceOf(const ItemList& items);

// Brings items that are out of the composition into it, pushing down what they land on.
void PlaceClipItems(const ItemList& items, const PasteTarget& target);
