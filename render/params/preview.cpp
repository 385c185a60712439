/*
 * Fetches the item's source frames, runs the plug-in on them with a block built from the rows, and
 * lays the result over the chosen background. The images in previewImages are shared by all steps:
 * SetPreviewSize makes them, FetchSourceFrames fills the sources and the composition beneath, and
 * RenderPreview reads those and replaces the result. So a new size or a new current frame calls
 * for fetching before rendering. Changes elsewhere in the dialog come in through
 * PreviewIfAutomatic, which does nothing while the user previews by hand.
 */
#include "render/params/preview.h"

#include "core/time.h"
#include "mavek/callback.h"
#include "model/lists.h"
#include "render/composer.h"
#include "render/effect_host.h"
#include "render/media_frames.h"
#include "render/params/buttons.h"
#include "render/params/dialog_state.h"
#include "render/progress.h"

namespace {

constexpr uint8_t blackLevel = 0;
constexpr uint8_t whiteLevel = 255;

constexpr std::pair<int, PreviewBackground> backgroundButtons[] = {
    {IDC_PARAMS_OVER_PLAIN, PreviewBackground::Plain},
    {IDC_PARAMS_OVER_WHITE, PreviewBackground::White},
    {IDC_PARAMS_OVER_BLACK, PreviewBackground::Black},
    {IDC_PARAMS_OVER_COMPOSITION, PreviewBackground::Composition},
};

// Esc stops the picture in hand and no other, and what the user types meanwhile is kept.
struct PictureJob {
    OwnAbort abort;
    Override<bool> typing{keepTypedKeys, true};
    WaitCursor cursor;
};

VideoFormat PreviewFormat() {
    return PixelFormat(previewImages.size.cx, previewImages.size.cy);
}

// Time in the composition, in milliseconds: an item that starts at 1000, with a current frame 400
// ms into it, gives 1400.
int32_t CurrentTime() {
    return Truncate(double(paramsDialog.item->start) + FramesToMs(paramsDialog.currentFrame));
}

void Blank(WorkImage& image) {
    FillBackground(image.data(), previewImages.size.cx, previewImages.size.cy);
}

void FetchSource(int32_t which, WorkImage& image) {
    VEffGetFrameProc(paramsDialog.currentFrame, which, image.data(), previewImages.size.cx,
                     previewImages.size.cy, 0);
}

// The composition is rendered only while it is the chosen background, so beneath may be out of
// date under another choice. ChoosePreviewBackground therefore calls this again.
void FetchBeneathIfChosen() {
    if (previewImages.background != PreviewBackground::Composition)
        return;
    VideoFormat format = PreviewFormat();
    Blank(previewImages.beneath);
    RenderBeneathItem(CurrentTime(), *paramsDialog.item, previewImages.beneath.data(), format,
                      VideoItems);
}

// Answers whether the result has transparency of its own.
bool RenderWithBlock(GlobalBlock block) {
    Item& item = *paramsDialog.item;
    // The plug-in may write into its sources, and may leave another block in place of ours.
    WorkImage a = previewImages.sourceA, b = previewImages.sourceB;
    // The item holds the block only during the rendering. On leaving, freeBlock runs first, being
    // declared later, and takes back whatever block the item then holds; after that lent puts the
    // item's own params back. In the other order, block would take over the item's own params and
    // free them.
    const Override lent(item.params, block.release());
    const OnExit freeBlock([&] { block.reset(item.params); });

    VideoFormat format = PreviewFormat();
    bool hasAlpha = false;
    Blank(previewImages.result);
    const StatusProgress progress(item.name);
    RenderPluginFrame(item, previewImages.result.data(), {a.data(), FrameBytes(format)},
                      {b.data(), FrameBytes(format)}, CurrentTime(), hasAlpha, format);
    return hasAlpha;
}

void LayResultOverComposition(bool hasAlpha) {
    Item& item = *paramsDialog.item;
    // The item's own setting gives way to what this rendering reported, and returns on leaving.
    const Override alpha(item.useAlpha, hasAlpha);
    // A copy, because the overlay is drawn into it and beneath must stay clean for the next
    // preview, which may come without a new fetch.
    WorkImage whole = previewImages.beneath;
    OverlayFrame(item, whole.data(), previewImages.result.data(), CurrentTime(), hasAlpha,
                 PreviewFormat());
    previewImages.result = std::move(whole);
}

void LayResultOverLevel(uint8_t level) {
    OverlayOnLevel(previewImages.result.data(), previewImages.size.cy, previewImages.size.cx,
                   level);
}

} // namespace

void SetPreviewSize(SIZE size) {
    const size_t count = size_t(size.cx) * size.cy;
    // These three images are needed, so running out of memory here throws, and does so before
    // previewImages is touched: the old pictures stay usable.
    PreviewImages images{size, WorkImage(count), WorkImage(count), WorkImage(count)};
    // The assignment below resets the background to plain, so the user's choice is put aside and
    // set again at the end, when it is known whether beneath has room.
    const PreviewBackground background = previewImages.background;
    previewImages = std::move(images);
    try {
        previewImages.beneath.resize(count);
    } catch (const std::bad_alloc&) { // the dialog can do without
    }
    SetPreviewBackground(background);
}

void FetchSourceFrames() {
    const PictureJob job;
    FetchSource(0, previewImages.sourceA);
    // With any other number of inputs, sourceB keeps what it held.
    if (paramsDialog.item->inputs == 2)
        FetchSource(1, previewImages.sourceB);
    FetchBeneathIfChosen();
    Blank(previewImages.result);
    RepaintControl(IDC_PARAMS_SOURCE_1);
    RepaintControl(IDC_PARAMS_SOURCE_2);
}

void RenderPreview() {
    // Without room for the rows' block, after the message, the plug-in shows what it makes of none.
    GlobalBlock block = BuildParamBlock(0);
    // Begins only after the block is built, so that a message about memory does not appear under
    // the wait cursor.
    const PictureJob job;
    const bool hasAlpha = RenderWithBlock(std::move(block));
    // Plain shows the plug-in's pixels as they are. The two levels blend by each pixel's alpha,
    // and only the composition needs hasAlpha.
    switch (previewImages.background) {
    case PreviewBackground::Plain: break;
    case PreviewBackground::Composition: LayResultOverComposition(hasAlpha); break;
    case PreviewBackground::White: LayResultOverLevel(whiteLevel); break;
    case PreviewBackground::Black: LayResultOverLevel(blackLevel); break;
    }
    // At once, since a drag's mouse moves would keep a later painting waiting.
    RedrawWindow(ParamsControl(IDC_PARAMS_RESULT), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW);
}

void PreviewIfAutomatic() {
    if (paramsDialog.automaticPreview)
        RenderPreview();
}

void PreviewOrRepaint() {
    RepaintControl(IDC_PARAMS_RESULT);
    PreviewIfAutomatic();
}

void SetAutomaticPreview(bool automatic) {
    paramsDialog.automaticPreview = automatic;
    // The button for previewing by hand is of use only while the automatic preview is off.
    EnableButton(IDC_PARAMS_PREVIEW, !automatic);
}

void ToggleAutomaticPreview() {
    SetAutomaticPreview(!paramsDialog.automaticPreview);
    PreviewIfAutomatic();
}

// The button of the background in force is disabled, which marks the choice. An empty beneath
// rules out the composition, as SetPreviewSize leaves it so when memory is short.
void SetPreviewBackground(PreviewBackground background) {
    if (background == PreviewBackground::Composition && previewImages.beneath.empty())
        background = PreviewBackground::Plain;
    previewImages.background = background;
    for (const auto& [id, choice] : backgroundButtons)
        EnableButton(id, choice != background);
}

void ChoosePreviewBackground(PreviewBackground background) {
    SetPreviewBackground(background);
    // A difference means that SetPreviewBackground fell back to plain.
    if (previewImages.background != background) {
        ShowMessage(paramsDialog.window, MessageCode::OutOfMemory);
    } else {
        // The job ends with this block, before the preview starts one of its own; Esc during the
        // fetch thus leaves the preview alone.
        const PictureJob job;
        FetchBeneathIfChosen();
    }
    PreviewIfAutomatic();
}

void OverlayOnLevel(uint32_t* pixels, int32_t rows, int32_t columns, uint8_t level) {
    // Alpha is at most 255, so both weights stay positive or zero and add up to 256, and the
    // quotient always fits a BYTE. A channel of 200 with alpha 128 over level 255 gives (25600 +
    // 32640) / 256 = 227; with alpha 0 it gives the level itself.
    constexpr int whole = 256;
    ForEachRow("Overlay: Color Difference Keying", rows, [=](size_t y) {
        for (uint32_t& pixel : std::span(pixels + y * columns, columns)) {
            RGBQUAD color = std::bit_cast<RGBQUAD>(pixel);
            const int alpha = color.rgbReserved;
            for (BYTE* channel : {&color.rgbBlue, &color.rgbGreen, &color.rgbRed})
                *channel = BYTE((*channel * alpha + level * (whole - alpha)) / whole);
            pixel = std::bit_cast<uint32_t>(color);
        }
    });
}
