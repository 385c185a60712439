// Opening a card file for reading, what can be asked about it, and deleting it.

#include "ani_file.h"
#include "card.h"
#include "yuv.h"

#include "common/bitmaps.h"
#include "common/message_box.h"
#include "common/text.h"

#include <algorithm>
#include <bit>

namespace {

// A companion file that is missing or unusable only leaves the animation silent.
void ReadCompanionWaveHeader(AniFile& file) {
    // Goes in as the folder of the wave files and comes back from CompanionWavePath as the path of
    // the companion itself.
    std::string path = FieldText(file.settings.wavDirectory);
    if (!CompanionWavePath(file.location, path))
        return;
    // The result holds either a reader or a refusal that gives the fault.
    auto opened = OpenWave(path);
    if (WaveReader* wave = std::get_if<WaveReader>(&opened)) {
        // Format and length are copied out before the reader is moved into shared ownership below.
        file.waveFormat = wave->format;
        file.sampleCount = wave->sampleCount;
        file.waveReader = std::make_shared<WaveReader>(std::move(*wave));
    } else if (const WaveRefusal& refusal = std::get<WaveRefusal>(opened);
               refusal.fault == WaveFault::UnusualShape) {
        // An Unreadable fault passes without a word; the other faults bring up a warning, and
        // opening goes on regardless.
        ShowWarning(nullptr, UnusualShapeText(refusal), "MAVEK");
    } else if (refusal.fault != WaveFault::Unreadable) {
        const std::string reason = refusal.fault == WaveFault::Compressed
                                       ? "This wave file contains compressed audio."
                                       : "";
        ShowWarning(nullptr, reason + "MAVEK only reads uncompressed wave files.", "MAVEK");
    }
}

// Returns null when any step fails, but shows a warning of its own only for the drive. The drive
// has to be switched first, because LoadProjectFiles is given a project name and no drive.
std::unique_ptr<AniFile> OpenCardFile(const char* name) {
    if (DdrChangeDrive(DriveOf(name)) != DriveOf(name)) {
        ShowCardWarning(Format("Unable to access drive %c:\\", name[0]));
        return nullptr;
    }
    const auto path = ParseCardPath(name);
    // Each optional feeds the next, so a bad path, an unknown project and an unknown file all end
    // in the one test of entry.
    const auto fileList = path ? LoadProjectFiles(path->projectName) : std::nullopt;
    const auto entry = fileList ? FindFile(*fileList, path->fileName) : std::nullopt;
    if (!entry)
        return nullptr;

    auto file = std::make_unique<AniFile>();
    // Takes the file name as the catalogue spells it, not as the caller typed it.
    file->location = {path->drive, path->projectName, FieldText(entry->name)};
    file->fileEntry = *entry;
    // A negative count in the catalogue becomes 0.
    file->frameCount = std::max(entry->frameCount, 0);
    // Also writes the settings to the card. It must precede the search for the companion, which
    // needs wavDirectory.
    LoadSettings(file->settings);
    // On a tie the first level wins: heights of 240, 480 and 480 give the second entry.
    const SizeLevel& tallest =
        *std::ranges::max_element(card.cardInfo.levels, {}, &SizeLevel::height);
    file->format = MakeBitmapHeader(tallest.width, tallest.height, 24);
    ReadCompanionWaveHeader(*file);
    return file;
}

} // namespace

// The handle is cleared before anything else, so a failed opening leaves it null. The tests run
// left to right: a null name is caught before its first use, and the card is set up before the
// file is looked for.
MAVEK_EXPORT int MVFILE_OpenFileForRead(MediaHandle* handle, const char* name, const char*) try {
    *handle = nullptr;
    return Succeeded(name && CheckFileNameStamp(name) && InitCard() &&
                     HandOver(OpenCardFile(name), handle));
} catch (const std::exception&) {
    return 0;
}

// A file that the catalogue doesn't list is no failure: its companion wave is still removed and
// the result is 1. Only a refused deletion on the card stops before the wave is touched.
MAVEK_EXPORT int MVFILE_DeleteFile(const char* name, const char*) try {
    const auto path = name ? ParseCardPath(name) : std::nullopt;
    if (!path || !InitCard() || DdrChangeDrive(path->drive) != path->drive)
        return 0;
    const auto fileList = LoadProjectFiles(path->projectName);
    if (!fileList)
        return 0;
    const auto entry = FindFile(*fileList, path->fileName);
    if (entry &&
        !Succeeded(DdrDeleteFile(path->projectName.c_str(), FieldText(entry->name).c_str()) == 1))
        return 0;
    // There is no open file to ask for the folder, so the saved setting is used. Whether the wave
    // could be removed doesn't affect the result.
    if (std::string wavePath = SavedWavDirectory(); CompanionWavePath(*path, wavePath))
        RemoveFile(wavePath);
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_IsADosDevice() {
    return 0;
}

// --- Pictures

MAVEK_EXPORT int MVFILE_DoesHaveVideo(MediaHandle handle) {
    // True for any valid handle, even if the file has no frames.
    return RecordOf<AniFile>(handle) != nullptr;
}

MAVEK_EXPORT int MVFILE_GetOrigVideoFormat(MediaHandle handle, VideoFormat* format,
                                           CompressorSettings* settings) {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file)
        return 0;
    // The settings travel as raw bytes below, which works because both structures have the same
    // size, as settings.h asserts.
    format->header = file->format;
    *settings = std::bit_cast<CompressorSettings>(file->settings);
    return 1;
}

MAVEK_EXPORT int MVFILE_GetCompressedFormat(MediaHandle handle, VideoFormat* format) {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file)
        return 0;
    // The same picture as in the original format, described as YUV.
    format->header = AsYuv(file->format);
    return 1;
}

MAVEK_EXPORT int MVFILE_GetNumVideoFrames(MediaHandle handle, int32_t* count) {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file)
        return 0;
    *count = file->frameCount;
    return 1;
}

// Every frame the file has is a key frame, in line with the keyFrameRate of 1 that DescribeCodec
// reports.
MAVEK_EXPORT int MVFILE_IsKeyFrame(MediaHandle handle, int32_t frame) {
    const AniFile* file = RecordOf<AniFile>(handle);
    return file && file->HasFrame(frame);
}

// --- Sound

MAVEK_EXPORT int MVFILE_DoesHaveAudio(MediaHandle handle) {
    const AniFile* file = RecordOf<AniFile>(handle);
    return file && file->sampleCount != 0;
}

// Fails for a file without a usable companion, since waveFormat is then empty.
MAVEK_EXPORT int MVFILE_GetOrigAudioFormat(MediaHandle handle, PCMWAVEFORMAT* format) {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file || !file->waveFormat)
        return 0;
    *format = *file->waveFormat;
    return 1;
}

// Succeeds for a silent file too, unlike the request for the format.
MAVEK_EXPORT int MVFILE_GetNumAudioSamples(MediaHandle handle, int32_t* count) {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file)
        return 0;
    *count = file->sampleCount;
    return 1;
}

MAVEK_EXPORT int MVFILE_GetAudioSamples(MediaHandle handle, int32_t first, int32_t count,
                                        void* destination, int32_t* got) {
    const AniFile* file = RecordOf<AniFile>(handle);
    // An invalid handle and a missing reader are treated like a failed read: the count handed back
    // is 0 and so is the result. The return value thus tells a failure from a successful read of
    // no samples.
    const auto read = file && file->waveReader
                          ? ReadSamples(*file->waveReader, first, count, destination)
                          : std::nullopt;
    *got = read.value_or(0);
    return read.has_value();
}
