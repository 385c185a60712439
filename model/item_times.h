// An item's times on the frame grid of the active output settings, and in its source's own units.
#pragma once

#include "model/records.h"

// Puts the in and out points on the grid, within the source and at least one frame apart.
void NormaliseItemTimes(Item& item);

// Units are frames for a video item and samples for a sound item, at the item's rate.
int32_t SourceUnitsToMs(const Item& item, int32_t units);
int32_t MsToSourceUnits(const Item& item, int32_t ms);

// Of the active variant, else of the other one; unboundedLength when neither is open.
int32_t GetSourceLengthMs(const Item& item);

// What the item's sourceLength should be: that on the grid, or unbounded for a still or a plug-in.
int32_t MeasureSourceLength(const Item& item);

// After a change of speed: measures the source again and fits the in and out points into it. The
// level graph is left to the caller.
void RemeasureAfterSpeedChange(Item& item);

// After the output settings have changed, for every placed clip.
void UpdateItemLengths();
