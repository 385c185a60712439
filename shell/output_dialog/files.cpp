/*
 * Lets the user pick a folder, a palette source or a media file whose settings are to be copied
 * into an output set. File types that live on disk go through the ordinary dialogs, and the others
 * through calls that take the file type. Loading settings works on a copy of the set, which
 * replaces the real one at the end, so a file that fails halfway leaves the set as it was. The
 * dialogs on disk also move the preferred default directory to the set's output folder, even if
 * the user then cancels.
 */
#include "shell/output_dialog/files.h"

#include "common/folder_picker.h"
#include "common/media_file.h"
#include "common/text.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "core/time.h"
#include "render/palette.h"

#include <commdlg.h>

namespace {

std::optional<std::string> AskSettingsFile(HWND dialog, const OutputSet& set) {
    if (!IsDiskType(set.fileType))
        return AskDeviceFile(set.fileType, set.outputFolder);
    prefs.defaultDirectory = OutputFolder(set);
    // The filter index counts from 1 in the Windows file dialog, hence the 1 added to the
    // extension's number.
    FileDialog request{.owner = dialog,
                       .title = "Get all settings from another File",
                       .filter = MediaFilter(FILE_TYPES_DISK),
                       .filterIndex =
                           FILE_GetExtensionNum(FILE_TYPES_DISK, set.fileType.c_str()) + 1,
                       .folder = prefs.defaultDirectory,
                       .fileName = prefs.defaultDirectory + "*.*",
                       .flags = OFN_PATHMUSTEXIST};
    return AskFileToOpen(request);
}

// May have changed the set by the time it fails, so it must be given a copy, as TakeSettingsOfFile
// does.
bool TakeVideoSettings(const MediaFile& file, const std::string& path, OutputSet& set) {
    VideoFormat format{};
    if (!FILE_GetOrigVideoFormat(file.module, file.handle, &format, &set.compressor))
        return false;
    set.bitDepth = format.header.biBitCount;
    // An 8-bit file brings its own colors, so it is named as the palette file too.
    if (set.bitDepth == 8) {
        set.bitDepth = depthWithPaletteFile;
        set.paletteFileName = path;
    }
    set.width = format.header.biWidth;
    set.height = format.header.biHeight;
    // Files without a usable rate keep the set's own, which also avoids a division by zero.
    if (set.compressor.rate && set.compressor.scale)
        set.fps = RateToThreeDecimals(set.compressor.rate, set.compressor.scale);
    // Holds the ratio from now on just if the file has it: 640 by 480 does, while 720 by 480 does
    // not, as 720 would need 540. The product is taken in 64 bits so that a large width cannot
    // overflow.
    output.constrainAspectRatio = int64_t(set.width) * 3 / 4 == set.height;
    return true;
}

void TakeAudioSettings(const MediaFile& file, OutputSet& set) {
    PCMWAVEFORMAT format{};
    if (!FILE_GetOrigAudioFormat(file.module, file.handle, &format))
        return;
    // Rounds to what the output offers: 24-bit sound in six channels becomes 16-bit stereo at the
    // same rate. If the result is still no output format, the set keeps its former one and the
    // load goes on.
    const WAVEFORMATEX nearest =
        MakeOutputAudioFormat(format.wf.nSamplesPerSec, format.wBitsPerSample == 8 ? 8 : 16,
                              format.wf.nChannels == 1 ? 1 : 2);
    if (IsOutputAudioFormat(nearest))
        set.audioFormat = nearest;
}

} // namespace

void ChooseOutputFolder(HWND dialog, OutputSet& set) {
    if (IsDiskType(set.fileType)) {
        prefs.defaultDirectory = OutputFolder(set);
        // Cancelling keeps the folder as it was.
        set.outputFolder =
            AskForFolder(dialog, "Set Media Output Directory", prefs.defaultDirectory)
                .value_or(set.outputFolder);
        return;
    }
    char folder[mediaNameBytes];
    // The call works on a copy of the folder, which reaches the set just when the call succeeds.
    CopyText(folder, set.outputFolder);
    if (FILE_GetTempFileDirectory(set.fileType.c_str(), folder))
        set.outputFolder = FieldText(folder);
}

bool ChoosePaletteFile(HWND dialog, OutputSet& set) {
    prefs.defaultDirectory = OutputFolder(set);
    FileDialog request{.owner = dialog,
                       .title = "Get a Palette from another File",
                       .filter =
                           FilterEntry("Palette (*.Pal)", "*.pal") + MediaFilter(FILE_TYPES_DISK),
                       .folder = prefs.defaultDirectory,
                       .fileName = set.paletteFileName,
                       .flags = OFN_PATHMUSTEXIST};
    const std::optional<std::string> path = AskFileToOpen(request);
    // The source is checked before its name is stored, so a refused file leaves the former palette
    // in place.
    if (!path || !CheckPaletteSource(dialog, *path))
        return false;
    set.paletteFileName = *path;
    return true;
}

bool CheckPaletteSource(HWND dialog, const std::string& path) {
    // A palette file is accepted by its name without being read here. Any other file is read, and
    // must yield at least one color.
    return IsRiffPaletteName(path) || !ReadMediaPalette(dialog, path).empty();
}

bool LoadSettingsFromFile(HWND dialog, OutputSet& set) {
    const std::optional<std::string> path = AskSettingsFile(dialog, set);
    // On disk the user may pick a file of another type, so the type comes from its extension. For
    // other types the set's own is kept.
    return path &&
           TakeSettingsOfFile(dialog, *path,
                              IsDiskType(set.fileType) ? ExtensionOf(*path) : set.fileType, set);
}

bool TakeSettingsOfFile(HWND dialog, const std::string& path, const std::string& fileType,
                        OutputSet& set) {
    const MediaFile file = OpenMediaFile(path, fileType);
    if (!file) {
        ShowMessage(dialog, MessageCode::CannotRead, path);
        return false;
    }
    OutputSet loaded = set;
    loaded.fileType = fileType;
    loaded.hasVideo = FILE_DoesHaveVideo(file.module, file.handle);
    if (loaded.hasVideo && !TakeVideoSettings(file, path, loaded))
        return false;
    loaded.hasAudio = FILE_DoesHaveAudio(file.module, file.handle);
    if (loaded.hasAudio)
        TakeAudioSettings(file, loaded);
    set = loaded;
    return true;
}
