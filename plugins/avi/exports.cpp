// AVIMVF: AVI files with one video stream and at most one stream of PCM sound.
//
// Every call that reads pictures, draws or writes first stops the player.

#include "codecs.h"
#include "display.h"
#include "frames.h"
#include "player.h"
#include "settings.h"
#include "settings_dialog.h"
#include "writer.h"

#include "common/bitmaps.h"
#include "common/message_box.h"
#include "common/text.h"
#include "plugins/support/plugin.h"

#include <algorithm>

namespace {

// It is one of the three.
struct AviFile {
    static constexpr uint32_t ownTag = FourCC("AVI ");
    uint32_t tag = ownTag;
    std::shared_ptr<AviReader> reader;
    std::unique_ptr<AviWriter> writer;
    std::unique_ptr<PlayList> list;
};

// The list that MVFILE_QueuePlaying plays, since that call gets no handle. It is the one opened
// last and is not owned here; MVFILE_CloseMediaFile sets it to null before the list is freed.
const PlayList* currentList = nullptr;

// Files whose left-out sound has been named, so that opening them again says nothing more.
std::vector<std::string> soundNamed;

void NameLeftOutSound(const std::string& name) {
    // Case is ignored, so the same file opened under a differently typed name is not named twice.
    if (std::ranges::any_of(
            soundNamed, [&](const std::string& named) { return EqualIgnoringCase(named, name); }))
        return;
    soundNamed.push_back(name);
    ShowWarning(GetActiveWindow(),
                "MAVEK reads one stream of uncompressed sound from an AVI file. This file has "
                "other sound, which is left out:\n" +
                    name,
                aviCaption);
}

// Null for a handle of another kind, so the exports use this and the two functions below both to
// find the record and to check that the call suits it.
AviReader* ReaderOf(MediaHandle handle) {
    const AviFile* file = RecordOf<AviFile>(handle);
    return file ? file->reader.get() : nullptr;
}

AviWriter* WriterOf(MediaHandle handle) {
    const AviFile* file = RecordOf<AviFile>(handle);
    return file ? file->writer.get() : nullptr;
}

PlayList* ListOf(MediaHandle handle) {
    const AviFile* file = RecordOf<AviFile>(handle);
    return file ? file->list.get() : nullptr;
}

// Reader, writer and play list all derive from AviStreams, so the questions about formats and
// counts work on each kind of handle. The result is null when the handle is none of them.
const AviStreams* StreamsOf(MediaHandle handle) {
    if (const AviStreams* reader = ReaderOf(handle))
        return reader;
    if (const AviStreams* writer = WriterOf(handle))
        return writer;
    return ListOf(handle);
}

// Copies one of the streams' fields to the caller.
template <class Field, class Answer>
int Tell(MediaHandle handle, Field AviStreams::*field, Answer* answer) {
    const AviStreams* streams = StreamsOf(handle);
    // A null answer is skipped and still counts as success, so a caller may ask for just one of
    // several values. Only a handle without streams gives 0.
    if (streams && answer)
        *answer = streams->*field;
    return streams != nullptr;
}

// Runs a job that needs the player out of the way, and keeps exceptions from the caller.
int WithPlayerStopped(auto job) try {
    // The try block covers the whole function, so an exception from stopping the player also ends
    // as 0. Nothing may be thrown across the exported C-style interface.
    StopPlayer();
    return job();
} catch (const std::exception&) {
    return 0;
}

} // namespace

// --- Opening and closing

MAVEK_EXPORT int MVFILE_OpenFileForRead(MediaHandle* handle, const char* name, const char*) {
    *handle = nullptr;
    // The handle was set to null beforehand, so any failure in here, exceptions included, leaves
    // the caller with a null handle.
    return WithPlayerStopped([&] {
        if (!name || !CheckFileNameStamp(name))
            return false;
        auto file = std::make_unique<AviFile>();
        file->reader = OpenAvi(name);
        if (!file->reader)
            return false;
        // Asked only once the file has opened, so a file that is refused brings no warning about
        // its sound.
        if (file->reader->soundLeftOut)
            NameLeftOutSound(name);
        // Ownership passes to the caller until MVFILE_CloseMediaFile takes it back. The comparison
        // makes this a bool like the other returns, as a lambda can deduce only one return type.
        return HandOver(std::move(file), handle) != 0;
    });
}

MAVEK_EXPORT int MVFILE_OpenFileForWrite(MediaHandle* handle, char* name, const char*,
                                         int askOverwrite, int32_t, const VideoFormat* format,
                                         const CompressorSettings* settings,
                                         const WAVEFORMATEX* sound) {
    *handle = nullptr;
    return WithPlayerStopped([&] {
        if (!AcceptOutputName(name, "AVI"))
            return false;
        auto file = std::make_unique<AviFile>();
        // The formats are checked before MakeWayForOutput runs, so an existing file is not given
        // up for output that could not be written anyway.
        file->writer = PrepareAvi(format, settings, sound);
        if (!file->writer || !MakeWayForOutput(name, askOverwrite, aviCaption))
            return false;
        file->writer->path = name;
        file->writer->file = CreateForWriting(name);
        // If the file cannot be created, the record and its writer are freed here and the handle
        // stays null.
        return file->writer->file && HandOver(std::move(file), handle);
    });
}

MAVEK_EXPORT int MVFILE_OpenPlayList(MediaHandle* handle, const VideoFormat* format,
                                     const CompressorSettings* settings,
                                     const WAVEFORMATEX* sound) {
    *handle = nullptr;
    return WithPlayerStopped([&] {
        auto file = std::make_unique<AviFile>();
        file->list = NewPlayList(format, settings, sound);
        currentList = file->list.get();
        return HandOver(std::move(file), handle);
    });
}

MAVEK_EXPORT int MVFILE_CloseMediaFile(MediaHandle handle) {
    // Takes the record back from the caller, so it is freed on every path, and the handle is dead
    // even when the answer is 0. The job below runs first, while the writer and the list still
    // exist.
    const std::unique_ptr<AviFile> file(RecordOf<AviFile>(handle));
    return file && WithPlayerStopped([&] {
               // Closing any kind of handle also gives up the drawing codec, and with it the
               // picture it kept on an external monitor.
               CloseDrawCodec();
               if (file->list)
                   currentList = nullptr;
               // Only a writer has something left to finish, and its success is the answer;
               // readers and lists answer 1.
               return !file->writer || FinishAvi(*file->writer);
           });
}

// --- The file type

MAVEK_EXPORT int MVFILE_DeleteFile(const char* name, const char*) try {
    return name && RemoveFile(name);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_GetTempFileName(const char* folder, char* name) try {
    constexpr unsigned firstNumbers = 1024;
    const char* separator = *folder && !std::string_view(folder).ends_with('\\') ? "\\" : "";
    // Starts at a number from 0 to 1023 taken from the clock and counts up past names in use. A
    // tick count of 5000 gives 904, so MVK904.avi is tried first, then MVK905.avi. The file is not
    // created, so the name is free only at the moment of the test.
    for (unsigned number = GetTickCount() % firstNumbers;; ++number) {
        const std::string path = Format("%s%sMVK%u.avi", folder, separator, number);
        // Leaves space for a stamp behind the name within mediaNameBytes, which is also the size
        // the caller's buffer has to have for the copy below.
        if (path.size() + fileNameStampRoom > mediaNameBytes)
            return 0;
        if (!FileExists(path)) {
            std::strcpy(name, path.c_str());
            return 1;
        }
    }
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CanWriteAudio() {
    return 1;
}

MAVEK_EXPORT int MVFILE_CanWriteVideo() {
    return 1;
}

MAVEK_EXPORT int MVFILE_CanWriteAudioFormat(const WAVEFORMATEX*) {
    return 1;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoFormat(const VideoFormat* format,
                                            const CompressorSettings* settings) {
    return CanWriteFormat(format, settings);
}

MAVEK_EXPORT int MVFILE_CanWriteVideoColorDepth(const int32_t* depths, int32_t* results,
                                                const CompressorSettings* settings) try {
    if (!settings)
        return 0;
    // Uncompressed frames have no codec to ask, so the depths that the program itself handles
    // decide. This must come before opening a compressor, which would fail and show the warning.
    if (SameCodec(settings->fccHandler, uncompressedCodec))
        return AnswerDepths(depths, results, IsFrameDepth);
    const Codec codec = OpenCompressor(settings->fccHandler);
    if (!codec) {
        ShowWarning(GetActiveWindow(), "Unable to Open the Selected compressor.", aviCaption);
        return 0;
    }
    // The compressor is opened once and asked about all the depths.
    return AnswerDepths(depths, results,
                        [&](int depth) { return CanCompressDepth(codec.get(), depth); });
} catch (const std::exception&) {
    // Straight to the system: memory has run out, and making a string of the text may fail again.
    MessageBoxA(GetActiveWindow(), "NOT enough memory to calculate possible bit depths",
                "Avi File Reader/Writier", MB_OK | MB_ICONWARNING);
    return 0;
}

MAVEK_EXPORT int MVFILE_SetCompressorSettings(HWND owner, CompressorSettings* settings,
                                              uint32_t flags) try {
    // Without the dialog flag the caller's settings are simply overwritten with the saved
    // defaults.
    if (!(flags & COMPRESSOR_SHOW_DIALOG)) {
        *settings = LoadDefaultSettings();
        return 1;
    }
    // The dialog works directly on the caller's settings; they become the new defaults only if it
    // returns true.
    if (!EditSettings(owner, *settings))
        return 0;
    SaveDefaultSettings(*settings);
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_HowCanDrawFrame(VideoFormat* format, const CompressorSettings* settings) {
    // The format is not constant because HowCanDraw may fill in its compression. A null format or
    // null settings give 0.
    return WithPlayerStopped(
        [&] { return format && settings ? HowCanDraw(*format, *settings) : 0; });
}

MAVEK_EXPORT int MVFILE_DisplayImage(const void* bits, HWND window, HDC dc, int left, int top,
                                     int right, int bottom, VideoFormat* format,
                                     const CompressorSettings* settings, int) {
    const Canvas canvas{window, dc, {left, top, right, bottom}};
    return WithPlayerStopped([&] {
        return bits && format && settings && DisplayImage(bits, *format, *settings, canvas);
    });
}

// --- Reading

MAVEK_EXPORT int MVFILE_DoesHaveAudio(MediaHandle handle) {
    const AviStreams* streams = StreamsOf(handle);
    return streams && streams->audioSampleCount != 0;
}

MAVEK_EXPORT int MVFILE_DoesHaveVideo(MediaHandle handle) {
    const AviStreams* streams = StreamsOf(handle);
    return streams && streams->frameCount != 0;
}

MAVEK_EXPORT int MVFILE_GetOrigVideoFormat(MediaHandle handle, VideoFormat* format,
                                           CompressorSettings* settings) {
    // Both questions go to the same handle, so a bad one leaves both outputs as they were.
    return Tell(handle, &AviStreams::decodedFormat, format) &&
           Tell(handle, &AviStreams::settings, settings);
}

MAVEK_EXPORT int MVFILE_GetCompressedFormat(MediaHandle handle, VideoFormat* format) {
    return Tell(handle, &AviStreams::storedFormat, format);
}

MAVEK_EXPORT int MVFILE_GetNumVideoFrames(MediaHandle handle, int32_t* count) {
    // A play list keeps its total in a field of its own, so it has to be caught before Tell, which
    // would find the list too and report its frameCount.
    if (const PlayList* list = ListOf(handle)) {
        *count = list->totalFrames;
        return 1;
    }
    return Tell(handle, &AviStreams::frameCount, count);
}

MAVEK_EXPORT int MVFILE_GetOrigAudioFormat(MediaHandle handle, PCMWAVEFORMAT* format) {
    return Tell(handle, &AviStreams::audioFormat, format);
}

MAVEK_EXPORT int MVFILE_GetNumAudioSamples(MediaHandle handle, int32_t* count) {
    return Tell(handle, &AviStreams::audioSampleCount, count);
}

MAVEK_EXPORT int MVFILE_IsKeyFrame(MediaHandle handle, int32_t frame) {
    const AviReader* avi = ReaderOf(handle);
    // An empty frame shows the picture of an earlier one and is judged by it. If 4 is a key frame
    // and 5 and 6 are empty, 6 answers yes. HasFrame comes first because the index is read without
    // a further check.
    return avi && avi->HasFrame(frame) && HasKeyFlag(*avi, PictureFrame(*avi, frame));
}

MAVEK_EXPORT int MVFILE_GetReadNotes(MediaHandle handle, char* text, int size) {
    const AviReader* avi = ReaderOf(handle);
    if (!avi || avi->notes.empty() || !text || size <= 0)
        return 0;
    std::string lines;
    // The line break goes in front of every note but the first, so the text does not end in one.
    for (const std::string& note : avi->notes)
        lines += (lines.empty() ? "" : "\n") + note;
    // The size of the caller's buffer goes along, to bound the copy.
    CopyText({text, size_t(size)}, lines);
    return 1;
}

MAVEK_EXPORT int MVFILE_ReadFrame(MediaHandle handle, int32_t width, int32_t height, int32_t frame,
                                  int, void* destination, BITMAPINFOHEADER* wanted) {
    AviReader* avi = ReaderOf(handle);
    // The handle is checked outside the wrapper, so a call with a wrong one does not interrupt
    // playing. The frame number is checked here because ReadFrame uses it as an index straight
    // away.
    return avi && WithPlayerStopped([&] {
               return avi->HasFrame(frame) &&
                      ReadFrame(*avi, frame, {width, height}, wanted, destination);
           });
}

MAVEK_EXPORT int MVFILE_DrawFrame(MediaHandle handle, HWND window, HDC dc, int left, int top,
                                  int right, int bottom, int32_t frame) {
    AviReader* avi = ReaderOf(handle);
    const Canvas canvas{window, dc, {left, top, right, bottom}};
    return avi && WithPlayerStopped(
                      [&] { return avi->HasFrame(frame) && DrawFrame(*avi, frame, canvas); });
}

MAVEK_EXPORT int MVFILE_GetAudioSamples(MediaHandle handle, int32_t first, int32_t count,
                                        void* destination, int32_t* got) {
    *got = 0;
    const AviReader* avi = ReaderOf(handle);
    // This bounds first before the subtraction below, which therefore gives at least 1.
    if (!avi || first < 0 || first >= avi->audioSampleCount || count < 0)
        return 0;
    // A request that runs past the end is cut short and still succeeds. With 1000 samples, asking
    // for 200 from 900 gives 100 and the answer 1, so callers must go by got and not by the count
    // they asked for.
    count = std::min(count, avi->audioSampleCount - first);
    *got = ReadSound(*avi, first, count, static_cast<uint8_t*>(destination));
    // A read that fails partway answers 0, yet got tells how many samples did arrive.
    return *got == count;
}

// --- Writing

MAVEK_EXPORT int MVFILE_WriteNextVideoFrame(MediaHandle handle, const void* bits,
                                            const VideoFormat* format) {
    AviWriter* avi = WriterOf(handle);
    return avi && WithPlayerStopped([&] { return WriteFrame(*avi, bits, format); });
}

MAVEK_EXPORT int MVFILE_WriteNextAudioSamples(MediaHandle handle, const void* samples,
                                              int32_t count) {
    AviWriter* avi = WriterOf(handle);
    const auto* bytes = static_cast<const uint8_t*>(samples);
    return avi && WithPlayerStopped([&] { return WriteSound(*avi, bytes, count); });
}

// Tells whether a frame can go into a file of the given format and settings as it is stored,
// without being compressed again.
MAVEK_EXPORT int MVFILE_FormatSame(MediaHandle source, int32_t frame, const VideoFormat* format,
                                   const CompressorSettings* settings) {
    const AviReader* avi = ReaderOf(source);
    // HasFrame stands in this chain so that the index lookup in the last line is within range.
    if (!avi || !format || !settings || settings->recompressAlways || !avi->HasFrame(frame) ||
        !StoresFramesLike(*avi, *format, settings->fccHandler, avi->storedFormat.header.biClrUsed))
        return 0;
    // Size matters only if the settings ask for a match, name a data rate and have a frame rate to
    // spread it over. With a budget of 20000 bytes a chunk of 20000 passes and one of 20001 does
    // not; without a budget every length passes.
    const bool hasBudget = settings->recompressOnlyToMatchDataRate && settings->dataRate > 0 &&
                           HasFrameRate(*settings);
    return !hasBudget || avi->videoIndex[frame].length <= FrameByteBudget(*settings);
}

MAVEK_EXPORT int MVFILE_CopyFrame(MediaHandle source, MediaHandle destination, int32_t frame, int) {
    AviReader* from = ReaderOf(source);
    AviWriter* to = WriterOf(destination);
    // The source must be a reader and the destination a writer; any other pairing gives 0 and
    // leaves the player running.
    return from && to && WithPlayerStopped([&] { return CopyFrame(*to, *from, frame); });
}

// --- Playing

MAVEK_EXPORT int MVFILE_CanAddToPlaylist(MediaHandle list, MediaHandle item) {
    return ListOf(list) && ReaderOf(item) && CanAddToPlayList(*ListOf(list), *ReaderOf(item));
}

MAVEK_EXPORT int MVFILE_AddItemToPlayList(MediaHandle list, MediaHandle item, int32_t first,
                                          int32_t end, int, int) {
    return ListOf(list) && ReaderOf(item) && WithPlayerStopped([&] {
               // The list is handed a shared pointer to the reader instead of the handle, so
               // closing the item's handle does not free a reader that a list still holds.
               return AddToPlayList(*ListOf(list), {RecordOf<AviFile>(item)->reader, first, end});
           });
}

MAVEK_EXPORT int MVFILE_QueuePlaying(HWND window) {
    // Stops what was playing before the current list is queued; without an open list the answer is
    // 0.
    return WithPlayerStopped([&] { return currentList && QueuePlaying(*currentList, window); });
}

MAVEK_EXPORT int MVFILE_StartPlaying() {
    // Goes straight to the player, because stopping it here would come between MVFILE_QueuePlaying
    // and the start.
    return StartPlaying();
}

// An exception gives -1 and not the 0 of the other exports, since 0 can be a position.
MAVEK_EXPORT int MVFILE_Position(int) try { return PlayPosition(); } catch (const std::exception&) {
    return -1;
}

MAVEK_EXPORT int MVFILE_Stop() {
    // The wrapper does the work; the job only supplies the answer.
    return WithPlayerStopped([] { return true; });
}
