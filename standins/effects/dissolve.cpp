// dissolve.tra: fades from the input to the output. The least that a plug-in can be, but for taking
// plain 24-bit frames as they are stored, which spares the editor unpacking and packing them.
#include "standins/effects/effect_support.h"

#include <algorithm>

namespace {

// Each byte of such a frame is a channel, and mixes as the pixels' channels do.
bool TakesPlainRows(const BITMAPINFOHEADER& format) {
    return format.biCompression == BI_RGB && format.biBitCount == 24;
}

void DissolveBytes(EffectCallRecord& call, uint32_t share) {
    const auto* a = reinterpret_cast<const uint8_t*>(call.sourceA);
    const auto* b = reinterpret_cast<const uint8_t*>(call.sourceB);
    auto* to = reinterpret_cast<uint8_t*>(call.destination);
    const size_t rowBytes = size_t(std::min(call.sizeA, call.sizeB)) / std::max(call.height, 1);
    ForEachRow(call, [&](int32_t y, size_t) {
        for (size_t i = y * rowBytes; i < (y + 1) * rowBytes; ++i)
            to[i] = uint8_t((a[i] * (wholeShare - share) + b[i] * share) >> 8);
    });
}

void Dissolve(EffectCallRecord& call) {
    const uint32_t share = TransitionShare(call);
    call.flags |= VEFF_RENDER_OPAQUE;
    if (call.format && call.format->biBitCount != 32) {
        DissolveBytes(call, share);
        return;
    }
    ForEachRow(call, [=, width = size_t(call.width), &call](int32_t, size_t first) {
        for (size_t i = first; i < first + width; ++i)
            call.destination[i] = MixPixels(call.sourceA[i], call.sourceB[i], share);
    });
}

constexpr Effect effects[] = {
    {.name = "Dissolve", .inputs = 2, .render = Dissolve, .takes = TakesPlainRows}};

} // namespace

MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    return AnswerMessage(effects, number, message, record);
}
