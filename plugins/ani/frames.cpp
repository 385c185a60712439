// Reading frames from the card, and showing them in a window or on the card's video output.

#include "ani_file.h"
#include "card.h"
#include "yuv.h"

#include "common/bitmaps.h"
#include "common/video_codec.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int smallestUsedLevel = 5;

Bytes scratchFrame; // only grows

uint8_t* ScratchFrame(size_t size) {
    if (scratchFrame.size() < size)
        scratchFrame = Bytes(size);
    return scratchFrame.data();
}

// The smallest that is large enough, or else the largest.
int ChooseLevel(int32_t width, int32_t height) {
    int level = smallestUsedLevel;
    while (level > 0 && (card.cardInfo.levels[level].width < width ||
                         card.cardInfo.levels[level].height < height))
        --level;
    return level;
}

BITMAPINFOHEADER RgbHeader(int level) {
    const SizeLevel& size = card.cardInfo.levels[level];
    return MakeBitmapHeader(size.width, size.height, 24);
}

// The card is not told how much room an RGB export has.
size_t RgbExportBytes(int level) {
    return std::max<size_t>(card.cardInfo.levels[level].frameBytes, RgbHeader(level).biSizeImage);
}

bool ExportRgb(uint8_t* pixels, int level) {
    DdrExport(pixels, 1, 1, level, 0, 0, 0);
    return !ShowCardError();
}

bool ExportYuv(uint8_t* pixels, int level) {
    const BITMAPINFOHEADER header = AsYuv(RgbHeader(level));
    DdrExportYUV(pixels, header.biSizeImage, level);
    FlipInvertYuv(pixels, header.biWidth / 2, header.biHeight);
    return !ShowCardError();
}

// With a play object of its own, since that of a list may be playing meanwhile.
bool LoadAnimationFrame(const AniFile& file, int32_t frame) {
    const auto& [drive, projectName, fileName] = file.location;
    const PlayItem whole{drive, projectName.c_str(), fileName.c_str(), 0, file.frameCount - 1};
    PlayObject playObject{};
    if (!Succeeded(DdrBuildPlayObj(&playObject, &whole, 1)))
        return false;
    DdrSeekToFrame(&playObject, frame, 1);
    const bool failed = ShowCardError();
    DdrFreePlayObj(&playObject);
    return !failed;
}

enum class Target { Host, CardOutput };

bool LoadFrame(const AniFile& file, int32_t frame, Target target) {
    if (!Succeeded(AccessDrive(file.location.drive)))
        return false;
    ChangeConfig([&](ParConfig& config) {
        config.cardOutput = target == Target::CardOutput;
        SetVideoStandard(config);
    });
    if (file.fileEntry.kind == CARD_ANIMATION)
        return LoadAnimationFrame(file, frame);
    if (file.fileEntry.kind == CARD_STILL)
        DdrLoadStill(file.location.projectName.c_str(), file.location.fileName.c_str());
    return !ShowCardError();
}

void Draw(HDC dc, SIZE size, const VideoFormat& format, const void* pixels) {
    DrawPicture(dc, {0, 0, size.cx, size.cy}, format, pixels);
}

// A YUV picture is drawn in RGB, and the caller's format then describes that.
bool DrawImage(HDC dc, SIZE size, VideoFormat& format, const void* bits) {
    const BITMAPINFOHEADER& header = format.header;
    if (header.biCompression == BI_RGB) {
        Draw(dc, size, format, bits);
        return true;
    }
    if (header.biCompression != yuvCompression || !IsSaneFrameSize(header.biWidth, header.biHeight))
        return false;
    const BITMAPINFOHEADER rgb = MakeBitmapHeader(header.biWidth, header.biHeight, 24);
    uint8_t* const pixels = ScratchFrame(rgb.biSizeImage);
    YuvToRgb(pixels, static_cast<const uint8_t*>(bits), header.biWidth, header.biHeight);
    format.header = rgb;
    Draw(dc, size, format, pixels);
    return true;
}

bool ShowOnCardOutput(const BITMAPINFOHEADER& header, const void* bits,
                      const CardSettings& settings) {
    ChangeConfig([&](ParConfig& config) { ApplyForStill(config, settings); });
    AnimDesc still = DescribeAnimation(0, nullptr, "MAV_TMP.STL", 1, header);
    return ImportPicture(still, bits, header);
}

} // namespace

MAVEK_EXPORT int MVFILE_ReadFrame(MediaHandle handle, int32_t width, int32_t height, int32_t frame,
                                  int, void* destination, BITMAPINFOHEADER* wanted) try {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file || !file->HasFrame(frame))
        return 0;
    const int level = ChooseLevel(width, height);
    const bool yuv = wanted->biCompression == yuvCompression;
    const BITMAPINFOHEADER exported = yuv ? AsYuv(RgbHeader(level)) : RgbHeader(level);
    const uint64_t room = FrameBufferBytes(std::max<int32_t>({width, file->format.biWidth, 0}),
                                           std::max<int32_t>({height, file->format.biHeight, 0}));
    if (sizeof exported + uint64_t(yuv ? exported.biSizeImage : RgbExportBytes(level)) > room)
        return 0;

    // No colour table follows the header, and the pixels are what they are, whatever was wanted.
    BITMAPINFOHEADER header = *wanted;
    header.biWidth = exported.biWidth;
    header.biHeight = exported.biHeight;
    header.biBitCount = exported.biBitCount;
    header.biCompression = exported.biCompression;
    header.biSizeImage = exported.biSizeImage;
    header.biClrUsed = 0;
    std::memcpy(destination, &header, sizeof header);
    uint8_t* const pixels = static_cast<uint8_t*>(destination) + sizeof header;
    return LoadFrame(*file, frame, Target::Host) && (yuv ? ExportYuv : ExportRgb)(pixels, level);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_DrawFrame(MediaHandle handle, HWND window, HDC dc, int left, int top,
                                  int right, int bottom, int32_t frame) try {
    const AniFile* file = RecordOf<AniFile>(handle);
    if (!file || !file->HasFrame(frame))
        return 0;
    MVFILE_Stop();
    if (!window)
        return LoadFrame(*file, frame, Target::CardOutput);
    const SIZE size{right - left, bottom - top};
    const int level = ChooseLevel(size.cx, size.cy);
    uint8_t* const pixels = ScratchFrame(RgbExportBytes(level));
    if (!LoadFrame(*file, frame, Target::Host) || !ExportRgb(pixels, level))
        return 0;
    Draw(dc, size, {RgbHeader(level)}, pixels);
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_DisplayImage(const void* bits, HWND window, HDC dc, int left, int top,
                                     int right, int bottom, VideoFormat* format,
                                     const CompressorSettings* settings, int) try {
    if (window)
        return DrawImage(dc, {right - left, bottom - top}, *format, bits);
    return settings && InitCard() &&
           ShowOnCardOutput(format->header, bits, std::bit_cast<CardSettings>(*settings));
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_HowCanDrawFrame(VideoFormat*, const CompressorSettings*) {
    return VIDEO_OUT_SCREEN | VIDEO_OUT_EXTERNAL;
}
