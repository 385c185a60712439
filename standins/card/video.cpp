// The simulated card at work: loading, exporting and storing pictures, playing and recording.
//
// It has no thread. Whenever it is asked, it catches up with the frames that its clock has passed.

#include "drives.h"
#include "machine.h"

#include "common/bitmaps.h"

#include <algorithm>
#include <map>

namespace {

struct Clip {
    Place place;
    int32_t first;
    int32_t count;
};

// The reference points into the clips of a play object, so it holds only until that object is
// rebuilt or freed.
struct ClipFrame {
    const Place& place;
    int32_t frame;
};

// A playback or a recording, from its preparation to the stop.
struct Run {
    // One of these two pointers is set and the other is null; Start and PassFrame tell playing
    // from recording by that.
    const PlayObject* object;  // when playing
    const AnimDesc* animation; // when recording
    int32_t first;
    int32_t count;
    // Empty from the preparation until Start.
    std::optional<Clock::time_point> start;
    // How many frames CatchUp has dealt with, and so also the offset of the next one.
    int32_t done = 0;
};

struct Video {
    // Both tables are keyed by the address of the caller's own structure, so the caller must pass
    // the same structure at every step.
    std::map<const PlayObject*, std::vector<Clip>> playObjects;
    // Elements of a map stay where they were built, so a Draft never has to move and references
    // from Lookup hold until it is erased.
    std::map<const AnimDesc*, Draft> drafts;
    std::optional<Picture> picture;
    std::optional<Run> run;
} video;

auto& Lookup(auto& table, const auto* key) {
    const auto found = table.find(key);
    if (found == table.end())
        throw CardFault("The card was not prepared for this.");
    return found->second;
}

Place PlaceOf(const AnimDesc& description) {
    // A null project name becomes the empty one, which stands for the temporary still.
    return {description.drive, description.projectName ? description.projectName : "",
            description.fileName};
}

// The frame is counted across all clips in a row. With clips of 10 and 5 frames, frame 12 fails
// the first, becomes 12 - 10 = 2, and is found at the second clip's first + 2. A negative frame
// matches no clip and ends in the fault.
ClipFrame FrameOf(const PlayObject* object, int32_t frame) {
    for (const Clip& clip : Lookup(video.playObjects, object)) {
        if (frame >= 0 && frame < clip.count)
            return {clip.place, clip.first + frame};
        frame -= clip.count;
    }
    throw CardFault("There is no such frame.");
}

void LoadCurrentPicture(const Place& place, int32_t frame) {
    // The old picture goes first, so that after a failed load there is nothing to export rather
    // than the wrong picture.
    video.picture.reset();
    video.picture = LoadPicture(place, frame);
    if (machine.config.cardOutput)
        AppendToLog(LogLine("show", Clock::now(), frame, CardName(place)));
}

void Export(void* destination, size_t room, PictureForm form, int32_t level) {
    // While the card's own output is on, pictures are only logged as shown and cannot be exported.
    if (!video.picture || machine.config.cardOutput || level < 0 || level >= cardSizeLevels)
        throw CardFault("There is no picture to export.");
    const SizeLevel& size = machine.info.levels[level];
    const Bytes pixels = ConvertPicture(*video.picture, form, size.width, size.height);
    std::memcpy(destination, pixels.data(), std::min(room, pixels.size()));
}

Picture ImportedPicture(const AnimDesc& description) {
    const PictureForm form = description.yuv ? PictureForm::Yuv : PictureForm::Rgb;
    const auto [width, height] = std::pair(description.width, description.height);
    // The size is checked before PictureBytes computes with it, and the announced bytes must cover
    // the whole picture before it is copied from the caller's memory.
    if (!IsSaneFrameSize(width, height) ||
        description.imageBytes < PictureBytes(form, width, height))
        throw CardFault("The picture is not of the size announced.");
    const auto* pixels = static_cast<const uint8_t*>(description.pixels);
    return {form, width, height, Bytes(pixels, pixels + PictureBytes(form, width, height))};
}

std::string PassFrame(const Run& run) {
    // The time is computed from the start, not from the present, so a frame caught up with late is
    // still logged at the moment it was due, and no error adds up.
    const Clock::time_point when = *run.start + run.done * FramePeriod();
    if (run.object) {
        // The log names the frame within its stored file, not its position in the play object.
        const auto [place, frame] = FrameOf(run.object, run.first + run.done);
        return LogLine("play", when, frame, CardName(place));
    }
    Draft& draft = Lookup(video.drafts, run.animation);
    // A recording has no real source: frame n of it is the test picture with the number n.
    draft.Add(InputPicture(run.done));
    return LogLine("record", when, run.done, CardName(draft.place));
}

// Answers with the frame now passing, or -1 after the last.
int32_t CatchUp(Run& run) {
    if (!run.start)
        return 0;
    const int64_t now = (Clock::now() - *run.start) / FramePeriod();
    std::string lines;
    // The lines are gathered and written together on the way out, so the frames already passed are
    // logged even when a later one throws.
    const OnExit log([&] {
        if (!lines.empty())
            AppendToLog(lines);
    });
    // A frame passes as soon as its period begins. With count 10, done 3 and now 5, frames 3, 4
    // and 5 pass and the answer is 5; at now 12 the rest pass up to frame 9 and the answer is -1.
    for (; run.done < run.count && run.done <= now; ++run.done)
        lines += PassFrame(run);
    return now < run.count ? int32_t(now) : -1;
}

void Start(bool recording) {
    // A run prepared for playing cannot be started as a recording, nor the other way round.
    if (!video.run || (video.run->animation != nullptr) != recording)
        throw CardFault("The card was not prepared for this.");
    video.run->start = Clock::now();
}

} // namespace

// --- The current picture

MAVEK_EXPORT void DdrLoadStill(const char* projectName, const char* fileName) {
    Attempt(__func__, [&] {
        LoadCurrentPicture({machine.currentDrive, projectName, fileName}, 0);
    });
}

MAVEK_EXPORT void DdrSeekToFrame(PlayObject* object, int32_t frame, int32_t) {
    Attempt(__func__, [&] {
        const ClipFrame found = FrameOf(object, frame);
        LoadCurrentPicture(found.place, found.frame);
    });
}

MAVEK_EXPORT void DdrExport(void* destination, int32_t, int32_t, int32_t level, int32_t, int32_t,
                            int32_t) {
    // No room is given here, so the destination must hold the whole RGB picture of that level.
    Attempt(__func__, [&] { Export(destination, SIZE_MAX, PictureForm::Rgb, level); });
}

// It uses all the room that it is promised, so a promise too large does not go unnoticed.
MAVEK_EXPORT void DdrExportYUV(void* destination, uint32_t bytes, int32_t level) {
    Attempt(__func__, [&] {
        std::memset(destination, 0, bytes);
        Export(destination, bytes, PictureForm::Yuv, level);
    });
}

// --- Making an animation

MAVEK_EXPORT int DdrAllocAnim(AnimDesc* animation) {
    return Attempt(__func__, [&] {
        const Place place = PlaceOf(*animation);
        // An earlier draft under this key must go, because try_emplace would keep it and ignore
        // the new place. One for the same card file goes too, so that no two drafts make the same
        // file.
        std::erase_if(video.drafts, [&](const auto& entry) {
            return entry.first == animation || CardName(entry.second.place) == CardName(place);
        });
        video.drafts.try_emplace(animation, place);
    });
}

MAVEK_EXPORT int DdrImport(AnimDesc* picture) {
    return Attempt(__func__, [&] {
        // With a project name the picture becomes the next frame of the draft begun by
        // DdrAllocAnim. Without one it becomes a still of a single frame, which must be completed
        // before it can be loaded as the current picture.
        if (picture->projectName) {
            Lookup(video.drafts, picture).Add(ImportedPicture(*picture));
            return;
        }
        Draft still(PlaceOf(*picture));
        still.Add(ImportedPicture(*picture));
        still.Complete();
        LoadCurrentPicture(still.place, 0);
    });
}

MAVEK_EXPORT int DdrAppend(AnimDesc* animation, const char* projectName, const char* fileName,
                           int32_t first, int32_t last) {
    return Attempt(__func__, [&] {
        Draft& draft = Lookup(video.drafts, animation);
        // Both ends are included, and a last below first adds nothing. Frames are read from the
        // current drive, and those added before a failure stay in the draft.
        for (int32_t frame = first; frame <= last; ++frame)
            draft.Add(LoadPicture({machine.currentDrive, projectName, fileName}, frame));
    });
}

MAVEK_EXPORT int DdrCompleteAnim(AnimDesc* animation) {
    // Success is 0 here, unlike in the other calls, which answer 1. The draft stays in the table
    // until DdrReleaseAlloc or a new DdrAllocAnim removes it.
    return Attempt(__func__, [&] { Lookup(video.drafts, animation).Complete(); }) ? 0 : -1;
}

MAVEK_EXPORT void DdrReleaseAlloc(AnimDesc* animation) {
    Attempt(__func__, [&] { video.drafts.erase(animation); });
}

// --- Playing and recording

MAVEK_EXPORT int DdrBuildPlayObj(PlayObject* object, const PlayItem* items, int32_t count) {
    return Attempt(__func__, [&] {
        // The clips are collected apart, so a bad item leaves an earlier version of the object as
        // it was.
        std::vector<Clip> clips;
        for (const PlayItem& item : std::span(items, count)) {
            const Place place{item.drive, item.projectName, item.fileName};
            // The last frame is included: an item from 5 to 9 needs at least 10 stored frames and
            // makes a clip of 5.
            if (item.first < 0 || item.last < item.first || item.last >= StoredFrameCount(place))
                throw CardFault(CardName(place) + " has no such frames.");
            clips.push_back({place, item.first, item.last - item.first + 1});
        }
        video.playObjects[object] = std::move(clips);
    });
}

MAVEK_EXPORT void DdrFreePlayObj(PlayObject* object) {
    Attempt(__func__, [&] { video.playObjects.erase(object); });
}

MAVEK_EXPORT int DdrPrepPlay(PlayObject* object, int32_t, int32_t first, int32_t last) {
    return Attempt(__func__, [&] {
        // These two calls are made only for the fault they throw when an end of the range lies
        // outside the clips.
        FrameOf(object, first);
        FrameOf(object, last);
        video.run = Run{object, nullptr, first, last - first + 1};
    });
}

MAVEK_EXPORT int DdrPrepRecord(AnimDesc* animation) {
    return Attempt(__func__, [&] {
        // This only checks that DdrAllocAnim has made a draft; PassFrame looks it up again for
        // each frame.
        Lookup(video.drafts, animation);
        video.run = Run{nullptr, animation, 0, animation->frameCount};
    });
}

MAVEK_EXPORT void DdrWaitNextFrame() {
    // Periods are counted from the clock's epoch, not from the start of a run: for PAL, 95 ms past
    // it leave 40 - 95 % 40 = 25 ms. This stays outside Attempt, whose lock would hold up other
    // calls during the sleep.
    const auto rest = FramePeriod() - Clock::now().time_since_epoch() % FramePeriod();
    Sleep(DWORD(std::chrono::ceil<std::chrono::milliseconds>(rest).count()));
}

MAVEK_EXPORT void DdrPlay() {
    Attempt(__func__, [] { Start(false); });
}

MAVEK_EXPORT int DdrRecord() {
    return Attempt(__func__, [] { Start(true); });
}

MAVEK_EXPORT void DdrStop() {
    Attempt(__func__, [] {
        // The run is taken out first, so it is over even if catching up fails. The last CatchUp
        // still logs or records the frames passed since the counter was last read.
        if (std::optional<Run> run = std::exchange(video.run, std::nullopt))
            CatchUp(*run);
    });
}

// -1 after the last frame, and for an object that was not prepared for playing.
MAVEK_EXPORT int DdrGetPlayCounter(PlayObject* object) {
    int32_t frame = -1;
    Attempt(__func__, [&] {
        // Asking for the counter is what moves the run on, as nothing happens between calls.
        if (video.run && video.run->object == object)
            frame = CatchUp(*video.run);
    });
    return frame;
}

MAVEK_EXPORT int DdrGetRecordCounter(AnimDesc* animation) {
    int32_t frame = -1;
    Attempt(__func__, [&] {
        if (video.run && video.run->animation == animation)
            frame = CatchUp(*video.run);
    });
    return frame;
}
