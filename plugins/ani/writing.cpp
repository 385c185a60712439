// Making an animation on the card: storing frames, copying stored ones, its sound, and closing.

#include "ani_file.h"
#include "card.h"
#include "yuv.h"

#include "common/bitmaps.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/sound.h"
#include "common/text.h"

#include <bit>

namespace {

constexpr char hostCaption[] = "MAVEK PRO";

// The name must not be null. The prefix is tested before DriveOf is used on it, and the change
// counts as done only when the card answers with the drive that was asked for.
bool AccessOutputDrive(const char* name) {
    if (BeginsWithCardDrive(name) && DdrChangeDrive(DriveOf(name)) == DriveOf(name))
        return true;
    ShowCardWarning(Format("Unable to access drive %c:\\\n"
                           "ANI and PVD files must be written to a PAR/PVR drive.\n"
                           " %c: may not be a PAR/PVR drive.\n\n"
                           "Try changing the Media Directory in the Output Settings dialog.",
                           name[0], name[0]));
    return false;
}

// Needs file.location and file.settings. Only the path is settled here: the wave is created with
// the first samples or when a recording is queued, so a file that never gets sound leaves no wave
// behind.
bool PlanSound(AniFile& file, const WAVEFORMATEX& wave) {
    file.waveFormat = ToPcmFormat(wave);
    file.wavePath = FieldText(file.settings.wavDirectory);
    if (CompanionWavePath(file.location, file.wavePath))
        return true;
    ShowWarning(nullptr, "Unable to Create file and/or directory:\n" + file.wavePath, hostCaption);
    return false;
}

// Without askOverwrite the file is deleted with no question. With it, any answer but Yes refuses.
bool DeleteOldFile(const CardPath& location, bool askOverwrite) {
    const std::string name = PathText(location);
    if (askOverwrite && ShowBox(nullptr, "Do you want to overwrite the existing file?\n\n" + name,
                                hostCaption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    return MVFILE_DeleteFile(name.c_str(), "ANI") == 1;
}

// The old file goes last, so that no other reason to refuse can come after its loss.
bool ChooseLocation(AniFile& file, const char* name, bool askOverwrite, const WAVEFORMATEX* wave) {
    // Each step runs only if the one before gave a result, so an unreachable drive is never
    // searched for its project.
    const auto path = AccessOutputDrive(name) ? ParseCardPath(name) : std::nullopt;
    const auto fileList = path ? LoadProjectFiles(path->projectName) : std::nullopt;
    if (!fileList || WithoutExtension(path->fileName).empty() ||
        path->fileName.size() >= cardNameBytes)
        return false;
    const auto old = FindFile(*fileList, path->fileName);
    // An existing file keeps its name as the card has it, extension included. A new one gets PVD
    // whatever the host asked for, so CLIP.ANI is stored under CLIP with that extension.
    file.location = {path->drive, path->projectName,
                     old ? FieldText(old->name) : WithExtension(path->fileName, "PVD")};
    // The length is tested again because the extension may have made the name longer than the one
    // tested above.
    return file.location.fileName.size() < cardNameBytes && (!wave || PlanSound(file, *wave)) &&
           (!old || DeleteOldFile(file.location, askOverwrite));
}

bool Reserve(AniFile& file) {
    const CardPath& location = file.location;
    ChangeConfig(
        [&](ParConfig& config) { ApplyForWriting(config, file.settings, location.drive); });
    // The names come from file.location itself and not from a temporary, so the pointers handed
    // over hold for as long as the location is left unchanged.
    file.animDesc = DescribeAnimation(location.drive, location.projectName.c_str(),
                                      location.fileName.c_str(), file.frameCount, file.format);
    // This flag opens the file to the writing calls, through FileBeingWritten, and tells
    // MVFILE_CloseMediaFile that there is an animation to finish.
    file.writing = DdrAllocAnim(&file.animDesc);
    return file.writing;
}

// A run that fails stays pending.
bool AppendCopyRun(AniFile& file) {
    // Copied frames wait here as one range, so that neighbours reach the card in a single append.
    // Whatever else adds to the animation or completes it must call this first, or the frames
    // would end up out of order.
    if (!file.run)
        return true;
    // These names refer into file.run, so the run may be reset only after the append.
    const auto& [source, first, last] = *file.run;
    if (!Succeeded(AccessDrive(source.drive) &&
                   DdrAppend(&file.animDesc, source.projectName.c_str(), source.fileName.c_str(),
                             first, last)))
        return false;
    file.run.reset();
    return true;
}

bool FinishAnimation(AniFile& file) {
    // Frames still waiting are appended before the animation is completed. If no frame was ever
    // counted, completion is skipped and the reservation is just released. A result of -1 from
    // DdrCompleteAnim is a failure.
    if (!AppendCopyRun(file) ||
        (file.currentFrame > 0 && !Succeeded(DdrCompleteAnim(&file.animDesc) != -1)))
        return false;
    DdrReleaseAlloc(&file.animDesc);
    return true;
}

// Only animations can be a source, not single stored pictures, and the frame must exist in them.
bool CanCopy(const AniFile& source, int32_t frame) {
    return source.fileEntry.kind == CARD_ANIMATION && source.HasFrame(frame);
}

// Gives null also for a file that is open only for reading, so callers need one test for both
// cases.
AniFile* FileBeingWritten(MediaHandle handle) {
    AniFile* file = RecordOf<AniFile>(handle);
    return file && file->writing ? file : nullptr;
}

} // namespace

// Says nothing of the picture data; ImportPicture fills that in for each frame.
AnimDesc DescribeAnimation(int32_t drive, const char* projectName, const char* fileName,
                           int32_t frameCount, const BITMAPINFOHEADER& format) {
    return {.drive = drive,
            .projectName = projectName,
            .fileName = fileName,
            .frameCount = frameCount,
            .width = format.biWidth,
            .height = format.biHeight,
            .components = 3};
}

bool ImportPicture(AnimDesc& description, const void* bits, const BITMAPINFOHEADER& format) {
    // Comes before any size is worked out, since the width and height decide how many bytes are
    // copied below.
    if (!IsSaneFrameSize(format.biWidth, format.biHeight))
        return false;
    description.imageBytes = format.biSizeImage;
    description.yuv = format.biCompression == yuvCompression;
    // The host goes on to show the picture, so a copy is turned into the card's form.
    Bytes cardForm;
    if (description.yuv) {
        const auto* pixels = static_cast<const uint8_t*>(bits);
        // The byte count comes from the dimensions and not from the header's biSizeImage: 720 by
        // 480 takes 720 * 480 * 2 = 691200 bytes, and `bits` must hold that many.
        cardForm.assign(pixels, pixels + AsYuv(format).biSizeImage);
        // A word covers two pixels, so a width of 720 is 360 words to the row.
        FlipInvertYuv(cardForm.data(), format.biWidth / 2, format.biHeight);
        bits = cardForm.data();
        description.imageBytes = uint32_t(cardForm.size());
    }
    // Set after the conversion, which may have replaced `bits`. The copy ends with this function,
    // so the pointers must be set anew for each import, as they are here.
    description.pixels = description.pixelsAgain = bits;
    description.importing[0] = description.importing[1] = 1;
    return Succeeded(DdrImport(&description));
}

MAVEK_EXPORT int MVFILE_OpenFileForWrite(MediaHandle* handle, char* name, const char*,
                                         int askOverwrite, int32_t frameCount,
                                         const VideoFormat* format,
                                         const CompressorSettings* settings,
                                         const WAVEFORMATEX* wave) try {
    *handle = nullptr;
    // The format check also refuses a null format or null settings, which are followed without a
    // test below.
    if (!name || !CheckFileNameStamp(name) || !InitCard() ||
        !MVFILE_CanWriteVideoFormat(format, settings))
        return 0;
    auto file = std::make_unique<AniFile>();
    file->frameCount = frameCount;
    file->format = format->header;
    file->settings = std::bit_cast<CardSettings>(*settings);
    DescribeCodec(file->settings);
    // A file being written gives its rate in hundredths, cut short.
    constexpr uint32_t writtenRateScale = 100;
    // Must follow the copy of the host's settings, which would overwrite it. A card rate of 29.97
    // frames a second becomes 2997, over a scale of 100.
    file->settings.rate = CardFrameRate() / (cardRateScale / writtenRateScale);
    file->settings.scale = writtenRateScale;
    // ChooseLocation reads the settings, and Reserve also the format and frame count, so all are
    // filled in by now. Reserving comes second because it needs the final name and the old file
    // gone.
    return Succeeded(ChooseLocation(*file, name, askOverwrite, wave) && Reserve(*file)) &&
           HandOver(std::move(file), handle);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_WriteNextVideoFrame(MediaHandle handle, const void* bits,
                                            const VideoFormat* format) try {
    AniFile* file = FileBeingWritten(handle);
    // The waiting copies go first to keep the frame order. Appending them may have moved the card
    // to the source's drive, so the file's own drive is selected after that.
    if (!file || !AppendCopyRun(*file) || !Succeeded(AccessDrive(file->location.drive)) ||
        !ImportPicture(file->animDesc, bits, format->header))
        return 0;
    // Counted only once the card has the picture, as FinishAnimation goes by this number.
    ++file->currentFrame;
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_WriteNextAudioSamples(MediaHandle handle, const void* samples,
                                              int32_t count) try {
    AniFile* file = FileBeingWritten(handle);
    // Refused while a sound stream is attached, because the recording then writes to the same
    // wave.
    if (!file || !file->waveFormat || file->sound)
        return 0;
    if (!file->waveWriter)
        file->waveWriter = CreateWave(file->wavePath, *file->waveFormat);
    if (!file->waveWriter || !WriteSamples(*file->waveWriter, samples, count))
        return 0;
    file->sampleCount += count;
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_FormatSame(MediaHandle handle, int32_t frame, const VideoFormat* format,
                                   const CompressorSettings* settings) {
    const AniFile* source = RecordOf<AniFile>(handle);
    if (!source || !format || !settings || settings->fccHandler != aniCodec)
        return 0;
    const BITMAPINFOHEADER& own = source->format;
    const BITMAPINFOHEADER& wanted = format->header;
    // Depth and compression are tested separately: each may equal the source's own or be that of
    // YU10. The dimensions must match exactly, since a copied frame is not scaled.
    return CanCopy(*source, frame) &&
           (wanted.biBitCount == own.biBitCount || wanted.biBitCount == 16) &&
           (wanted.biCompression == own.biCompression || wanted.biCompression == yuvCompression) &&
           wanted.biWidth == own.biWidth && wanted.biHeight == own.biHeight;
}

MAVEK_EXPORT int MVFILE_CopyFrame(MediaHandle from, MediaHandle to, int32_t frame, int) try {
    const AniFile* source = RecordOf<AniFile>(from);
    AniFile* file = FileBeingWritten(to);
    if (!source || !file || !CanCopy(*source, frame))
        return 0;
    // Copying frames 10, 11 and 12 of one source makes a single run, 10 to 12. Frame 20 then
    // appends that run and starts another, 20 to 20. A repeated frame also starts a new run.
    if (file->run && file->run->runSource == source->location && frame == file->run->runLast + 1)
        file->run->runLast = frame;
    else if (AppendCopyRun(*file))
        file->run = CopyRun{source->location, frame, frame};
    else
        return 0;
    // The frame counts although it may still be waiting. If the card refuses it, the failure shows
    // in a later write, copy or close.
    ++file->currentFrame;
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CloseMediaFile(MediaHandle handle) try {
    // Takes ownership, so the record is deleted on every way out, whatever the result, and the
    // handle must not be used again.
    const std::unique_ptr<AniFile> file(RecordOf<AniFile>(handle));
    if (!file)
        return 0;
    // Comes first because it halts the sound thread, which may still be writing to the wave, and
    // because it brings soundLost up to date.
    RetireFromTransport(*file);
    // The two results are worked out apart, so that a failure in the picture does not keep the
    // wave from being finished.
    const bool pictureFinished = !file->writing || FinishAnimation(*file);
    const bool soundFinished = !file->waveWriter || FinishWave(*file->waveWriter);
    return pictureFinished && soundFinished && !file->soundLost;
} catch (const std::exception&) {
    return 0;
}

// --- What can be written

MAVEK_EXPORT int MVFILE_CanWriteVideo() {
    return 1;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoFormat(const VideoFormat* format,
                                            const CompressorSettings* settings) {
    return format && settings && format->header.biBitCount == 24 &&
           format->header.biCompression == BI_RGB;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoColorDepth(const int32_t* depths, int32_t* results,
                                                const CompressorSettings*) {
    return AnswerDepths(depths, results, [](int bits) { return bits == 24; });
}

MAVEK_EXPORT int MVFILE_CanWriteAudio() {
    return 1;
}

// Any format is accepted, because PlanSound puts it through ToPcmFormat before use.
MAVEK_EXPORT int MVFILE_CanWriteAudioFormat(const WAVEFORMATEX*) {
    return 1;
}
