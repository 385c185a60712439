/*
 * Decides whether an output may be written: its name is compared with the source files of the
 * items, and the wanted formats are put to the file type's plug-in. Names on disk are first
 * brought to one full, long form, then compared singly or as numbered bitmap runs, while other
 * names go to a device comparison as they stand.
 */
#include "render/output_checks.h"

#include "common/numbering.h"
#include "common/paths.h"
#include "common/text.h"
#include "core/file_dialog.h"
#include "model/records.h"

#include <algorithm>

namespace {

std::string FullPath(const std::string& path) {
    char full[mediaNameBytes];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof full, full, nullptr);
    // On success the length leaves out the terminator; for a buffer that is too small it is the
    // size needed, terminator included. Both failures fall back to the path as given.
    if (length == 0 || length >= sizeof full)
        return path;
    GetLongPathNameA(full, full, sizeof full); // leaves the name of a missing file alone
    return full;
}

// A bitmap's name stands for a run of numbered files, in the output as in a source.
bool WouldOverwrite(const std::string& written, int32_t frameCount, const std::string& source) {
    if (EqualIgnoringCase(written, source))
        return true;
    const Numbering ours = NumberingOf(written), theirs = NumberingOf(source);
    const bool bitmaps =
        EqualIgnoringCase(ours.suffix, ".bmp") || EqualIgnoringCase(ours.suffix, ".dib");
    if (!bitmaps || !EqualIgnoringCase(ours.prefix, theirs.prefix))
        return false;
    // Names that differ in their leading zeros agree from some number on, so the last one tells.
    const int64_t last = std::min(int64_t(ours.firstNumber) + frameCount,
                                  int64_t(theirs.firstNumber) + CountFrames(theirs)) -
                         1;
    // Written numbers 8 to 12 and source numbers 10 to 14 share 10 to 12, so the two names for 12
    // are compared, at indices 4 and 2. When the runs do not meet, the last number lies below one
    // of the first ones.
    return last >= std::max(ours.firstNumber, theirs.firstNumber) &&
           EqualIgnoringCase(FramePath(ours, int32_t(last - ours.firstNumber)),
                             FramePath(theirs, int32_t(last - theirs.firstNumber)));
}

} // namespace

bool IsOutputFileASource(const std::string& fileName, int32_t frameCount,
                         const ItemList& videoItems, const ItemList& soundItems) {
    const std::string written = FullPath(fileName);
    const bool onDisk = FILE_IsADosDevice(ExtensionOf(fileName).c_str());
    const auto usesFile = [&](const Item* item) {
        return std::ranges::any_of(item->source->path, [&](const std::string& path) {
            return !path.empty() && (onDisk ? WouldOverwrite(written, frameCount, FullPath(path))
                                            : IsSameDeviceFile(fileName, path));
        });
    };
    return std::ranges::any_of(soundItems, usesFile) || std::ranges::any_of(videoItems, usesFile);
}

bool CanWriteFormats(const std::string& fileType, const VideoFormat* format,
                     const CompressorSettings& compressor, const WAVEFORMATEX* wave) {
    // A format that is not wanted passes without a question, so with neither the answer is true.
    return (!format || FILE_CanWriteVideoFormat(fileType.c_str(), format, &compressor)) &&
           (!wave || FILE_CanWriteAudioFormat(fileType.c_str(), wave));
}
