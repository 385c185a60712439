/*
 * Stands in for the rendering layer in tests of the model: calls are noted in renderUpcalls or
 * answered from its fields, and no real buffer or plug-in is involved.
 */
#include "model/source.h"
#include "tests/model/support/upcalls.h"

#include <algorithm>

void ClearRenderCache(int32_t from, int32_t to) {
    renderUpcalls.clearedSpans.emplace_back(from, to);
}

bool GrowDibBuffers(int32_t width, int32_t height) {
    maxSourceWidth = std::max(maxSourceWidth, width);
    maxSourceHeight = std::max(maxSourceHeight, height);
    // The maxima stay raised even when the answer is false; undoing that is left to the caller.
    return maxSourceWidth <= renderUpcalls.widestBuffer;
}

void FreeDibBuffers() {}

void FitIntoPicture(ItemPictureBits& picture, const VideoFormat&, const uint8_t* pixels) {
    std::ranges::fill(picture.bytes, pixels[0]);
}

bool BuildWaveform(Item&) {
    return true;
}

bool OpenPluginItem(Item& item) {
    const Source& source = *item.source;
    const bool takesTwo = source.kind == SourceKind::Transition ||
                          FileNameOf(source.path[FINAL_SETTINGS]).starts_with("two");
    item.inputs = takesTwo ? 2 : 1;
    return renderUpcalls.pluginAccepts;
}

void ClosePluginItem(Item& item) {
    ++renderUpcalls.pluginItemsClosed;
    // item.params is null afterwards, so a second close cannot hand over the same block.
    const GlobalBlock params(std::exchange(item.params, nullptr));
}

bool ConfigureEffect(Item&, int32_t) {
    return renderUpcalls.userConfirms;
}

bool ConfigureTransition(Item&) {
    return renderUpcalls.userConfirms;
}
