/*
 * Builds play lists and decides which files may join them. NewPlayList records what a list
 * demands, CanAddToPlayList compares a file with that, and AddToPlayList repeats the check itself
 * before it appends. The first segment sets the list's stored format and, if none was given, its
 * frame rate, so later files are compared with the first one's.
 */
#include "play_list.h"

#include "common/sound.h"

#include <cstdlib>

namespace {

constexpr size_t maxSegments = 3000;
constexpr int64_t periodToleranceMicroseconds = 50;

// A list that was given no rate takes that of its first segment.
bool RateFits(const CompressorSettings& list, const CompressorSettings& file) {
    // Compares periods, not rates: 30 and 29.97 frames a second lie about 33 microseconds apart
    // and fit, while 25 does not.
    return HasFrameRate(file) &&
           (!HasFrameRate(list) || std::abs(FrameMicroseconds(list) - FrameMicroseconds(file)) <=
                                       periodToleranceMicroseconds);
}

bool PictureFits(const PlayList& list, const AviReader& file) {
    const bool qualityMatters =
        file.settings.recompressOnlyToMatchDataRate && file.settings.quality > 0;
    return StoresFramesLike(file, list.storedFormat, list.settings.fccHandler,
                            list.storedFormat.header.biClrUsed) &&
           (!qualityMatters || file.settings.quality == list.settings.quality);
}

bool SoundFits(const PCMWAVEFORMAT& list, const PCMWAVEFORMAT& file) {
    return list.wf.nSamplesPerSec == file.wf.nSamplesPerSec &&
           list.wBitsPerSample == file.wBitsPerSample && list.wf.nChannels == file.wf.nChannels;
}

} // namespace

std::unique_ptr<PlayList> NewPlayList(const VideoFormat* format, const CompressorSettings* settings,
                                      const WAVEFORMATEX* sound) {
    auto list = std::make_unique<PlayList>();
    if (settings)
        list->settings = *settings;
    if (format) {
        list->decodedFormat = *format;
        list->storedFormat = {*format};
        // Holds until the first segment brings its file's format. The settings must be copied
        // before this.
        list->storedFormat.header.biCompression = list->settings.fccHandler;
    }
    if (sound)
        list->audioFormat = ToPcmFormat(*sound);
    return list;
}

// A padding of 0 passes the sector test, and so does 2048 with sectors of 512.
bool CanAddToPlayList(const PlayList& list, const AviReader& file) {
    return !list.settings.recompressAlways && RateFits(list.settings, file.settings) &&
           (!list.HasPictureFormat() || PictureFits(list, file)) &&
           (!list.HasSoundFormat() || SoundFits(list.audioFormat, file.audioFormat)) &&
           file.settings.paddingSize % file.bytesPerSector == 0;
}

bool AddToPlayList(PlayList& list, const Segment& segment) {
    const AviReader& file = *segment.file;
    // The range is checked first, so the length is not negative when the total is tested for
    // overflow. A refusal leaves the list unchanged.
    if (!file.HasFrame(segment.first) || segment.end < segment.first ||
        segment.end > file.frameCount || !CanAddToPlayList(list, file) ||
        list.segments.size() == maxSegments ||
        segment.end - segment.first > INT32_MAX - list.totalFrames)
        return false;
    if (list.segments.empty())
        list.storedFormat = file.storedFormat;
    if (!HasFrameRate(list.settings)) {
        list.settings.rate = file.settings.rate;
        list.settings.scale = file.settings.scale;
    }
    list.segments.push_back(segment);
    list.totalFrames += segment.end - segment.first;
    return true;
}
