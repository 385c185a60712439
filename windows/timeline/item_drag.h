// The one drag that may be under way in an item window: a move, a trim, a split, or a point of a
// level graph. Points are in the window's coordinates, and keys are those of the mouse message.
#pragma once

#include "windows/timeline/edits.h"

void BeginMove(Item& item, POINT point, WPARAM keys);
void BeginTrim(Item& item, Edge edge, POINT point);
void BeginTrimToPoint(Item& item, POINT point);
void BeginSplit(Item& item, POINT point);

// Takes hold of a point; with Ctrl adds one, and with Shift deletes one.
void PressLevelGraph(Item& item, POINT point, WPARAM keys);

// NULL when there is no drag.
Item* DraggedItem();
bool IsBeingTrimmed(const Item& item);

void ContinueItemDrag(POINT point, WPARAM keys);
void ScrollItemDrag();

// Only the button that began the drag ends it: MK_LBUTTON or MK_RBUTTON.
void ReleaseItemDrag(WPARAM button, POINT point, WPARAM keys);

// Keeps what has been done so far. A split or a trim to a point has done nothing yet.
void FinishItemDrag();

// For a window that is being destroyed, perhaps with its item.
void AbandonItemDrag();
