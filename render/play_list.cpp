/*
 * Builds play lists, with which a file plug-in plays parts of existing files one after another. A
 * list covers one item, or a span of the composition. For a span, each frame is looked up in the
 * render cache and then among clips that play unchanged; neighbouring frames are joined into
 * segments, what is left is rendered into the cache, and the segments of a second plan are added.
 * The caller receives the list's module and handle and must close them, as StopPlaying does for
 * those in playback.
 */
#include "render/play_list.h"

#include "common/message_box.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/playback.h"
#include "core/status_bar.h"
#include "core/time.h"
#include "model/item_times.h"
#include "model/lists.h"
#include "render/media_frames.h"
#include "render/output_checks.h"
#include "render/render_cache.h"
#include "render/upcalls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double sameRateTolerance = 1e-4; // a speed that was set by hand is rounded

const MediaFile& ActiveFile(const Item& item) {
    return item.source->file[output.settingsIndex];
}

bool IsActiveFileOpen(const Item& item) {
    return item.source->fileOpen[output.settingsIndex];
}

// The units in which a list takes the item's file, and how many it has. They are frames whenever
// the file has pictures, also for its sound item.
struct FileUnits {
    bool areFrames = false;
    double perSecond = 0;
    // Stays 0 when the file gives neither format, and OneFrameOf then finds no frame in it.
    int32_t count = 0;
};

FileUnits UnitsOfFile(const Item& item) {
    const MediaFile& file = ActiveFile(item);
    FileUnits units;
    VideoFormat format;
    CompressorSettings stream;
    PCMWAVEFORMAT wave;
    if (FILE_DoesHaveVideo(file.module, file.handle) &&
        FILE_GetOrigVideoFormat(file.module, file.handle, &format, &stream)) {
        // 30000 / 1001 gives 29.97 frames a second; a scale of 0 counts as 1 to avoid dividing by
        // zero. The assignment also resets count, so the count must be asked for afterwards.
        units = {true, double(stream.rate) / std::max(stream.scale, 1u)};
        FILE_GetNumVideoFrames(file.module, file.handle, &units.count);
    } else if (FILE_GetOrigAudioFormat(file.module, file.handle, &wave)) {
        units = {false, double(wave.wf.nSamplesPerSec)};
        FILE_GetNumAudioSamples(file.module, file.handle, &units.count);
    }
    return units;
}

// A sound's position follows from the file's own rate: 1500 ms at 44100 a second is sample 66150.
// If the file has pictures, the same sum gives a frame.
int32_t PositionInFile(const Item& item, const FileUnits& units, int32_t sourceTime) {
    return IsSound(item) ? RoundHalfDown(units.perSecond * sourceTime / 1000)
                         : MsToSourceUnits(item, sourceTime);
}

// Empties the MediaFile, so that it no longer holds what the caller now owns. For an empty list,
// both of the caller's variables become null.
bool HandOver(MediaFile list, HMODULE& module, MediaHandle& handle) {
    module = std::exchange(list.module, nullptr);
    handle = std::exchange(list.handle, nullptr);
    return handle != nullptr;
}

// Failure shows as an empty MediaFile, which the callers test for.
MediaFile OpenPlayList(const std::string& fileType, const VideoFormat* format,
                       const CompressorSettings& settings, const WAVEFORMATEX* wave) {
    MediaFile list;
    FILE_OpenPlayList(&list.module, &list.handle, fileType.c_str(), format, &settings, wave);
    return list;
}

// An empty result means failure. A stream goes into the list's format if it is both wanted and
// present in the file; a null format stands for one that is left out.
MediaFile ListOfItem(const Item& item, bool wantAudio, bool wantVideo) {
    if (!IsActiveFileOpen(item))
        return {};
    const Source& source = *item.source;
    const MediaFile& file = ActiveFile(item);
    const bool withVideo = wantVideo && source.hasVideo[output.settingsIndex];
    const bool withAudio = wantAudio && source.hasAudio[output.settingsIndex];
    VideoFormat format{};
    CompressorSettings settings{};
    PCMWAVEFORMAT pcm{};
    if (withVideo && !FILE_GetOrigVideoFormat(file.module, file.handle, &format, &settings)) {
        ShowMessage(app.mainWindow, MessageCode::SettingsNotSupported);
        return {};
    }
    if (withAudio && !FILE_GetOrigAudioFormat(file.module, file.handle, &pcm))
        return {};
    const WAVEFORMATEX wave = ToWaveFormat(pcm);
    MediaFile list =
        OpenPlayList(source.fileType[output.settingsIndex], withVideo ? &format : nullptr, settings,
                     withAudio ? &wave : nullptr);
    const FileUnits units = UnitsOfFile(item);
    if (!list)
        return {};
    // The list takes the file's own format, so what it refuses is the file's layout on the disk.
    if (!FILE_AddItemToPlayList(list.module, list.handle, file.handle,
                                PositionInFile(item, units, item.inPoint),
                                std::min(PositionInFile(item, units, item.outPoint), units.count),
                                wantAudio, wantVideo)) {
        ShowStatusHint(app.mainWindow, IDH_CLIP_NOT_PLAYABLE);
        return {};
    }
    return list;
}

// --- Clips that play as they are

Item* SingleClipAt(const ItemList& items, ItemTrack track, int32_t time) {
    Item* item = FindSingleItemAtTime(items, time);
    return item && item->track == track && IsMedia(*item) && IsActiveFileOpen(*item) ? item
                                                                                     : nullptr;
}

bool RunsAtItsOwnSpeed(const Item& clip) {
    constexpr int32_t seconds = 10'000; // long enough for whole frames to tell rates apart
    const double own = UnitsOfFile(clip).perSecond * seconds;
    return std::abs(MsToSourceUnits(clip, seconds * 1000) - own) <= own * sameRateTolerance;
}

// The file's own frames can stand in for the composition's if the clip hides all beneath it and
// would need no change of shape, fields or speed. This holds for the given time, so callers ask
// again for each frame.
Item* UnchangedPictureAt(int32_t time) {
    Item* clip = SingleClipAt(VideoItems, ItemTrack::Video, time);
    if (!clip || !HidesWhatIsBeneath(*clip, time))
        return nullptr;
    const Source& source = *clip->source;
    const bool plain = !source.still && !source.fieldBased &&
                       source.aspectMatches[output.settingsIndex] && RunsAtItsOwnSpeed(*clip);
    return plain ? clip : nullptr;
}

Item* UnchangedSoundAt(int32_t time) {
    Item* clip = SingleClipAt(SoundItems, ItemTrack::Sound, time);
    // Both gains must be exactly the values that change nothing; a graph at 0.999 already means
    // rendering.
    const bool plain = clip && ActiveSet().masterGain == 0 &&
                       GetGraphGainAt(clip->levelGraph, SourceTimeAt(*clip, time)) == 1;
    return plain ? clip : nullptr;
}

// --- A span of the composition

// Frames of the composition that follow each other in one item's file; without an item, frames
// that have yet to be rendered.
struct Segment {
    // Null for frames to be rendered; `first` and `end` are then both 0. Both end values lie one
    // past the last.
    Item* item;
    int32_t firstFrame;
    int32_t endFrame;
    int32_t first; // in the file's units
    int32_t end;
};

struct SpanList {
    MediaFile list;
    bool takesClips = true; // otherwise only what was rendered for it
};

// An empty list in the result means failure, and the user has been told by then.
SpanList OpenSpanList() {
    const OutputSet& set = ActiveSet();
    const VideoFormat video = OutputFormat(set);
    const VideoFormat* format = set.hasVideo ? &video : nullptr;
    const WAVEFORMATEX* wave = set.hasAudio ? &set.audioFormat : nullptr;
    CompressorSettings settings = CompressorAtRate(set);
    if (!CanWriteFormats(set.fileType, format, settings, wave)) {
        ShowMessage(app.mainWindow, MessageCode::SettingsNotSupported);
        return {};
    }
    // With this switch an AVI list would refuse every file, those rendered for it included.
    const bool recompress =
        EqualIgnoringCase(set.fileType, "AVI") && std::exchange(settings.recompressAlways, 0);
    SpanList span{OpenPlayList(set.fileType, format, settings, wave), !recompress};
    if (!span.list)
        ShowWarning(app.mainWindow,
                    "Unable to open playback device.\nEither the device is not setup properly or\n"
                    "this ouput device does not support realtime playback.",
                    "MAVEK");
    return span;
}

// Gives nothing if the list refuses the file or the frame lies past its end; the frame then has to
// come from elsewhere.
std::optional<Segment> OneFrameOf(Item* item, int32_t frame, const MediaFile& list) {
    if (!item || !FILE_CanAddToPlaylist(list.module, list.handle, ActiveFile(*item).handle))
        return std::nullopt;
    const FileUnits units = UnitsOfFile(*item);
    const auto positionOf = [&](int32_t frame) {
        return PositionInFile(*item, units, SourceTimeAt(*item, FramesToMs(frame)));
    };
    const int32_t first = positionOf(frame);
    if (first >= units.count)
        return std::nullopt;
    // A picture is one whole frame. Sound runs up to where the next frame's begins, so that
    // neighbours meet without gap or overlap and PlanSegments can join them.
    const int32_t end = units.areFrames ? first + 1 : std::min(positionOf(frame + 1), units.count);
    return Segment{item, frame, frame + 1, first, end};
}

Segment SegmentOfFrame(int32_t frame, const SpanList& span) {
    const int32_t time = FramesToMs(frame);
    // What was rendered goes before the clips, and is tried even when the list takes no clips.
    auto segment = OneFrameOf(FindCachedSegment(time), frame, span.list);
    if (!segment && span.takesClips)
        segment = OneFrameOf(FindDirectPlayItem(time, ActiveSet().hasAudio, ActiveSet().hasVideo),
                             frame, span.list);
    return segment.value_or(Segment{nullptr, frame, frame + 1});
}

std::vector<Segment> PlanSegments(int32_t firstFrame, int32_t endFrame, const SpanList& span) {
    std::vector<Segment> plan;
    for (int32_t frame = firstFrame; frame < endFrame; ++frame) {
        const Segment next = SegmentOfFrame(frame, span);
        // Joins frames that follow each other in the same file; a jump within the file starts a
        // new segment. Frames without an item join as well, because there `first` and `end` are
        // both 0.
        if (!plan.empty() && plan.back().item == next.item && plan.back().end == next.first) {
            plan.back().endFrame = next.endFrame;
            plan.back().end = next.end;
        } else {
            plan.push_back(next);
        }
    }
    // A list has one palette, and each 8-bit file has its own.
    if (plan.size() > 1 && ActiveSet().hasVideo && ActiveSet().bitDepth <= 8)
        return {{nullptr, firstFrame, endFrame}};
    return plan;
}

// Needs at least one frame. Any failure, in rendering or in adding a segment, gives up the whole
// list.
MediaFile ListOfSpan(int32_t firstFrame, int32_t endFrame) {
    if (endFrame <= firstFrame) {
        ShowMessage(app.mainWindow, MessageCode::NothingToMake);
        return {};
    }
    SpanList span = OpenSpanList();
    if (!span.list)
        return {};
    // This first plan serves to find the gaps and render them.
    for (const Segment& segment : PlanSegments(firstFrame, endFrame, span))
        if (!segment.item &&
            !RenderCacheSegment(FramesToMs(segment.firstFrame), FramesToMs(segment.endFrame)))
            return {};
    // Planned afresh, since the cache now has segments that the first plan could not know. A frame
    // that still has no item means failure.
    for (const Segment& segment : PlanSegments(firstFrame, endFrame, span)) {
        if (!segment.item ||
            !FILE_AddItemToPlayList(span.list.module, span.list.handle,
                                    ActiveFile(*segment.item).handle, segment.first, segment.end,
                                    ActiveSet().hasAudio, ActiveSet().hasVideo))
            return {};
    }
    // A member is not moved out by a plain return, hence the explicit move.
    return std::move(span.list);
}

// A plug-in has one current list, and a new one would go to the tape in the composition's place.
bool IsPlayerFree() {
    if (playback.lentToTape)
        SetForegroundWindow(app.deckWindow);
    return !playback.lentToTape;
}

} // namespace

// While the player is lent to the tape, the answer is false and module and handle keep their
// values; if building the list fails, they become null.
bool BuildItemPlayList(const Item& item, HMODULE& module, MediaHandle& handle, bool wantAudio,
                       bool wantVideo) {
    return IsPlayerFree() && HandOver(ListOfItem(item, wantAudio, wantVideo), module, handle);
}

// Start and end are in ms and are turned into whole frames, so a span that shrinks to no frame
// gets the message from ListOfSpan.
bool BuildPlayList(HMODULE& module, MediaHandle& handle, int32_t start, int32_t end) {
    return IsPlayerFree() &&
           HandOver(ListOfSpan(MsToFrames(start), MsToFrames(end)), module, handle);
}

// With both wanted, one file must supply picture and sound together. The two items must therefore
// be partners and stand at the same source frame; a shift that stays within one frame is accepted.
// The picture item then stands for both.
Item* FindDirectPlayItem(int32_t time, bool wantAudio, bool wantVideo) {
    Item* picture = wantVideo ? UnchangedPictureAt(time) : nullptr;
    Item* sound = wantAudio ? UnchangedSoundAt(time) : nullptr;
    if (!wantAudio || !wantVideo)
        return wantVideo ? picture : sound;
    const bool inStep =
        picture && sound && picture->partner == sound &&
        MsToFrames(SourceTimeAt(*picture, time)) == MsToFrames(SourceTimeAt(*sound, time));
    return inStep ? picture : nullptr;
}

void StopPlaying() {
    if (!playback.playing)
        return;
    FILE_Stop(playback.playModule);
    // Both fields are null before the close begins, so nothing that runs during it finds the old
    // handle there. Stopping has to come first, while the module is still known.
    FILE_CloseMediaFile(std::exchange(playback.playModule, nullptr),
                        std::exchange(playback.playHandle, nullptr));
    playback.playing = false;
    playback.paused = false;
    SetWindowTextA(app.playButton, "PLAY");
    if (app.playButton)
        RedrawWindow(app.playButton, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PaintWaitingPictures();
}
