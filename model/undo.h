// The undo list, newest first, as the Undo submenu shows it. Applying an entry swaps the
// composition with the state on the other side of its edit, and turns undo into redo or back.
#pragma once

#include "core/command_ids.h"
#include "model/rows.h"

// --- Each of these marks the project modified, also when undo is off.

// Before the edit:
void RecordMoveUndo(Item& item);   // a move or trim; keeps the times and rows of all items
void RecordAdjustUndo(Item& item); // of its level graph
void RecordSpeedUndo(Item& item);
void RecordLinkUndo(Item& item);
void RecordSeparateUndo(Item& item, Item& formerPartner);
void RecordItemMarkerUndo(Item& item);
void RecordGlobalMarkerUndo();

// After the item has joined the composition.
void RecordAddUndo(Item& item);

// Is the edit: takes the item out. With undo off the item is gone afterwards.
void RecordDeleteUndo(Item& item);

// The same for several items in one entry.
void RecordCutUndo(const ItemList& items);

// Is the edit too: brings clones into the composition with PlaceClipItems.
void RecordPasteUndo(const ItemList& clones, const PasteTarget& target);

// --- The list

// Applies the entry at this place of the menu, from 0, and those above it that stand in its way.
// Call UpdateItemWindows afterwards.
void UndoToEntry(int32_t index);

// Sets prefs.undoLevel. Level 0 empties the list at once; another takes effect with the next entry.
void SetUndoLevel(int32_t level);

void ClearUndo();
void BuildUndoMenu();

// Drops the entries about the item, and every mention of it in the others, for DeleteItem.
void DropFromUndo(const Item& item);

// Whether the list has an undo entry, or a redo entry.
bool CanUndo();
bool CanRedo();

// The commands of the first undo entry and of the first redo entry, where there is one.
inline UINT undoCommandId = IDM_UNDO_FIRST;
inline UINT redoCommandId = IDM_UNDO_FIRST;
