// Showing where a dragged item would land: its outline, and the room that would be made for it.
#pragma once

#include "windows/timeline/track.h"

// As a row: no row gives way.
inline constexpr int32_t noInsertRoom = 1000;

// Shows the windows from this row on one row lower, and all others in their own rows.
void ShowInsertRoom(const Track& track, int32_t row);

// Shows the outline, in the area's coordinates, in place of the track's last one. Room is shown
// when an item of the row overlaps the times.
void ShowLanding(const Track& track, int32_t row, int32_t start, int32_t end, const RECT& outline);

// Takes the outline away, and leaves the rows as they are shown.
void HideOutline(const Track& track);

// Takes the outline away and puts the rows back.
void HideLanding(const Track& track);
