// The arithmetic of moving, trimming and splitting, apart from the mouse and from painting. An
// item's partner takes part in every edit, on its own row. Times are composition times in ms.
#pragma once

#include "model/lists.h"

enum class Edge { Start, End };

// The item, and its partner if it has one.
ItemList WithPartner(Item& item);

// The frame boundary that the item's end lies just before.
int32_t WholeEnd(const Item& item);

// The frame of the first edge of another item within three ticks of the time; else the time.
int32_t SnapToEdges(int32_t time, const Item* dragged);

// --- A move or trim is lifted first and set down last. Its steps come in between.

void LiftWithPartner(Item& item);
void SetDownWithPartner(Item& item);

// In relative mode, all that lies beyond the grabbed edge goes along. Moved by its end, the item
// stands `pushedLater` ms after `start` when that has made the others make way (RippleBefore);
// keep the count for the whole drag, from 0.
void MoveItemTo(Item& item, int32_t start, int32_t row, Edge grabbed, int32_t& pushedLater);

// Stays within the source, and leaves one frame at least. In relative mode others close up.
void TrimItemTo(Item& item, Edge edge, int32_t time);

// Whether that trim leaves the edge where it was, and changes the length at the other end.
bool IsEdgePinned(const Item& item, Edge edge);

// Makes two items of one, which together show and sound as it did. False, with nothing changed,
// unless the time lies inside the item.
//   [ a b c d ]  ->  [ a b ][ c d ]
bool SplitItem(Item& item, int32_t time);
