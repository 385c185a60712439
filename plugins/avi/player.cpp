// Frames travel through a ring of slots, past three counters that only grow:
//
//   framesPlayed  <=  framesHanded  <=  framesRead  <=  framesPlayed + slots
//   (counting thread)  (player thread)   (reader thread)
//
// The codec is handed its frames ahead of time and shows each when it is due. The sound, where
// there is any, is the clock that the codec is kept to.

#include "player.h"

#include "codecs.h"
#include "display.h"
#include "frames.h"
#include "sound_out.h"

#include "common/critical_section.h"
#include "common/geometry.h"
#include "common/message_box.h"
#include "common/sound.h"
#include "mavek/export.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <optional>

extern "C" {
DWORD WINAPI PlayFramesThread(void*);
DWORD WINAPI CountAudioThread(void*);
}

namespace {

constexpr int32_t maxSlots = 30;
constexpr int32_t minSlots = 3;
constexpr int32_t preRollFrames = 15;
constexpr int32_t preFeedFrames = 9;
constexpr DWORD pollMs = 3;
constexpr double maxSlotSoundBytes = 1 << 26;
// How long the end of a list waits for its last frame to reach the screen, after the sound.
constexpr auto lastPictureWait = std::chrono::seconds(1);

struct Slot {
    const AviReader* file = nullptr;
    int32_t frame = 0;
    int32_t leadIn = 0; // the frames from here up to `frame` are decoded first, unseen
    Bytes picture;
    SoundBuffer sound;
    size_t soundLength = 0;
};

struct Player : Pinned {
    explicit Player(const PlayList& list) : list(list) {}
    ~Player() {
        if (drawing) {
            ICDrawStop(codec.get());
            ICDrawEnd(codec.get());
        }
    }

    Slot& SlotOf(int32_t frame) { return ring[frame % slotCount]; }

    const PlayList list;
    std::array<Slot, maxSlots> ring;
    int32_t slotCount = 0;
    SoundOut sound;
    HWND window = nullptr;
    std::optional<WindowDC> dc;
    Codec codec; // none for a list without pictures
    bool drawing = false;
    Bytes leadInChunk;

    Handle readerThread, playerThread, countingThread;
    std::chrono::steady_clock::time_point startTime;
    std::optional<std::chrono::steady_clock::time_point> soundEnded;
    bool endReported = false;

    std::atomic<int32_t> framesRead = 0, framesHanded = 0, framesPlayed = 0;
    std::atomic<bool> running = true; // until it is stopped, or fails
    std::atomic<bool> soundFailed = false;
};

// The threads use the player without the lock: it stays in place until they have ended.
std::unique_ptr<Player> player;
CriticalSection controlLock;
// The play thread and the host's both call the codec once it plays, and a draw handler need not
// take calls from two threads at once: they take turns here.
CriticalSection codecLock;

// --- Reading

double SamplesPerFrame(const AviReader& file) {
    return file.audioFormat.wf.nSamplesPerSec / FramesPerSecond(file.settings);
}

// Sound is found by its time, wherever the file keeps it. What the file lacks is silence.
bool ReadFrameSound(Slot& slot) {
    const AviReader& file = *slot.file;
    const int32_t frameBytes = SampleFrameBytes(file.audioFormat);
    const int64_t first = std::llround(slot.frame * SamplesPerFrame(file));
    const int64_t end = std::llround((slot.frame + 1) * SamplesPerFrame(file));
    const int64_t count = std::max<int64_t>(end - first, 1);
    const auto present = int32_t(std::clamp<int64_t>(file.audioSampleCount - first, 0, count));
    slot.soundLength = size_t(count * frameBytes);
    std::ranges::fill(slot.sound.samples, SilenceByte(file.audioFormat));
    return present == 0 ||
           ReadSound(file, int32_t(first), present, slot.sound.samples.data()) == present;
}

bool ReadNextFrame(const AviReader& file, int32_t frame, int32_t leadIn) {
    while (player->running && player->framesRead - player->framesPlayed == player->slotCount)
        Sleep(pollMs);
    if (!player->running)
        return false;
    Slot& slot = player->SlotOf(player->framesRead);
    slot.file = &file;
    slot.frame = frame;
    slot.leadIn = leadIn;
    if ((player->codec && !ReadStoredFrame(file, frame, slot.picture)) ||
        (player->list.HasSoundFormat() && !ReadFrameSound(slot)))
        return false;
    ++player->framesRead;
    return true;
}

bool ReadSegments() try {
    const Segment* previous = nullptr;
    for (const Segment& segment : player->list.segments) {
        if (segment.first == segment.end)
            continue;
        const bool isCut =
            !previous || previous->file != segment.file || previous->end != segment.first;
        for (int32_t frame = segment.first; frame < segment.end; ++frame) {
            const bool needsLeadIn = isCut && frame == segment.first;
            if (!ReadNextFrame(*segment.file, frame,
                               needsLeadIn ? StartFrame(*segment.file, frame) : frame))
                return false;
        }
        previous = &segment;
    }
    return true;
} catch (const std::exception&) {
    return false;
}

DWORD WINAPI ReadFramesThread(void*) {
    if (!ReadSegments())
        player->running = false;
    return 1;
}

// --- Handing on

void HandChunk(const AviReader& file, int32_t frame, Bytes& chunk, DWORD flags) {
    CodecFormat format = file.storedFormat;
    format.header.biSizeImage = DWORD(chunk.size());
    if (!HasKeyFlag(file, frame))
        flags |= ICDRAW_NOTKEYFRAME;
    if (chunk.size() <= emptyChunkBytes)
        flags |= ICDRAW_NULLFRAME;
    const std::lock_guard lock(codecLock);
    ICDraw(player->codec.get(), flags, &format, chunk.data(), DWORD(chunk.size()), 0);
}

bool HandPicture(Slot& slot) try {
    for (int32_t frame = slot.leadIn; frame < slot.frame; ++frame) {
        if (!player->running || !ReadStoredFrame(*slot.file, frame, player->leadInChunk))
            return false;
        HandChunk(*slot.file, frame, player->leadInChunk, ICDRAW_PREROLL);
    }
    HandChunk(*slot.file, slot.frame, slot.picture, 0);
    return true;
} catch (const std::exception&) {
    return false;
}

bool HandNextFrame() {
    Slot& slot = player->SlotOf(player->framesHanded);
    if (player->list.HasSoundFormat() && !player->sound.Write(slot.sound, slot.soundLength)) {
        player->soundFailed = true;
        return false;
    }
    if (player->codec && !HandPicture(slot))
        return false;
    ++player->framesHanded;
    return true;
}

// Without sound the position is the codec's; the clock stands in for one that does not tell.
bool AskCodecTime(LONG& shown) {
    const std::lock_guard lock(codecLock);
    return player->codec && ICDrawGetTime(player->codec.get(), &shown) == ICERR_OK;
}

void FollowPicture() {
    LONG shown = 0;
    double frame;
    if (AskCodecTime(shown)) {
        frame = shown;
    } else {
        const std::chrono::duration<double> time =
            std::chrono::steady_clock::now() - player->startTime;
        frame = time.count() * FramesPerSecond(player->list.settings);
    }
    player->framesPlayed =
        int32_t(std::clamp<double>(frame, player->framesPlayed, player->framesHanded));
}

// --- Queuing

bool Complain(const char* text) {
    ShowWarning(GetActiveWindow(), text, aviCaption);
    return false;
}

// Makes do with fewer slots when memory is short.
bool BuildRing(Player& fresh) {
    const PlayList& list = fresh.list;
    size_t pictureBytes = 0;
    double soundBytes = 0;
    for (const auto& [file, first, end] : list.segments) {
        for (int32_t frame = first; frame < end && list.HasPictureFormat(); ++frame)
            pictureBytes = std::max<size_t>(pictureBytes, file->videoIndex[frame].length);
        soundBytes = std::max(soundBytes, (std::floor(SamplesPerFrame(*file)) + 2) *
                                              SampleFrameBytes(list.audioFormat));
    }
    if (soundBytes > maxSlotSoundBytes)
        return false;
    try {
        for (Slot& slot : fresh.ring) {
            slot.picture.reserve(pictureBytes);
            slot.sound.samples.resize(size_t(soundBytes));
            if (list.HasSoundFormat() && !fresh.sound.Prepare(slot.sound))
                break;
            ++fresh.slotCount;
        }
    } catch (const std::bad_alloc&) {
    }
    return fresh.slotCount >= minSlots;
}

bool BeginDrawing(Player& fresh, HWND window) {
    const PlayList& list = fresh.list;
    CloseDrawCodec(); // a codec with hardware behind it opens only once
    fresh.codec = OpenDrawHandler(list.settings.fccHandler, list.storedFormat);
    if (!fresh.codec)
        return Complain("Unable to Open Codec for playing");
    if (!CanDraw(fresh.codec.get(), list.storedFormat))
        return Complain("This Playback Decompressor is unable to play in realtime.");
    fresh.window = window;
    const Canvas canvas{window, fresh.dc.emplace(window), ClientRect(window)};
    fresh.drawing = BeginCodecDrawing(fresh.codec.get(), canvas, list.storedFormat,
                                      list.settings.rate, list.settings.scale);
    return fresh.drawing || Complain("Unable to Open codecs draw engine.");
}

bool StartThread(Handle& thread, LPTHREAD_START_ROUTINE routine, int priority) {
    thread.reset(CreateThread(nullptr, 0, routine, nullptr, 0, nullptr));
    if (thread)
        SetThreadPriority(thread.get(), priority);
    return thread != nullptr;
}

bool PreRoll() {
    if (!StartThread(player->readerThread, ReadFramesThread, THREAD_PRIORITY_HIGHEST))
        return false;
    const int32_t ahead = std::min({player->list.totalFrames, player->slotCount, preRollFrames});
    while (player->running && player->framesRead < ahead)
        Sleep(pollMs);
    if (player->codec)
        TellCodecTheWindow(player->codec.get(), player->window);
    while (player->running && player->framesHanded < std::min(ahead, preFeedFrames)) {
        if (!HandNextFrame())
            return false;
    }
    return player->running;
}

} // namespace

MAVEK_EXPORT DWORD WINAPI PlayFramesThread(void*) {
    while (player->running) {
        if (!player->list.HasSoundFormat())
            FollowPicture();
        else if (const std::lock_guard lock(codecLock); player->codec)
            ICDrawSetTime(player->codec.get(), player->framesPlayed.load());

        if (player->framesHanded == player->framesRead)
            Sleep(pollMs);
        else if (!HandNextFrame())
            player->running = false;
    }
    return 1;
}

MAVEK_EXPORT DWORD WINAPI CountAudioThread(void*) {
    while (player->running) {
        const int32_t next = player->framesPlayed;
        if (next < player->framesHanded && player->SlotOf(next).sound.IsDone())
            ++player->framesPlayed;
        else
            Sleep(pollMs);
    }
    return 1;
}

bool QueuePlaying(const PlayList& list, HWND window) {
    const std::lock_guard lock(controlLock);
    StopPlayer();
    if (list.segments.empty())
        return false;
    auto fresh = std::make_unique<Player>(list);
    if ((list.HasSoundFormat() && !fresh->sound.Open(list.audioFormat)) || !BuildRing(*fresh) ||
        (list.HasPictureFormat() && !BeginDrawing(*fresh, window)))
        return false;
    player = std::move(fresh);
    if (PreRoll())
        return true;
    StopPlayer();
    return false;
}

bool StartPlaying() {
    const std::lock_guard lock(controlLock);
    if (!player || player->playerThread)
        return player != nullptr;
    player->startTime = std::chrono::steady_clock::now();
    if (player->codec)
        ICDrawStart(player->codec.get());
    if (player->list.HasSoundFormat()) {
        if (!StartThread(player->countingThread, CountAudioThread, THREAD_PRIORITY_BELOW_NORMAL))
            return false;
        player->sound.Start();
    }
    return StartThread(player->playerThread, PlayFramesThread, THREAD_PRIORITY_HIGHEST);
}

namespace {

// A sound device may say that its last few buffers are done all at once, before the codec has had
// its turn to show the last frame; a stop then would leave an earlier one in the window.
bool IsLastPictureShown() {
    LONG shown = 0;
    if (!AskCodecTime(shown) || shown >= player->list.totalFrames)
        return true;
    const auto now = std::chrono::steady_clock::now();
    if (!player->soundEnded)
        player->soundEnded = now;
    return now - *player->soundEnded >= lastPictureWait; // for a codec that never gets there
}

} // namespace

int32_t PlayPosition() {
    const std::lock_guard lock(controlLock);
    if (player && player->running) {
        const int32_t position = player->framesPlayed;
        // A list with sound reports its very end once, with the last frame on the screen.
        if (position < player->list.totalFrames || !IsLastPictureShown() ||
            (player->list.HasSoundFormat() && !std::exchange(player->endReported, true)))
            return position;
    }
    StopPlayer();
    return -1;
}

void StopPlayer() {
    const std::lock_guard lock(controlLock);
    if (!player)
        return;
    player->running = false;
    for (const Handle* thread :
         {&player->readerThread, &player->playerThread, &player->countingThread}) {
        if (*thread)
            WaitForSingleObject(thread->get(), INFINITE);
    }
    // A message box lets the host call in again, and then it must find no player.
    const bool soundFailed = player->soundFailed;
    player.reset();
    if (soundFailed)
        ShowSoundWriteFailure();
}
