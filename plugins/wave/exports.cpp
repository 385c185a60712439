// WAVEMVF: uncompressed WAVE sound.

#include "common/message_box.h"
#include "common/sound.h"
#include "plugins/support/plugin.h"
#include "plugins/support/wave_io.h"

namespace {

// One record serves both directions. Opened for reading, reader holds the file and writer stays
// empty; opened for writing, reader keeps its defaults and name and format wait for the first
// write.
struct WaveFile {
    static constexpr uint32_t ownTag = FourCC("WAVE");
    uint32_t tag = ownTag;
    std::string name;
    PCMWAVEFORMAT format{};
    WaveReader reader;
    bool writing = false;
    std::optional<WaveWriter> writer; // from the first write on
};

// An Unreadable file gets no box: the caller learns of it only through the 0 that opening returns.
void Explain(const WaveRefusal& refusal) {
    if (refusal.fault == WaveFault::NotPcm)
        ShowWarning(GetActiveWindow(), "MAVEK only reads uncompressed wave files.", "MAVEK");
    else if (refusal.fault == WaveFault::Compressed)
        ShowWarning(GetActiveWindow(), "This wave file contains compressed audio.", "MAVEK");
    else if (refusal.fault == WaveFault::UnusualShape)
        ShowWarning(GetActiveWindow(), UnusualShapeText(refusal), "MAVEK");
}

} // namespace

// Exceptions end here as a 0, since the caller sees only a C-style result. The handle is cleared
// before the name is checked, so that a refusal leaves it null.
MAVEK_EXPORT int MVFILE_OpenFileForRead(MediaHandle* handle, const char* name, const char*) try {
    *handle = nullptr;
    if (!name || !CheckFileNameStamp(name))
        return 0;
    auto opened = OpenWave(name);
    if (const WaveRefusal* refusal = std::get_if<WaveRefusal>(&opened)) {
        Explain(*refusal);
        return 0;
    }
    auto wave = std::make_unique<WaveFile>();
    wave->name = name;
    // The reader is moved out of the variant, so the open file now belongs to the record. The
    // format must therefore be taken from wave->reader afterwards, not from opened.
    wave->reader = std::move(std::get<WaveReader>(opened));
    wave->format = wave->reader.format;
    return HandOver(std::move(wave), handle);
} catch (const std::exception&) {
    return 0;
}

// Only checks the request and prepares the record. CreateWave is left to the first call of
// MVFILE_WriteNextAudioSamples, which needs the name and format kept here.
MAVEK_EXPORT int MVFILE_OpenFileForWrite(MediaHandle* handle, char* name, const char*,
                                         int askOverwrite, int32_t, const VideoFormat*,
                                         const CompressorSettings*, const WAVEFORMATEX* sound) try {
    *handle = nullptr;
    // A format whose sample frame would come to 0 bytes is refused. No format at all is accepted,
    // and leaves the record's format zeroed.
    if (!AcceptOutputName(name, "WAV") || (sound && SampleFrameBytes(ToPcmFormat(*sound)) == 0))
        return 0;
    auto wave = std::make_unique<WaveFile>();
    wave->name = name;
    wave->writing = true;
    if (sound)
        wave->format = ToPcmFormat(*sound);
    // The order matters: the handle is given out only once the way is clear. If MakeWayForOutput
    // says no, the record is freed on return.
    return MakeWayForOutput(name, askOverwrite, "WAVE file Reader/Writer") &&
           HandOver(std::move(wave), handle);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CloseMediaFile(MediaHandle handle) {
    // Takes the record back into a unique_ptr, so it is freed whether or not FinishWave succeeds.
    // A file that was read, or never written to, has no writer and closes successfully.
    const std::unique_ptr<WaveFile> wave(RecordOf<WaveFile>(handle));
    return wave && (!wave->writer || FinishWave(*wave->writer));
}

MAVEK_EXPORT int MVFILE_DoesHaveAudio(MediaHandle handle) {
    return RecordOf<WaveFile>(handle) != nullptr;
}

MAVEK_EXPORT int MVFILE_GetOrigAudioFormat(MediaHandle handle, PCMWAVEFORMAT* format) {
    const WaveFile* wave = RecordOf<WaveFile>(handle);
    if (!wave)
        return 0;
    *format = wave->format;
    return 1;
}

// A handle opened for writing answers 0 samples, however many were written, because only the
// reader's count is used.
MAVEK_EXPORT int MVFILE_GetNumAudioSamples(MediaHandle handle, int32_t* count) {
    const WaveFile* wave = RecordOf<WaveFile>(handle);
    if (!wave)
        return 0;
    *count = wave->reader.sampleCount;
    return 1;
}

MAVEK_EXPORT int MVFILE_GetAudioSamples(MediaHandle handle, int32_t first, int32_t count,
                                        void* destination, int32_t* got) {
    const WaveFile* wave = RecordOf<WaveFile>(handle);
    // An empty result is a failure, while 0 frames is a valid answer at the end of the sound: got
    // is 0 in both cases, but only the failure returns 0.
    const auto read = wave ? ReadSamples(wave->reader, first, count, destination) : std::nullopt;
    *got = read.value_or(0);
    return read.has_value();
}

MAVEK_EXPORT int MVFILE_WriteNextAudioSamples(MediaHandle handle, const void* samples,
                                              int32_t count) try {
    WaveFile* wave = RecordOf<WaveFile>(handle);
    if (!wave || !wave->writing)
        return 0;
    // If CreateWave fails, writer stays empty, so the next call tries to create the file again.
    if (!wave->writer)
        wave->writer = CreateWave(wave->name, wave->format);
    return wave->writer && WriteSamples(*wave->writer, samples, count);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CanWriteAudio() {
    return 1;
}

// Accepts without looking; the format is checked in MVFILE_OpenFileForWrite.
MAVEK_EXPORT int MVFILE_CanWriteAudioFormat(const WAVEFORMATEX*) {
    return 1;
}

// --- A WAVE file has no pictures.

MAVEK_EXPORT int MVFILE_CanWriteVideo() {
    return 0;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoFormat(const VideoFormat*, const CompressorSettings*) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoColorDepth(const int32_t* depths, int32_t* results,
                                                const CompressorSettings*) {
    return AnswerDepths(depths, results, [](int) { return false; });
}

MAVEK_EXPORT int MVFILE_DoesHaveVideo(MediaHandle) {
    return 0;
}

MAVEK_EXPORT int MVFILE_GetOrigVideoFormat(MediaHandle, VideoFormat*, CompressorSettings*) {
    return 0;
}

MAVEK_EXPORT int MVFILE_GetNumVideoFrames(MediaHandle, int32_t* count) {
    *count = 0;
    return 0;
}

MAVEK_EXPORT int MVFILE_IsKeyFrame(MediaHandle, int32_t) {
    return 0;
}

MAVEK_EXPORT int MVFILE_ReadFrame(MediaHandle, int32_t, int32_t, int32_t, int, void*,
                                  BITMAPINFOHEADER*) {
    return 0;
}

MAVEK_EXPORT int MVFILE_WriteNextVideoFrame(MediaHandle, const void*, const VideoFormat*) {
    return 0;
}

MAVEK_EXPORT int MVFILE_FormatSame(MediaHandle, int32_t, const VideoFormat*,
                                   const CompressorSettings*) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CopyFrame(MediaHandle, MediaHandle, int32_t, int) {
    return 0;
}
