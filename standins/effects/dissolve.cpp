// dissolve.tra: fades from the input to the output. The least that a plug-in can be.
#include "standins/effects/effect_support.h"

namespace {

void Dissolve(EffectCallRecord& call) {
    const uint32_t share = TransitionShare(call);
    ForEachRow(call, [=, width = size_t(call.width), &call](int32_t, size_t first) {
        for (size_t i = first; i < first + width; ++i)
            call.destination[i] = MixPixels(call.sourceA[i], call.sourceB[i], share);
    });
    call.flags |= VEFF_RENDER_OPAQUE;
}

constexpr Effect effects[] = {{.name = "Dissolve", .inputs = 2, .render = Dissolve}};

} // namespace

MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    return AnswerMessage(effects, number, message, record);
}
