/*
 * A source's original sound is read a second at a time, run through the mixer and stored as a
 * coarse summary for drawing. The summary belongs to the source, so items that share one build it
 * once, and an empty summary is the mark that it has yet to be built. Freeing the summaries
 * therefore lets the next build make them again.
 */
#include "render/waveform.h"

#include "common/sound.h"
#include "model/item_times.h"
#include "model/lists.h"
#include "model/upcalls.h"
#include "render/media_frames.h"
#include "render/mixer.h"
#include "render/progress.h"
#include "render/upcalls.h"

#include <algorithm>

namespace {

constexpr size_t spareSummaryBytes = 32;
constexpr double summaryGain = 0.5;

// A second at a time, until the file or the summary ends.
void Summarise(const MediaFile& file, const PCMWAVEFORMAT& format, int32_t total,
               int32_t sourceLength, Mixer& mixer, std::span<uint8_t> summary) {
    const auto rate = int32_t(format.wf.nSamplesPerSec);
    const StatusProgress progress("Loading Waveform");
    for (int32_t first = 0, got = rate; first < total && got == rate && !summary.empty();
         first += got) {
        // Reset before each read, so that a read which delivers nothing ends the loop.
        got = 0;
        FILE_GetAudioSamples(file.module, file.handle, first, std::min(rate, total - first),
                             mixer.sourceSamples.data(), &got);
        mixer.mixedAudio.assign(mixRate, {});
        const auto samples = std::span(mixer.sourceSamples).first(got * SampleFrameBytes(format));
        const int32_t pairs = MixSamples(mixer, samples, format, nullptr);
        // A summary holds the sum of both channels at half gain, the limiter's steps included. The
        // mono output takes the mean of a pair, which of doubled pairs is that sum.
        for (MixPair& pair : mixer.mixedAudio)
            pair = {pair.left * 2, pair.right * 2};
        // Cuts off the silence that fills up a short last second, so the summary gets no samples
        // for it.
        if (got < rate)
            mixer.mixedAudio.resize(pairs);
        const size_t count =
            std::min<size_t>(ConvertMix(mixer, MakeWaveFormat(waveformRate, 8, 1)), summary.size());
        std::copy_n(mixer.outputSamples.begin(), count, summary.begin());
        summary = summary.subspan(count);
        UpdateStatusProgress(
            int32_t(std::min<int64_t>((first + got) * 1000LL / rate, sourceLength)), sourceLength);
    }
}

} // namespace

bool BuildWaveform(Item& item) {
    Source& source = *item.source;
    const std::optional<SettingsIndex> variant = OpenVariant(source);
    if (!variant || !IsSound(item) || !source.waveform.empty())
        return true;
    const MediaFile& file = source.file[*variant];
    PCMWAVEFORMAT format{};
    int32_t total = 0;
    if (!FILE_GetOrigAudioFormat(file.module, file.handle, &format) || !IsSanePcm(format) ||
        !FILE_GetNumAudioSamples(file.module, file.handle, &total))
        return false;

    // An item that was made while its files were closed has no length of its own yet.
    const int32_t length =
        item.sourceLength == unboundedLength ? GetSourceLengthMs(item) : item.sourceLength;
    Mixer mixer(summaryGain);
    // The sample buffer comes first: if it cannot be had, the summary is still empty and a later
    // call tries again. The 64-bit product matters, since length times 2400 passes 32 bits at
    // about 894 seconds; 10000 ms give 24000 + 32 bytes.
    if (!MakeRoom(mixer.sourceSamples,
                  std::min<uint64_t>(format.wf.nSamplesPerSec, total) * SampleFrameBytes(format)) ||
        !MakeRoom(source.waveform, uint64_t(length) * waveformRate / 1000 + spareSummaryBytes))
        return false;
    // Whatever the file's samples do not reach is then drawn as silence, where 0 would be the
    // lowest amplitude.
    std::ranges::fill(source.waveform, waveformSilence);
    Summarise(file, format, total, length, mixer, source.waveform);
    return true;
}

bool BuildSoundWaveforms() {
    const OwnAbort ownAbort;
    for (Item* item : SoundItems) {
        // An abort takes effect between items, since a summary once begun is not interrupted. An
        // item whose summary cannot be built does not stop the others.
        if (CheckUserAbort())
            return false;
        BuildWaveform(*item);
    }
    return true;
}

void FreeSoundWaveforms() {
    for (Item* item : SoundItems)
        item->source->waveform = WaveformSummary();
}

void InvalidateSoundItemBitmaps() {
    for (Item* item : SoundItems)
        if (item->window)
            DiscardWaveBitmap(*item);
}
