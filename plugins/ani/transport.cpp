// Playing a list on the card's video output, and recording from its input.

#include "ani_file.h"
#include "card.h"

#include "common/message_box.h"
#include "common/sound.h"

#include <bit>

namespace {

// MVFILE_AddItemToPlayList picks the limit anew at each call, by whether the list has a wave
// format at that moment. A list that lost its format in QueueListSound therefore comes under the
// larger one.
constexpr size_t maxSilentItems = 10000;
constexpr size_t maxItemsWithSound = 3000;

// Either flag is set from the queueing to the stop.
struct Transport {
    // Not owned. It is a play list or the file being recorded, and it outlives a stop, so that a
    // list can be queued again. It must be set whenever either flag is, because Stop follows it
    // without a test.
    AniFile* currentList = nullptr;
    bool playing = false;
    bool recording = false;
    // Built by QueuePictures. Stop frees it only when `playing` was set.
    PlayObject playObject{};
} transport;

// A side without sound fits anything. Otherwise rate, sample width and channels must all agree:
// 44100 Hz, 16-bit stereo refuses 22050 Hz, 16-bit stereo.
bool SoundFits(const AniFile& list, const AniFile& item) {
    if (!list.waveFormat || !item.waveFormat)
        return true;
    const PCMWAVEFORMAT& a = *list.waveFormat;
    const PCMWAVEFORMAT& b = *item.waveFormat;
    return a.wf.nSamplesPerSec == b.wf.nSamplesPerSec && a.wBitsPerSample == b.wBitsPerSample &&
           a.wf.nChannels == b.wf.nChannels;
}

bool QueuePictures(const AniFile& list) {
    std::vector<PlayItem> playItems;
    // Bound by reference, so that the c_str pointers lead to the list's own strings and not to a
    // copy that ends with each pass. Segments exclude their end but the card's items include their
    // last frame: first 10 and end 40 become 10 to 39, which is 30 frames.
    for (const auto& [location, segment] : list.items)
        playItems.push_back({location.drive, location.projectName.c_str(),
                             location.fileName.c_str(), segment.first, segment.end - 1});
    ChangeConfig([&](ParConfig& config) { ApplyForPlaying(config, list.settings); });
    if (!DdrBuildPlayObj(&transport.playObject, playItems.data(), int32_t(playItems.size())))
        return false;
    // Set only once the play object exists, and before the steps that may still fail, so that
    // StopUnless frees it after a failure further on.
    transport.playing = true;
    DdrSeekToFrame(&transport.playObject, 0, 1);
    // A single frame is shown by the seek alone and needs no preparation. MVFILE_StartPlaying
    // draws the line at the same count.
    return list.frameCount < 2 || DdrPrepPlay(&transport.playObject, 0, 0, list.frameCount - 1);
}

// Without a sound device the list is silent from now on.
bool QueueListSound(AniFile& list) {
    // The stream goes into the list before it is queued. If queueing fails, Stop finds it there,
    // halts it and closes it.
    list.sound = list.waveFormat ? OpenSoundOut(*list.waveFormat) : nullptr;
    if (!list.sound) {
        list.waveFormat.reset();
        return true;
    }
    std::vector<AudioSegment> audioSegments;
    // Items without sound are passed on too, with an empty wave, so that each later item keeps its
    // place in time.
    for (const ListItem& item : list.items)
        audioSegments.push_back(item.segment);
    return QueueSoundOut(*list.sound, std::move(audioSegments));
}

// Without a sound device the recording is silent.
bool QueueRecordingSound(AniFile& file) {
    file.sound = file.waveFormat ? OpenSoundIn(*file.waveFormat) : nullptr;
    if (!file.sound) {
        file.waveFormat.reset();
        return true;
    }
    // A writer made by an earlier recording or by MVFILE_WriteNextAudioSamples is kept, and the
    // new sound goes to that same writer.
    if (!file.waveWriter)
        file.waveWriter = CreateWave(file.wavePath, *file.waveFormat);
    return file.waveWriter && QueueSoundIn(*file.sound, *file.waveWriter);
}

void Stop() {
    // Both flags are cleared before the work begins, so a second call finds nothing to do. Callers
    // may therefore stop without asking whether something is queued.
    const bool wasPlaying = std::exchange(transport.playing, false);
    const bool wasRecording = std::exchange(transport.recording, false);
    if (!wasPlaying && !wasRecording)
        return;
    AniFile& file = *transport.currentList;
    // Moved out of the file, which makes MVFILE_WriteNextAudioSamples possible again. The stream
    // itself lives until the end of this function, since `lost` is still read after closing. That
    // read needs HaltSound first, as the thread may set the flag until then.
    const std::unique_ptr<SoundStream> sound = std::move(file.sound);
    if (sound)
        HaltSound(*sound);
    DdrStop();
    if (sound) {
        CloseSound(*sound);
        // Gathered with |= so that a later recording without loss does not hide an earlier one.
        // MVFILE_CloseMediaFile reports it.
        file.soundLost |= sound->lost;
    }
    ShowCardError();
    if (wasPlaying) {
        DdrFreePlayObj(&transport.playObject);
        ShowCardError();
    }
}

// A host does not stop what it could not queue.
bool StopUnless(bool queued) {
    if (!queued)
        Stop();
    return queued;
}

} // namespace

// Must run before the file is deleted, or the transport would be left with a dangling pointer.
// Closing any other file does not disturb what is playing.
void RetireFromTransport(AniFile& file) {
    if (transport.currentList != &file)
        return;
    Stop();
    transport.currentList = nullptr;
}

// --- Playing

MAVEK_EXPORT int MVFILE_OpenPlayList(MediaHandle* handle, const VideoFormat* format,
                                     const CompressorSettings* settings,
                                     const WAVEFORMATEX* wave) try {
    *handle = nullptr;
    // Comes before currentList changes, because Stop takes the sound from the list that was
    // queued.
    Stop();
    if (!InitCard())
        return 0;
    auto list = std::make_unique<AniFile>();
    if (format)
        list->format = format->header;
    if (settings)
        list->settings = std::bit_cast<CardSettings>(*settings);
    else
        LoadSettings(list->settings);
    DescribeCodec(list->settings);
    if (wave)
        list->waveFormat = ToPcmFormat(*wave);
    transport.currentList = list.get();
    return HandOver(std::move(list), handle);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CanAddToPlaylist(MediaHandle listHandle, MediaHandle itemHandle) {
    const AniFile* list = RecordOf<AniFile>(listHandle);
    const AniFile* item = RecordOf<AniFile>(itemHandle);
    return list && item && SoundFits(*list, *item);
}

MAVEK_EXPORT int MVFILE_AddItemToPlayList(MediaHandle listHandle, MediaHandle itemHandle,
                                          int32_t first, int32_t end, int, int) try {
    if (!MVFILE_CanAddToPlaylist(listHandle, itemHandle))
        return 0;
    AniFile& list = *RecordOf<AniFile>(listHandle);
    const AniFile& item = *RecordOf<AniFile>(itemHandle);
    // The order matters: the first two tests make end - first a length that cannot overflow, and
    // the next keeps the sum in range. With 2147483000 frames in the list, 647 more fit and 648
    // are refused.
    if (first < 0 || end < first || end > item.frameCount ||
        end - first > INT32_MAX - list.frameCount ||
        list.items.size() >= (list.waveFormat ? maxItemsWithSound : maxSilentItems))
        return 0;
    // An empty range succeeds but adds no item. The segment shares the wave reader, so the item's
    // sound stays readable after its own handle is closed.
    if (end > first)
        list.items.push_back({item.location, {item.waveReader, first, end}});
    list.frameCount += end - first;
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_QueuePlaying(HWND window) try {
    AniFile* const list = transport.currentList;
    if (!list || list->items.empty())
        return 0;
    if (window) {
        ShowWarning(nullptr,
                    "Cannot play video realtime to the VGA screen.\n"
                    "Switch video output to the external monitor.",
                    "MAVEK ANI Reader");
        return 0;
    }
    Stop();
    return StopUnless(Succeeded(QueuePictures(*list)) && QueueListSound(*list));
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_StartPlaying() {
    // `playing` is tested first, since currentList may be null without it. With nothing to run,
    // the call still counts as a success.
    if (!transport.playing || transport.currentList->frameCount < 2)
        return 1;
    DdrWaitNextFrame();
    DdrPlay();
    if (transport.currentList->sound)
        StartSound(*transport.currentList->sound);
    return 1;
}

// --- Recording

MAVEK_EXPORT int MVFILE_CanRecord(const VideoFormat* format, const CompressorSettings* settings,
                                  const WAVEFORMATEX*) {
    return MVFILE_CanWriteVideoFormat(format, settings);
}

MAVEK_EXPORT int MVFILE_QueueRecording(MediaHandle handle) try {
    AniFile* const file = RecordOf<AniFile>(handle);
    if (!file || !file->writing)
        return 0;
    Stop();
    ChangeConfig([](ParConfig& config) { config.cardOutput = 1; });
    transport.currentList = file;
    // Set, like currentList, before anything is queued, so that StopUnless can undo a
    // half-finished start.
    transport.recording = true;
    return StopUnless(QueueRecordingSound(*file) && Succeeded(DdrPrepRecord(&file->animDesc)));
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_StartRecording() try {
    if (!transport.recording)
        return 0;
    AniFile& file = *transport.currentList;
    DdrWaitNextFrame();
    if (!Succeeded(DdrRecord()))
        return 0;
    if (file.sound)
        StartSound(*file.sound);
    file.currentFrame = 1; // so that closing completes the animation
    return 1;
} catch (const std::exception&) {
    return 0;
}

// --- Both

MAVEK_EXPORT int MVFILE_Position(int) {
    // After a stop both flags are clear and the answer is -1, although currentList may still be
    // set.
    if (transport.playing)
        return DdrGetPlayCounter(&transport.playObject);
    return transport.recording ? DdrGetRecordCounter(&transport.currentList->animDesc) : -1;
}

MAVEK_EXPORT int MVFILE_Stop() try {
    Stop();
    return 1;
} catch (const std::exception&) {
    return 0;
}
