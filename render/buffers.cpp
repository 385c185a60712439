/*
 * Sizes and releases the shared images of render: work images follow the output size, DIB buffers
 * the largest source size met.
 */
#include "render/buffers.h"

#include "model/source.h"
#include "model/upcalls.h"
#include "render/hold_store.h"
#include "render/progress.h"

#include <algorithm>

WorkBuffers AllocWorkBuffers(int32_t width, int32_t height) {
    // Freeing first keeps the old and new sets from being in memory together.
    FreeWorkBuffers();
    const uint64_t pixels = uint64_t(width) * height;
    if (!MakeRoom(render.composedFrame, pixels) || !MakeRoom(render.inputFrameA, pixels) ||
        !MakeRoom(render.inputFrameB, pixels) || !GrowDibBuffers(width, height))
        return WorkBuffers::MemoryShort;
    return InitHoldStore(width, height) ? WorkBuffers::Made : WorkBuffers::NoHoldFile;
}

void FreeWorkBuffers() {
    // Assigning an empty image gives its memory back, which clear() would not.
    render.composedFrame = WorkImage();
    render.inputFrameA = WorkImage();
    render.inputFrameB = WorkImage();
    render.spareImages.clear();
    ClearHoldStore();
    FreeDibBuffers();
}

bool GrowDibBuffers(int32_t width, int32_t height) {
    // Each side grows by itself: after 640x480, a request for 320x576 makes the buffers fit
    // 640x576.
    width = std::max(width, maxSourceWidth);
    height = std::max(height, maxSourceHeight);
    const uint64_t bytes = FrameBufferBytes(width, height);
    if (!MakeRoom(render.convertedFrame, bytes / sizeof(uint32_t)) ||
        !MakeRoom(render.sourceFrame, bytes))
        return false; // the maxima stay, so that a smaller size can still be tried
    maxSourceWidth = width;
    maxSourceHeight = height;
    return true;
}

void FreeDibBuffers() {
    render.convertedFrame = WorkImage();
    render.sourceFrame = Bytes();
}
