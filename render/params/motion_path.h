// The way that two rows take a position across the frame. Their values are percentages of the
// frame's size, to the right and upwards from its centre.
//
// `frame` is where the frame lies in the result pane. Without both rows there is no path.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

void DrawMotionPath(HDC dc, const RECT& frame);

// The time of the first key point within ten pixels.
std::optional<int32_t> HitMotionPathPoint(POINT mouse, const RECT& frame);

void MoveMotionPathPoint(int32_t time, POINT mouse, const RECT& frame);
