/*
 * Takes a request through its checks, settles the picture format and, for shallow depths, a
 * palette, then opens the output and writes sound and picture frame by frame. A RenderJob carries
 * the state along, and the steps must keep their order because each uses what the one before left
 * in it. The palette pass, the writer and the preview share render.composedFrame. A stop arrives
 * through userAbort and a bad source through render.unreadableFile; the Step that ended the run
 * then decides the result.
 */
#include "render/final_render.h"

#include "common/bitmaps.h"
#include "common/media_file.h"
#include "common/paths.h"
#include "core/time.h"
#include "model/lists.h"
#include "render/buffers.h"
#include "render/composer.h"
#include "render/media_frames.h"
#include "render/mixer.h"
#include "render/output_checks.h"
#include "render/progress.h"
#include "render/quantiser.h"
#include "render/upcalls.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DWORD msBetweenShownFrames = 20;
// A 720 x 576 frame is sampled at 144 x 115, about a twenty-fifth of its pixels, to keep the extra
// pass short.
constexpr int32_t paletteSampleDivisor = 5; // of the frame's width and height

// The defaults run in the order of declaration, so set and firstFrame must stay above the members
// that use them. The request and the output set are referred to, not copied, so both must outlive
// the job.
struct RenderJob {
    const RenderRequest& request;
    const OutputSet& set = output.sets[request.index];
    int32_t firstFrame = MsToFrames(request.start);
    int32_t endFrame = MsToFrames(request.end);
    int32_t nextFrame = firstFrame;

    VideoFormat format{}; // of the frames that are handed to the plug-in
    OutputPalette palette;
    Mixer mixer{std::pow(10, set.masterGain / 10)};
    MediaFile file;

    // While stored frames are being copied one after the other
    const Item* copiedClip = nullptr;
    int32_t copiedFrame = -1;
};

// --- What the user sees meanwhile

// Drawing the count and the marker takes as long as a small frame does, so when frames come faster
// than the eye can follow, some go by unshown. The marker still ends on the last.
class FrameCounter {
public:
    FrameCounter(int hint, int32_t endFrame) : hint(hint), endFrame(endFrame) {}

    void Begin(int32_t number) {
        const DWORD now = GetTickCount();
        // Unsigned subtraction survives the wrap of the tick count: from 0xFFFFFFF6 to 10 is still
        // 20 ms.
        shown = now - lastShown >= msBetweenShownFrames;
        if (!shown)
            return;
        lastShown = now;
        ShowStatusHint(app.mainWindow, hint, std::to_string(number), std::to_string(endFrame));
    }

    void End(int32_t frame) const {
        if ((shown || userAbort || frame + 1 == endFrame) && render.thumbnailsIdle)
            DrawPositionMarker(WindowDC(app.rulerWindow), FramesToMs(frame));
    }

private:
    int hint;
    int32_t endFrame;
    DWORD lastShown = 0;
    bool shown = false;
};

// May convert the frame in place.
void PreviewComposedFrame(const VideoFormat& format) {
    if (!output.showPreview)
        return;
    if (app.previewWindow)
        DisplayPreviewFrame(app.previewWindow, WindowDC(app.previewWindow),
                            render.composedFrame.data(), format);
    else
        DisplayPreviewFrame(nullptr, nullptr, render.composedFrame.data(), format);
}

// --- Before the first frame

bool IsAcceptable(const RenderJob& job, const std::string& fileName) {
    // The last test covers the later uses of composedFrame at full size. Its product is taken in
    // 64 bits, so a huge size cannot wrap round and pass.
    const RenderRequest& request = job.request;
    // The name is compared with the extension that goes with the chosen type. This has to happen
    // before OpenOutput, since creating the file over a source would destroy frames still to be
    // read.
    const std::string written = WithExtension(fileName, request.fileType);
    if (IsOutputFileASource(written, job.endFrame - job.firstFrame, request.videoItems,
                            request.soundItems))
        ShowMessage(app.mainWindow, MessageCode::OutputIsASource, written);
    else if (job.endFrame <= job.firstFrame)
        ShowMessage(app.mainWindow, MessageCode::NothingToMake);
    else if (!job.set.hasVideo && !job.set.hasAudio)
        ShowMessage(app.mainWindow, MessageCode::OutputIsEmpty);
    else if (render.composedFrame.size() < uint64_t(request.width) * request.height)
        ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
    else
        return true;
    return false;
}

// An abort only ends this pass early: the palette is then made from the frames seen so far, unless
// the caller owns the abort flag and so ends the render.
OutputPalette BuildPaletteFromFrames(const RenderJob& job) {
    // Sizes below 5 would divide to 0, so one pixel is the least.
    const int32_t width = std::max(job.request.width / paletteSampleDivisor, 1);
    const int32_t height = std::max(job.request.height / paletteSampleDivisor, 1);
    uint32_t* sample = render.composedFrame.data();
    Histogram histogram = CreateHistogram();
    FrameCounter counter(IDH_CALCULATING_PALETTE, job.endFrame);
    for (int32_t frame = job.firstFrame; frame < job.endFrame && !userAbort; ++frame) {
        counter.Begin(frame + 1);
        VideoFormat format = PixelFormat(width, height);
        RenderFrame(sample, FramesToMs(frame), format, job.request.videoItems);
        // A frame cut short may be half drawn, so plain background is counted in its place.
        if (userAbort)
            FillBackground(sample, width, height);
        // Must come before the preview, which may convert the sample in place.
        AddFrameToHistogram(format, sample, histogram);
        CheckUserAbort();
        counter.End(frame);
        PreviewComposedFrame(format);
    }
    return MakePalette(std::move(histogram), job.set.colorsInPalette, job.set.addSystemPalette);
}

bool PrepareVideoFormat(RenderJob& job) {
    const RenderRequest& request = job.request;
    // Up to 8 bits the pixels are indexes into a palette, which has to exist before the output is
    // opened with this format.
    if (request.bitDepth > 8) {
        job.format = {MakeBitmapHeader(request.width, request.height, request.bitDepth)};
        return true;
    }
    auto palette = request.bitDepth == depthWithPaletteFile
                       ? LoadPaletteFile(job.set.paletteFileName)
                       : BuildPaletteFromFrames(job);
    if (!palette) {
        ShowMessage(app.mainWindow, MessageCode::CannotWrite, job.set.paletteFileName);
        return false;
    }
    // Moved into the job first, because both the format and the later ConvertFrameDepth work from
    // job.palette.
    job.palette = std::move(*palette);
    job.format = PaletteFormat(request.width, request.height, job.palette);
    return true;
}

bool OpenOutput(RenderJob& job, std::string& fileName) {
    const RenderRequest& request = job.request;
    const VideoFormat* format = job.set.hasVideo ? &job.format : nullptr;
    const WAVEFORMATEX* wave = job.set.hasAudio ? &job.set.audioFormat : nullptr;
    // Asked before the file is created, so that settings the type cannot take leave an existing
    // file alone.
    if (!CanWriteFormats(request.fileType, format, request.compressor, wave)) {
        ShowMessage(app.mainWindow, MessageCode::SettingsNotSupported, fileName);
        return false;
    }
    job.file = CreateMediaFile(fileName, request.fileType, Overwrite::Ask,
                               job.endFrame - job.firstFrame, format, &request.compressor, wave);
    return bool(job.file);
}

// --- One frame

enum class Step { Written, Interrupted, CannotRead, CannotWrite };

// A compressed format from here lets a source frame of the same kind pass through undecoded; the
// fallback has the frame composed as pixels.
VideoFormat StoredOutputFormat(const RenderJob& job) {
    VideoFormat stored{};
    return FILE_GetCompressedFormat(job.file.module, job.file.handle, &stored)
               ? stored
               : PixelFormat(job.request.width, job.request.height);
}

bool IsCopyStartFrame(const MediaFile& source, int32_t frame) {
    return FILE_IsKeyFrame(source.module, source.handle, frame);
}

// When one clip alone makes the frame, and has it stored just as the output would store it.
bool CopyStoredFrame(RenderJob& job, int32_t time, const VideoFormat& stored) {
    // The run is forgotten at once, so each early return below ends it; a successful copy sets it
    // again.
    const Item* previousClip = std::exchange(job.copiedClip, nullptr);
    Item* clip = FindSingleItemAtTime(job.request.videoItems, time);
    if (!clip || !IsMedia(*clip) || !clip->source->fileOpen[job.request.index] ||
        OpacityAt(*clip, time) != 1)
        return false;
    const MediaFile& source = clip->source->file[job.request.index];
    const int32_t frame = SourceFrameAt(*clip, time);
    if (!FILE_FormatSame(source.module, source.handle, frame, &stored, &job.request.compressor))
        return false;
    // A key frame can be decoded without those before it, so a run of copies may begin there. With
    // key frames at 0 and 12, a clip that starts at source frame 5 is copied from 12 on. Frame 13
    // may follow 12 in the same clip, but a jump from 13 to 15 breaks the chain until the next key
    // frame.
    const bool canStart = IsCopyStartFrame(source, frame);
    if (!canStart && (clip != previousClip || frame != job.copiedFrame + 1))
        return false;
    // A copied frame does not pass through composedFrame, so the preview has to draw the clip
    // itself.
    if (output.showPreview)
        PreviewItemFrame(*clip, SourceTimeAt(*clip, time));
    if (!FILE_CopyFrame(job.file.module, source.handle, job.file.handle, frame, canStart))
        return false;
    job.copiedClip = clip;
    job.copiedFrame = frame;
    return true;
}

Step WritePicture(RenderJob& job) {
    const int32_t time = FramesToMs(job.nextFrame);
    VideoFormat working = StoredOutputFormat(job);
    if (CopyStoredFrame(job, time, working))
        return Step::Written;

    uint32_t* frame = render.composedFrame.data();
    RenderFrame(frame, time, working, job.request.videoItems);
    // Tested after rendering, as the format then tells what the buffer holds: pixels still to be
    // brought to the output's depth, or a stored frame that goes out as it is.
    const bool composed = IsPixelFormat(working);
    if (composed)
        ConvertFrameDepth(frame, job.format.header.biBitCount, job.request.width,
                          job.request.height, &job.palette);
    // Both tests come before the write, so that neither a half-drawn frame nor one with an
    // unreadable source gets into the file.
    if (userAbort)
        return Step::Interrupted;
    if (!render.unreadableFile.empty())
        return Step::CannotRead;
    const VideoFormat& format = composed ? job.format : working;
    if (!FILE_WriteNextVideoFrame(job.file.module, job.file.handle, frame, &format))
        return Step::CannotWrite;
    // Comes after the write, since the preview may change the pixels.
    PreviewComposedFrame(format);
    return Step::Written;
}

// A picture that was written always gets its sound, so that a stopped file ends evenly.
Step WriteFrame(RenderJob& job) {
    if (job.set.hasAudio)
        MixFrameAudio(job.mixer, job.nextFrame, job.request.soundItems);
    // Sound is mixed before the picture is written, so an unreadable sound file stops the run
    // while both streams are still equally long.
    if (!render.unreadableFile.empty())
        return Step::CannotRead;
    const Step picture = job.set.hasVideo ? WritePicture(job) : Step::Written;
    if (picture != Step::Written || !job.set.hasAudio)
        return picture;
    const int32_t count = ConvertMix(job.mixer, job.set.audioFormat);
    return count == 0 || FILE_WriteNextAudioSamples(job.file.module, job.file.handle,
                                                    job.mixer.outputSamples.data(), count)
               ? Step::Written
               : Step::CannotWrite;
}

// Answers with the step that ended the run.
Step WriteFrames(RenderJob& job) try {
    ShowStatusHint(app.mainWindow, IDH_RENDERING);
    const OnExit clearHint([] { ShowStatusHint(app.mainWindow, IDH_NONE); });
    const WaitCursor wait;
    SetFocus(app.mainWindow);
    // Also drops a stop from the palette pass, which was meant for that pass alone.
    if (!job.request.callerOwnsAbort)
        userAbort = false;
    // An unreadable frame noted by the palette pass would otherwise end the run at once.
    render.unreadableFile.clear();
    render.missingFiles.clear();
    FrameCounter counter(IDH_RENDERING_FRAME, job.endFrame);
    while (job.nextFrame < job.endFrame && !userAbort) {
        counter.Begin(job.nextFrame);
        if (const Step step = WriteFrame(job); step != Step::Written)
            return step;
        ++render.thumbnailFramesDone;
        CheckUserAbort();
        // The frame counts as written even when an abort is noticed right after it, so nextFrame
        // less firstFrame is the number of frames written.
        counter.End(job.nextFrame++);
    }
    return userAbort ? Step::Interrupted : Step::Written;
} catch (const std::bad_alloc&) {
    // The locals are gone by now, so the wait cursor and the hint are cleared before the message
    // appears.
    ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
    return Step::CannotWrite;
}

void PreviewEmptyFrame(const RenderRequest& request) {
    const OwnAbort ownAbort;
    FillBackground(render.composedFrame.data(), request.width, request.height);
    PreviewComposedFrame(PixelFormat(request.width, request.height));
}

} // namespace

RenderRequest ActiveRenderRequest(int32_t start, int32_t end) {
    const OutputSet& set = ActiveSet();
    return {set.width,    set.height, set.bitDepth, CompressorAtRate(set), start, end,
            set.fileType, VideoItems, SoundItems,   output.settingsIndex};
}

RenderResult MakeFinalFile(const RenderRequest& request, std::string& fileName) {
    const auto clearAbort = [&] {
        if (!request.callerOwnsAbort)
            userAbort = false;
    };
    clearAbort();
    // Clearing at both ends keeps an old stop from ending this render, and this one from reaching
    // the next.
    const OnExit clearAbortAtEnd(clearAbort);
    const OnExit showMarkerFrame([] { RefreshPreview(); }); // in place of the render's own frames
    RenderJob job{request};
    if (!IsAcceptable(job, fileName) || (job.set.hasVideo && !PrepareVideoFormat(job)))
        return RenderResult::Failed;
    if (request.callerOwnsAbort && userAbort) { // the palette, if any, saw part of the frames
        if (job.set.hasVideo)
            PreviewEmptyFrame(request);
        return RenderResult::Failed;
    }

    const Step last = OpenOutput(job, fileName) ? WriteFrames(job) : Step::CannotWrite;
    // Closed before any message, and with its answer kept, because finishing the file can fail
    // even after the frames were written well.
    const bool closed = job.file.Close();
    if (last == Step::CannotRead) {
        ShowMessage(app.mainWindow, MessageCode::CannotRead, std::string(render.unreadableFile));
        return RenderResult::Failed;
    }
    // A file without a frame cannot be finished, but then the user has given it up anyway.
    const bool empty = job.nextFrame == job.firstFrame;
    if (last == Step::CannotWrite || (!closed && !empty)) {
        ShowMessage(app.mainWindow, MessageCode::CannotWrite, fileName);
        return RenderResult::Failed;
    }
    if (job.set.hasVideo)
        PreviewEmptyFrame(request);
    // With a first frame of 100, a stop during that frame leaves nextFrame at 100 and the answer
    // is Failed; one frame later it is 101 and the answer is Stopped.
    if (empty)
        return RenderResult::Failed;
    return last == Step::Written ? RenderResult::Done : RenderResult::Stopped;
}
