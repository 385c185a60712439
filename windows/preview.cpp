/*
 * Shows single frames in the Preview window or, without one, through the output plug-in alone. An
 * edit reaches FollowEdit, which posts a message; ShowEditedComposition answers it and has
 * PreviewAtTime draw the frame under the play marker. A media item that stands alone goes on to
 * PreviewItemFrame, which draws straight from the file where it can. Other frames are composed in
 * the shared buffer render.composedFrame and handed to DisplayPreviewFrame, which may convert them
 * in place.
 */
#include "windows/preview.h"

#include "common/bitmaps.h"
#include "common/geometry.h"
#include "core/app_state.h"
#include "core/playback.h"
#include "core/time.h"
#include "core/upcalls.h"
#include "core/view.h"
#include "core/user_abort.h"
#include "model/item_times.h"
#include "model/lists.h"
#include "render/buffers.h"
#include "render/composer.h"
#include "render/media_frames.h"
#include "render/render_cache.h"
#include "windows/floater.h"
#include "windows/popups.h"

namespace {

// Previews have no palette, so the 8-bit depths give way to this one.
int DepthWithoutPalette(int substitute) {
    // A depth of 16 is kept, while 8 becomes 32 in PreviewFormat and 24 in DisplayPreviewFrame.
    return ActiveSet().bitDepth > 8 ? ActiveSet().bitDepth : substitute;
}

VideoFormat PreviewFormat() {
    return {MakeBitmapHeader(ActiveSet().width, ActiveSet().height, DepthWithoutPalette(32))};
}

// A list that plays draws its own frames, and reading one here would stop it.
bool CanPreview() {
    return output.videoOut != VIDEO_OUT_NONE && !render.composedFrame.empty() && !IsPlayerInUse();
}

// `posted` keeps a run of edits down to one message in the queue. `markerChanged` gathers their
// hits on the marker, and is cleared only when the frame is about to be shown.
struct FollowedEdits {
    bool posted = false;
    bool markerChanged = false;
} followed;

// With the Preview window closed, a plug-in gets no window, no device context and no rectangle.
template <class Draw>
void WithPreviewDC(Draw draw) {
    if (app.previewWindow)
        draw(WindowDC(app.previewWindow), ClientRect(app.previewWindow));
    else
        draw(nullptr, RECT{});
}

// Runs `compose` over the background, and shows the frame unless the user has moved on.
template <class Compose>
void ComposeAndShow(VideoFormat format, Compose compose) {
    uint32_t* frame = render.composedFrame.data();
    // An abort left from earlier work would keep this frame from being shown.
    userAbort = false;
    FillBackground(frame, format.header.biWidth, format.header.biHeight);
    // The format goes in by reference, so the frame is displayed in the format that `compose`
    // leaves there, which need not be the one asked for.
    compose(frame, format);
    if (!userAbort) {
        WithPreviewDC(
            [&](HDC dc, RECT) { DisplayPreviewFrame(app.previewWindow, dc, frame, format); });
    }
    userAbort = false;
}

// A file's frame may bypass the composer only if nothing would change it on the way: same aspect,
// no fields, no alpha, full opacity at this time, and the output's own format and compressor.
bool CanDrawFromFile(const Item& item, int32_t sourceTime, int32_t frame) {
    const Source& source = *item.source;
    const SettingsIndex index = output.settingsIndex;
    if (!source.fileOpen[index] || !source.aspectMatches[index] || source.fieldBased ||
        item.useAlpha || GetGraphOpacityAt(item.levelGraph, sourceTime) != 1)
        return false;
    const VideoFormat format = PreviewFormat();
    return FILE_FormatSame(source.file[index].module, source.file[index].handle, frame, &format,
                           &ActiveSet().compressor);
}

void Paint(HWND window) {
    const PaintDC dc(window);
    const RECT client = ClientRect(window);
    // Frames are not repainted here; they come only from the preview functions.
    if (render.pluginCallActive)
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
}

void FitToOutputSize(HWND window) {
    const int width = 2 * (GetSystemMetrics(SM_CXDLGFRAME) + GetSystemMetrics(SM_CXFRAME));
    const int height = 2 * (GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYFRAME));
    SetWindowPos(window, nullptr, 0, 0, width + ActiveSet().width, height + ActiveSet().height,
                 SWP_NOMOVE | SWP_NOZORDER);
    InvalidateRect(window, nullptr, TRUE);
}

} // namespace

void CreatePreviewWindow(HWND owner) {
    app.previewWindow = CreatePopup("Preview", "Preview", app.previewRect, owner);
}

void DestroyPreviewWindow() {
    // WM_DESTROY is handled before DestroyWindow returns, so by then the place has been saved and
    // app.previewWindow is null.
    if (app.previewWindow)
        DestroyWindow(app.previewWindow);
}

void DisplayPreviewFrame(HWND window, HDC dc, void* bits, const VideoFormat& format) {
    if (output.videoOut == VIDEO_OUT_NONE)
        return;
    const int32_t width = format.header.biWidth;
    const int32_t height = format.header.biHeight;
    // A copy, so the caller's format stays as it was although its pixels may be converted.
    VideoFormat shown = format;
    if (IsPixelFormat(format)) {
        shown.header = MakeBitmapHeader(width, height, DepthWithoutPalette(24));
        // A failed conversion may leave the pixels in neither format, so the background replaces
        // them.
        if (!ConvertFrameDepth(bits, shown.header.biBitCount, width, height)) {
            FillBackground(static_cast<uint32_t*>(bits), width, height);
            shown = format; // what has been filled in is 32-bit again
        }
    }
    // Without a window the frame is handed over at its own size instead of being stretched to a
    // client area.
    const RECT target = window ? ClientRect(window) : RECT{0, 0, width, height};
    FILE_DisplayImage(ActiveSet().fileType.c_str(), bits, window, dc, target.left, target.top,
                      target.right, target.bottom, &shown, &ActiveSet().compressor, 1);
}

void FollowEdit(int32_t from, int32_t to) {
    const int32_t marker = FramesToMs(view.position);
    // Both ends count: with the marker at 2000 ms, an edit from 1000 to 2000 hits it, and a later
    // one from 5000 to 6000 does not take the hit back.
    followed.markerChanged |= from <= marker && marker <= to;
    // The flag is set only when there is a main window to post to; otherwise it would block later
    // messages.
    if (app.mainWindow && !std::exchange(followed.posted, true))
        PostMessageA(app.mainWindow, MAIN_SHOWEDIT, 0, 0);
}

void RefreshPreview() {
    // This span holds any marker time from 0 up, so the frame is shown whatever was edited.
    FollowEdit(0, INT32_MAX);
}

// A drag shows frames of its own, and ends with an edit that posts this again.
void ShowEditedComposition() {
    // Cleared first, so that an edit made while the frame is being drawn can post a new message.
    followed.posted = false;
    ShowItemInfo(view.currentItem);
    // During a drag or while the player is in use the hit is kept, and a later message shows the
    // frame.
    if (followed.markerChanged && !IsItemDragUnderWay() && !IsPlayerInUse()) {
        followed.markerChanged = false;
        PreviewAtTime(FramesToMs(view.position));
    }
}

void PreviewAtTime(int32_t time) {
    userAbort = false;
    if (!CanPreview())
        return;
    // Where no single item is found, a cached segment may stand in for the composition and spare
    // the rendering.
    Item* item = FindSingleItemAtTime(VideoItems, time);
    if (!item)
        item = FindCachedSegment(time);
    if (item && !IsSound(*item) && IsMedia(*item)) {
        PreviewItemFrame(*item, SourceTimeAt(*item, time));
        return;
    }
    // RenderFrame is told the output's compressed format, and may change it through the reference.
    // DisplayPreviewFrame converts the depth only if a pixel format comes back.
    VideoFormat wish = PreviewFormat();
    wish.header.biCompression = ActiveSet().compressor.fccHandler;
    ComposeAndShow(wish, [&](uint32_t* frame, VideoFormat& format) {
        RenderFrame(frame, time, format, VideoItems);
    });
}

void PreviewItemFrame(Item& item, int32_t sourceTime) {
    if (!CanPreview())
        return;
    // A still has only frame 0, whatever the time.
    const int32_t frameNumber = item.source->still ? 0 : MsToSourceUnits(item, sourceTime);
    if (CanDrawFromFile(item, sourceTime, frameNumber)) {
        const MediaFile& file = item.source->file[output.settingsIndex];
        WithPreviewDC([&](HDC dc, RECT target) {
            FILE_DrawFrame(file.module, file.handle, app.previewWindow, dc, target.left, target.top,
                           target.right, target.bottom, frameNumber);
        });
        return;
    }
    ComposeAndShow(PixelFormat(ActiveSet().width, ActiveSet().height), [&](uint32_t* frame,
                                                                           VideoFormat& format) {
        bool hasAlpha = false;
        // The renderer wants composition time: with a start of 5000, an in-point of 2000 and a
        // source time of 3000, it is 6000.
        RenderMediaItem(item, frame, item.start + (sourceTime - item.inPoint), hasAlpha, format);
    });
}

MAVEK_EXPORT LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // The next CreatePreviewWindow opens the window here, so the place is read while the
        // window still exists.
        app.previewRect = ScreenRect(window);
        app.previewWindow = nullptr;
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT: Paint(window); return 0;
    // With no minimum set, the window can be dragged smaller than the system would allow by
    // default.
    case WM_GETMINMAXINFO: reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {}; return 0;
    case WM_LBUTTONDOWN: BeginWindowMove(window); return 0;
    case WM_RBUTTONUP: FitToOutputSize(window); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
