#include "render/upcalls.h"
#include "tests/render/support/composition.h"

Upcalls upcalls;

void DrawPositionMarker(HDC, int32_t time) {
    if (upcalls.onMarker)
        upcalls.onMarker(time);
}

void PreviewItemFrame(Item&, int32_t) {
    upcalls.previewedDepths.push_back(0);
}

void DisplayPreviewFrame(HWND, HDC, void*, const VideoFormat& format) {
    upcalls.previewedDepths.push_back(format.header.biBitCount);
}

void DiscardWaveBitmap(Item&) {}
