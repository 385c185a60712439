/*
 * Stands in for the windows that the engine calls, noting previews and passing markers on to the
 * running test.
 */
#include "render/upcalls.h"
#include "tests/render/support/composition.h"

Upcalls upcalls;

namespace {

void NotePreview(int depth) {
    upcalls.previewedDepths.push_back(depth);
    // The push comes first, so the count is at least 1 and an escapeAtPreview of 0 never matches.
    if (upcalls.previewedDepths.size() == upcalls.escapeAtPreview)
        PressEscape();
}

} // namespace

void DrawPositionMarker(HDC, int32_t time) {
    if (upcalls.onMarker)
        upcalls.onMarker(time);
}

void PreviewItemFrame(Item&, int32_t) {
    NotePreview(0);
}

void DisplayPreviewFrame(HWND, HDC, void*, const VideoFormat& format) {
    NotePreview(format.header.biBitCount);
}

void DiscardWaveBitmap(Item&) {}
void PaintWaitingPictures() {}
void RefreshPreview() {}
