/*
 * Converts between milliseconds and a source's own frames or samples, and fits items' in and out
 * points to the output frame grid. The conversions go through UnitsPerSecond, which depends on the
 * file in use, so a length measured under one output setting may not hold under the other. After a
 * change of settings or speed, sourceLength is therefore measured first and the points are fitted
 * afterwards, since the fitting cuts the out point off at sourceLength.
 */
#include "model/item_times.h"

#include "core/time.h"
#include "model/lists.h"

#include <algorithm>
#include <optional>

namespace {

constexpr double msPerSecond = 1000;

// The active variant, else the other one. A thumbnail file may lack one of the streams.
std::optional<SettingsIndex> VariantInUse(const Item& item) {
    const Source& source = *item.source;
    const bool* hasStream = IsSound(item) ? source.hasAudio : source.hasVideo;
    for (const int variant : {int(output.settingsIndex), 1 - output.settingsIndex})
        if (source.file[variant] && hasStream[variant])
            return SettingsIndex(variant);
    return std::nullopt;
}

// Video scales the item's own rate by the file in use against the natural rate: an item at 50
// frames a second on a 25-frame source, with a 10-frame thumbnail file in use, gives 50 * 10 / 25
// = 20.
double UnitsPerSecond(const Item& item) {
    const double own = StreamRate{item.rate, item.rateScale}.PerSecond();
    const auto variant = VariantInUse(item);
    const auto inUse = variant ? RateOfVariant(*item.source, *variant, item.track) : StreamRate{};
    if (!inUse.IsKnown())
        return own;
    if (IsSound(item))
        return inUse.PerSecond();
    // A thumbnail file may tell the same stretch of time in fewer frames.
    const StreamRate natural = NaturalRate(*item.source, item.track);
    return inUse == natural ? own : own * inUse.PerSecond() / natural.PerSecond();
}

} // namespace

StreamRate RateOfVariant(const Source& source, SettingsIndex variant, ItemTrack track) {
    if (track == ItemTrack::Sound)
        return {source.audioFormat[variant].wf.nSamplesPerSec, 1};
    return {source.streamInfo[variant].rate, source.streamInfo[variant].scale};
}

StreamRate NaturalRate(const Source& source, ItemTrack track) {
    for (const SettingsIndex variant : bothSettings)
        if (const StreamRate rate = RateOfVariant(source, variant, track); rate.IsKnown())
            return rate;
    return {1, 1};
}

void NormaliseItemTimes(Item& item) {
    const int32_t outPoint = std::max(std::min(item.outPoint, item.sourceLength), 0);
    item.outPoint = WholeFrameTime(outPoint) - outPointMargin;
    item.inPoint = WholeFrameTime(item.inPoint);
    if (item.inPoint >= item.outPoint)
        item.inPoint = FramesToMs(MsToFrames(item.outPoint) - 1);
    item.inPoint = std::max(item.inPoint, 0);
    // An out point that was 0 or less ends here: the in point is already back at 0, and the item
    // gets one frame.
    if (item.outPoint < 1)
        item.outPoint = std::max(FramesToMs(1) - outPointMargin, 1);
}

int32_t SourceUnitsToMs(const Item& item, int32_t units) {
    return Truncate(units * msPerSecond / UnitsPerSecond(item));
}

// Rounds, because SourceUnitsToMs drops the fraction: at 30 units a second, unit 7 becomes 233 ms,
// and 30 * 233 / 1000 = 6.99 gives 7 again.
int32_t MsToSourceUnits(const Item& item, int32_t ms) {
    return RoundHalfDown(UnitsPerSecond(item) * ms / msPerSecond);
}

int32_t GetSourceLengthMs(const Item& item) {
    const auto variant = VariantInUse(item);
    if (!variant)
        return unboundedLength;
    const MediaFile& file = item.source->file[*variant];
    const auto count = IsSound(item) ? FILE_GetNumAudioSamples : FILE_GetNumVideoFrames;
    int32_t units = 0;
    count(file.module, file.handle, &units);
    return std::clamp(SourceUnitsToMs(item, units), 0, unboundedLength);
}

int32_t MeasureSourceLength(const Item& item) {
    const int32_t length = item.source->still ? unboundedLength : GetSourceLengthMs(item);
    // The unbounded value is not put on the grid, so that it still compares equal to
    // unboundedLength.
    return length == unboundedLength ? length : WholeFrameTime(length);
}

// The item must hold its new rate already, as the measuring reads it. With 40 ms frames and a new
// length of 5000, points 6000 and 10000 become 4960 and 5000.
void RemeasureAfterSpeedChange(Item& item) {
    item.sourceLength = MeasureSourceLength(item);
    item.outPoint = WholeFrameTime(std::min(item.outPoint, item.sourceLength));
    item.inPoint = WholeFrameTime(item.inPoint);
    if (item.inPoint >= item.outPoint)
        item.inPoint = item.outPoint - FramesToMs(1);
    item.inPoint = std::max(item.inPoint, 0);
    if (item.outPoint <= 0)
        item.outPoint = FramesToMs(1);
}

void UpdateItemLengths() {
    for (const ItemList* list : {&VideoItems, &SoundItems})
        for (Item* item : *list)
            if (IsMedia(*item)) {
                item->sourceLength = MeasureSourceLength(*item);
                NormaliseItemTimes(*item);
            }
}
