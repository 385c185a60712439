// The parameter rows: lock button, graph, value box and spin. Rows count from 0.
#pragma once

#include "render/params/dialog_state.h"

HWND RowGraph(int row);

// The row to which the control belongs, when it is one of those that begin at firstId.
std::optional<int> RowOfControl(int id, int firstId);

// Shows the rows that the plug-in has described.
void SetUpRows();

// Both replace the row's graph, and lock the row exactly when the new one is flat.
void SetRowDefaults(int row);
void LoadRow(int row, const StoredGraph& points);

void UnlockRow(int row);
void AskToLockRow(int row);
// As the box's text changes.
void FollowTypedValue(int row);
// When the box loses the focus, and before the rows are read for OK or a preset: a value that
// typing had left out of range becomes the bound that it passed.
void TakeTypedValue(int row);
void TakeTypedValues();
void SpinRow(int row, int scrollCode);

// For the graph's notifications.
void ShowRowValue(int row, float value);
void FollowChangedGraph(int row);

// Sets the rows that follow a part of a colour.
void SetRowsFromColor(COLORREF color);
void PickColor();
