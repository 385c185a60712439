// BMPMVF: a run of numbered bitmap files as a silent video.

#include "frames.h"

#include "common/message_box.h"
#include "common/numbering.h"
#include "common/text.h"
#include "common/video_codec.h"
#include "plugins/support/plugin.h"

#include <algorithm>

namespace {

// Serves either reading or writing. Reading sets `frameCount` and leaves `writable` false; writing
// counts up `count` and leaves `frameCount` at 0, so the functions that look up a frame refuse a
// sequence that is being written. `tag` has to stay the first member, because RecordOf compares
// the first bytes behind a handle with `ownTag` before it casts.
struct BmpSeqFile {
    static constexpr uint32_t ownTag = FourCC("BMP ");
    uint32_t tag = ownTag;
    Numbering pattern;
    CompressorSettings settings{};
    VideoFormat format{};   // of the first file, or of the frames to write
    int32_t frameCount = 0; // files found when it was opened for reading
    int32_t count = 0;      // frames written
    bool writable = false;
};

// A sequence is read as if it were NTSC video.
constexpr uint32_t readRate = 29'970'026;
// The frame rate is rate / scale, here 29.970026 frames a second.
constexpr uint32_t readScale = 1'000'000;
// Stays in force only when an open for writing gets no format; otherwise the caller's settings
// replace it.
constexpr uint32_t writtenRate = 15;
constexpr int32_t sequenceQuality = 1000;
constexpr int32_t defaultQuality = 10000;
constexpr int32_t defaultDataRate = 800;

// Leaves `rate`, `scale` and `dataRate` as they are: NewSequence sets the first two afterwards,
// and MVFILE_SetCompressorSettings keeps the ones its caller passed in.
void DescribeUncompressed(CompressorSettings& settings, int32_t quality) {
    settings.fccHandler = 0;
    settings.quality = quality;
    settings.flags = 0;
    settings.paddingSize = 0;
    settings.keyFrameRate = 1;
    CopyText(settings.compressorName, "Uncompressed FULL Frame");
}

std::unique_ptr<BmpSeqFile> NewSequence(const char* name, uint32_t rate, uint32_t scale) {
    auto sequence = std::make_unique<BmpSeqFile>();
    sequence->pattern = NumberingOf(name);
    DescribeUncompressed(sequence->settings, sequenceQuality);
    sequence->settings.rate = rate;
    sequence->settings.scale = scale;
    return sequence;
}

// Makes the header agree with what the files will hold.
bool CompleteOutputHeader(BITMAPINFOHEADER& header) {
    // WriteFrameFile takes the colors out of the VideoFormat by this count, so it is limited
    // before any file is written.
    if (!IsSaneFrameSize(header.biWidth, header.biHeight) || header.biClrUsed > 256)
        return false;
    header.biSize = sizeof header;
    // Computed here rather than taken from the caller, since WriteFrameFile reads this many bytes
    // from the picture it is given.
    header.biSizeImage = DWORD(ImageBytes(header.biWidth, header.biHeight, header.biBitCount));
    // Zero stands for the full table in an 8-bit header; the count is spelled out.
    if (header.biBitCount == 8 && header.biClrUsed == 0)
        header.biClrUsed = 256;
    return true;
}

// Frames count from 0: with 3 files, 0 to 2 are accepted. NULL also covers a bad handle, so
// callers need no check of their own.
const BmpSeqFile* SequenceWithFrame(MediaHandle handle, int32_t frame) {
    const BmpSeqFile* sequence = RecordOf<BmpSeqFile>(handle);
    return sequence && frame >= 0 && frame < sequence->frameCount ? sequence : nullptr;
}

// Takes the larger of the two sizes in each direction, because ReadFrameFile keeps a picture at
// its own size when it cannot shrink it. With a first file of 320x240 and a need of 400x100, there
// is room for 400x240.
uint64_t RoomFor(const BmpSeqFile& sequence, SIZE need) {
    const BITMAPINFOHEADER& header = sequence.format.header;
    return FrameBufferBytes(std::max(need.cx, header.biWidth), std::max(need.cy, header.biHeight));
}

// Colors matter at 8 bits only, where pixels are indexes and the same bytes under another table
// would show another picture.
bool IsSameFormat(const VideoFormat& source, const VideoFormat& output) {
    const BITMAPINFOHEADER& a = source.header;
    const BITMAPINFOHEADER& b = output.header;
    return a.biBitCount == b.biBitCount && a.biCompression == b.biCompression &&
           a.biWidth == b.biWidth && a.biHeight == b.biHeight &&
           (a.biBitCount != 8 || SameColors(source, output, a.biClrUsed));
}

} // namespace

MAVEK_EXPORT int MVFILE_OpenFileForRead(MediaHandle* handle, const char* name, const char*) try {
    *handle = nullptr;
    if (!name || !CheckFileNameStamp(name))
        return 0;
    // The named file alone supplies the format of the sequence. Files after it may differ, so
    // reading and copying look at the layout of each frame's file again.
    const auto layout = ReadBmpLayout(OpenForReading(name));
    if (!layout)
        return 0;
    auto sequence = NewSequence(name, readRate, readScale);
    sequence->format = layout->format;
    sequence->frameCount = CountFrames(sequence->pattern);
    return HandOver(std::move(sequence), handle);
} catch (const std::exception&) {
    return 0;
}

// Without a format the open can still succeed, but the sequence stays unwritable and refuses
// frames. If the user declines to overwrite, the record is freed and the handle stays NULL.
MAVEK_EXPORT int MVFILE_OpenFileForWrite(MediaHandle* handle, char* name, const char* ext,
                                         int askOverwrite, int32_t, const VideoFormat* format,
                                         const CompressorSettings* settings,
                                         const WAVEFORMATEX*) try {
    *handle = nullptr;
    if (!AcceptOutputName(name, ext))
        return 0;
    // Has to follow AcceptOutputName, which changes `name` in place: the numbering is taken from
    // the name with its extension.
    auto sequence = NewSequence(name, writtenRate, 1);
    if (format) {
        sequence->format = *format;
        // MVFILE_CanWriteVideoFormat also rejects NULL settings, so it must come before they are
        // copied below.
        if (!MVFILE_CanWriteVideoFormat(format, settings) ||
            !CompleteOutputHeader(sequence->format.header))
            return 0;
        sequence->settings = *settings;
        sequence->writable = true;
    }
    return MakeWayForOutput(name, askOverwrite, "BMP file Reader/Writer") &&
           HandOver(std::move(sequence), handle);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CloseMediaFile(MediaHandle handle) {
    // Takes back the ownership that HandOver gave away; the record is deleted once the comparison
    // is done. No file is open between calls, so there is nothing to flush.
    return std::unique_ptr<BmpSeqFile>(RecordOf<BmpSeqFile>(handle)) != nullptr;
}

// --- Reading and drawing

MAVEK_EXPORT int MVFILE_DoesHaveVideo(MediaHandle handle) {
    return RecordOf<BmpSeqFile>(handle) != nullptr;
}

MAVEK_EXPORT int MVFILE_GetOrigVideoFormat(MediaHandle handle, VideoFormat* format,
                                           CompressorSettings* settings) {
    const BmpSeqFile* sequence = RecordOf<BmpSeqFile>(handle);
    if (!sequence)
        return 0;
    *format = sequence->format;
    *settings = sequence->settings;
    return 1;
}

MAVEK_EXPORT int MVFILE_GetNumVideoFrames(MediaHandle handle, int32_t* count) {
    const BmpSeqFile* sequence = RecordOf<BmpSeqFile>(handle);
    if (!sequence)
        return 0;
    *count = sequence->frameCount;
    return 1;
}

// Each frame is a whole file that depends on no other, so any frame that exists is a key frame.
MAVEK_EXPORT int MVFILE_IsKeyFrame(MediaHandle handle, int32_t frame) {
    return SequenceWithFrame(handle, frame) != nullptr;
}

MAVEK_EXPORT int MVFILE_ReadFrame(MediaHandle handle, int32_t width, int32_t height, int32_t frame,
                                  int, void* destination, BITMAPINFOHEADER*) try {
    const BmpSeqFile* sequence = SequenceWithFrame(handle, frame);
    const SIZE need{width, height};
    // `destination` is taken to hold RoomFor bytes. A later file that is too large for that is
    // refused before anything is written to it.
    return sequence && ReadFrameFile(FramePath(sequence->pattern, frame), need, destination,
                                     RoomFor(*sequence, need));
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_HowCanDrawFrame(VideoFormat* format, const CompressorSettings*) {
    return format && format->header.biCompression == BI_RGB ? VIDEO_OUT_SCREEN : VIDEO_OUT_NONE;
}

MAVEK_EXPORT int MVFILE_DrawFrame(MediaHandle handle, HWND, HDC dc, int left, int top, int right,
                                  int bottom, int32_t frame) try {
    const BmpSeqFile* sequence = SequenceWithFrame(handle, frame);
    const SIZE size{right - left, bottom - top};
    // Bounds the allocation below, which grows with the rectangle the caller asks for.
    if (!sequence || RoomFor(*sequence, size) > INT32_MAX)
        return 0;
    Bytes dib(RoomFor(*sequence, size));
    if (!ReadFrameFile(FramePath(sequence->pattern, frame), size, dib.data(), dib.size()))
        return 0;
    // The buffer holds header, colors and pixels in one piece. Its header gives the size that was
    // really read, which can differ from the rectangle, so drawing goes by it.
    const auto& format = *reinterpret_cast<const VideoFormat*>(dib.data());
    return DrawPicture(dc, {left, top, right, bottom}, format,
                       &dib[HeaderAndColorBytes(format.header)]);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_DisplayImage(const void* bits, HWND, HDC dc, int left, int top, int right,
                                     int bottom, VideoFormat* format, const CompressorSettings*,
                                     int) {
    DrawPicture(dc, {left, top, right, bottom}, *format, bits);
    return 1;
}

// --- Writing

MAVEK_EXPORT int MVFILE_CanWriteVideo() {
    return 1;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoFormat(const VideoFormat* format,
                                            const CompressorSettings* settings) {
    return format && settings && IsFrameDepth(format->header.biBitCount) &&
           format->header.biCompression == BI_RGB;
}

MAVEK_EXPORT int MVFILE_CanWriteVideoColorDepth(const int32_t* depths, int32_t* results,
                                                const CompressorSettings*) {
    return AnswerDepths(depths, results, IsFrameDepth);
}

MAVEK_EXPORT int MVFILE_SetCompressorSettings(HWND owner, CompressorSettings* settings,
                                              uint32_t flags) try {
    if (flags & COMPRESSOR_SHOW_DIALOG)
        ShowBox(owner, "There are no compressor settings for BMP Files", "BMP File Reader/Writer",
                MB_OK);
    // The settings are filled in whether or not the box was shown.
    DescribeUncompressed(*settings, defaultQuality);
    settings->dataRate = defaultDataRate;
    return 1;
} catch (const std::exception&) {
    return 0;
}

// The format passed with the frame is ignored: `bits` must match the format given at the open, as
// `biSizeImage` bytes are taken from it.
MAVEK_EXPORT int MVFILE_WriteNextVideoFrame(MediaHandle handle, const void* bits,
                                            const VideoFormat*) try {
    BmpSeqFile* sequence = RecordOf<BmpSeqFile>(handle);
    if (!sequence || !sequence->writable ||
        !WriteFrameFile(FramePath(sequence->pattern, sequence->count), sequence->format, bits))
        return 0;
    // Counted only after the file is complete, so a failed frame leaves no gap and the next one
    // takes its number.
    ++sequence->count;
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_FormatSame(MediaHandle source, int32_t frame, const VideoFormat* format,
                                   const CompressorSettings* settings) try {
    // The comparison with the first file's format comes first, as it needs no disk access; only a
    // frame that passes has its own file opened.
    const BmpSeqFile* sequence = SequenceWithFrame(source, frame);
    if (!sequence || !IsSameFormat(sequence->format, *format) ||
        (settings->fccHandler != 0 && sequence->settings.fccHandler != FourCC("DIB ")))
        return 0;
    // A later file of the sequence need not be like the first.
    const auto own = ReadBmpLayout(OpenForReading(FramePath(sequence->pattern, frame)));
    return own && IsSameFormat(own->format, *format);
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CopyFrame(MediaHandle source, MediaHandle destination, int32_t frame,
                                  int) try {
    BmpSeqFile* output = RecordOf<BmpSeqFile>(destination);
    // MVFILE_FormatSame fails for a bad source handle or frame, which is why the source's record
    // can be used below without a check. The copy takes the output's next number: frame 7 copied
    // after two written frames becomes frame 2.
    if (!output || !output->writable ||
        !MVFILE_FormatSame(source, frame, &output->format, &output->settings) ||
        !CopyFrameFile(FramePath(RecordOf<BmpSeqFile>(source)->pattern, frame),
                       FramePath(output->pattern, output->count)))
        return 0;
    ++output->count;
    return 1;
} catch (const std::exception&) {
    return 0;
}

// --- A sequence has no sound.

MAVEK_EXPORT int MVFILE_DoesHaveAudio(MediaHandle) {
    return 0;
}

MAVEK_EXPORT int MVFILE_GetOrigAudioFormat(MediaHandle, PCMWAVEFORMAT*) {
    return 0;
}

// Stores a zero as well as failing, so the caller's variable is never left unset;
// MVFILE_GetAudioSamples does the same.
MAVEK_EXPORT int MVFILE_GetNumAudioSamples(MediaHandle, int32_t* count) {
    *count = 0;
    return 0;
}

MAVEK_EXPORT int MVFILE_GetAudioSamples(MediaHandle, int32_t, int32_t, void*, int32_t* got) {
    *got = 0;
    return 0;
}

MAVEK_EXPORT int MVFILE_CanWriteAudio() {
    return 0;
}

MAVEK_EXPORT int MVFILE_CanWriteAudioFormat(const WAVEFORMATEX*) {
    return 0;
}

MAVEK_EXPORT int MVFILE_WriteNextAudioSamples(MediaHandle, const void*, int32_t) {
    return 0;
}
