// Scrolling while something is dragged beyond the edge of the ruler or of an area.
#pragma once

#include "windows/timeline/track.h"

inline constexpr UINT_PTR autoScrollTimer = 2;

POINT PointerIn(HWND window);

// Takes a point of a child window to its parent.
POINT PointInParent(HWND window, POINT point);

bool IsBeside(HWND window, POINT point); // to its left or right
bool IsOutside(HWND window, POINT point);

void SetAutoScroll(HWND window, bool on);

// One step. The further the pointer is beyond the side, the longer the step in time.
void ScrollTimeTowards(HWND window, POINT pointer);
void ScrollAreaTowards(const Track& track, POINT pointer);
