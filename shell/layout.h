// The main window's children and their places.
//
//   grip | POWER          | SEPARATE | NON-RELATIVE | split
//        | PREV WHEN DRAG | UNDO     | PLAY         | tool
//   ruler                                             | zoom spin
//   video area                                        | row scroll bar
//   splitter
//   sound area                                        | row scroll bar
//   time scroll bar
//   hint                                  | progress  | time
#pragma once

#include <windows.h>

// Between the children and the edges of the client area.
inline constexpr int layoutMargin = 4;

void CreateMainChildren(HWND window);

// Measures the interface font and places every child.
void LayoutMainWindow();

// For WM_SIZE.
void ResizeMainWindow(bool minimized, SIZE client);

// The window grows or shrinks by the bar's height, so that the rows keep theirs.
void SetStatusBarShown(bool shown);

// The splitter's two requests. Near either end, it collapses the area on that side.
RECT SplitterLimits();
void SetSplitterPosition(int y);

// These two buttons carry the id of the command that would switch their mode.
void UpdateRelativeButton();
void UpdateSplitToolButton();
