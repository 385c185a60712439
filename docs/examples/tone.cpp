// tone.vfx: two effects of one source. Brightness keeps one row of the editor's standard dialog;
// Invert has no parameters.
#include "mavek/callback.h"
#include "mavek/effect.h"
#include "mavek/param_block.h"

#include <algorithm>
#include <optional>

namespace {

// The row of Brightness: a whole number from -255 to 255, 0 all along until the user draws a graph.
const int32_t minima[] = {-255}, maxima[] = {255}, startValues[] = {0}, endValues[] = {0};
const char* const rowNames[] = {"Brightness:"};
const uint32_t descriptors[] = {0};

int32_t BrightnessAt(const EffectCallRecord& call) {
    const std::optional<ParamBlock> block = ReadParamBlock(call.params);
    if (!block || block->graphs.empty() || block->graphs[0].empty())
        return startValues[0]; // not set up yet
    const double time = ParamTimeOfFrame(call.frame, call.itemLength);
    const double value = ParamValueAt(block->graphs[0], false, time);
    return int32_t(std::clamp<double>(value, minima[0], maxima[0]));
}

uint32_t Brighter(uint32_t pixel, int32_t add) {
    uint32_t result = pixel & 0xFF000000; // the alpha stays
    for (int shift : {0, 8, 16})
        result |= uint32_t(std::clamp(int(pixel >> shift & 0xFF) + add, 0, 255)) << shift;
    return result;
}

void Render(int32_t number, EffectCallRecord& call) {
    const int32_t add = number == 1 ? BrightnessAt(call) : 0;
    const size_t count = size_t(call.width) * call.height;
    for (size_t i = 0; i < count; ++i)
        call.destination[i] =
            number == 1 ? Brighter(call.sourceA[i], add) : call.sourceA[i] ^ 0x00FFFFFF;
    // The result is as transparent as the source, no more: without this, every pixel would be
    // mixed with what lies beneath it at alpha 255 of 256, and come out a level too dark.
    call.flags |= VEFF_RENDER_OPAQUE;
}

bool SetUp(int32_t number, EffectCallRecord& call) {
    if (number != 1)
        return false;
    // On OK the dialog frees the old block and leaves a new one in call.params.
    return SetParamsDialog(1, minima, maxima, startValues, endValues, rowNames, descriptors,
                           "Adds to each of red, green and blue.", "Brightness",
                           &call.params) == IDOK;
}

constexpr int keep = 1; // any answer but 0 leaves the item's params and paramsAux as they were

} // namespace

// No exception may leave the plug-in: it would end the editor.
MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) try {
    static const char* const names[] = {"Brightness", "Invert"};
    if (message == VEFF_COUNT)
        return 2;
    if (number < 1 || number > 2)
        return keep;
    switch (message) {
    case VEFF_INFO: {
        auto& info = *static_cast<EffectInfoRecord*>(record);
        info.inputs = 1;
        info.name = names[number - 1];
        return 0;
    }
    case VEFF_SETUP: return SetUp(number, *static_cast<EffectCallRecord*>(record)) ? 0 : keep;
    case VEFF_RENDER: Render(number, *static_cast<EffectCallRecord*>(record)); return 0;
    default: return keep; // VEFF_OPEN, VEFF_FORMATQUERY, VEFF_CLOSE: nothing to do
    }
} catch (...) {
    return keep;
}
