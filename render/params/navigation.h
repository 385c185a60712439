// Which frame, and which part of it, the parameter dialog shows: frame bar, zoom and pan.
#pragma once

#include <windows.h>

// Also arranges the panes for the number of sources that the item takes.
void SetUpNavigation();

// Where the preview frame's top left corner lies in the pane: centred when there is room to spare,
// else moved by the pan.
POINT FrameOrigin(HWND pane);

// `step` is 1 to zoom in, -1 to zoom out.
void ZoomPreview(int step);

// These take a scroll bar's code and thumb position.
void PanHorizontal(int code, int thumb);
void PanVertical(int code, int thumb);
void ScrollFrameBar(int code, int thumb);
