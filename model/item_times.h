// An item's times on the frame grid of the active output settings, and in its source's own units.
#pragma once

#include "model/records.h"

// Puts the in and out points on the grid, within the source and at least one frame apart.
void NormaliseItemTimes(Item& item);

// rate / scale frames or samples a second.
struct StreamRate {
    uint32_t rate;
    uint32_t scale;

    bool IsKnown() const { return rate > 0 && scale > 0; }
    double PerSecond() const { return double(rate) / scale; }
    bool operator==(const StreamRate&) const = default;
};

// Unknown unless the variant has been open and has such a stream.
StreamRate RateOfVariant(const Source& source, SettingsIndex variant, ItemTrack track);

// What a new item takes: the rate of the final file, else of the thumbnail file, else 1 / 1.
StreamRate NaturalRate(const Source& source, ItemTrack track);

// Units are the frames or samples of the file in use: the active variant, else the other one. They
// follow the item's speed, and a thumbnail file's own rate.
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
