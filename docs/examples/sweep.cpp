// sweep.tra: a transition that wipes from left to right. It reaches the editor's services at run
// time, without linking callback.dll.
#include "mavek/callback.h"
#include "mavek/effect.h"

namespace {

// callback.dll is loaded in the editor's process, since the editor itself uses it.
FARPROC Service(const char* name) {
    const HMODULE callbacks = GetModuleHandleA("callback.dll");
    const FARPROC getAddress =
        callbacks ? GetProcAddress(callbacks, "GetCallBackProcAddress") : nullptr;
    return getAddress ? reinterpret_cast<decltype(&GetCallBackProcAddress)>(
                            reinterpret_cast<void (*)()>(getAddress))(name)
                      : nullptr;
}

void Render(EffectCallRecord& call) {
    const auto testAbort =
        reinterpret_cast<decltype(&TestAbort)>(reinterpret_cast<void (*)()>(Service("TestAbort")));
    // frame runs from 0 to itemLength - 1. This share is never all of A nor all of B: the frames
    // before and after the transition show those.
    const int64_t edge = int64_t(call.width) * (call.frame + 1) / (int64_t(call.itemLength) + 1);
    for (int32_t y = 0; y < call.height; ++y) {
        if (testAbort && testAbort())
            return;
        const size_t row = size_t(y) * call.width;
        for (int32_t x = 0; x < call.width; ++x)
            call.destination[row + x] = x < edge ? call.sourceB[row + x] : call.sourceA[row + x];
    }
    call.flags |= VEFF_RENDER_OPAQUE;
}

} // namespace

MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    if (message == VEFF_COUNT)
        return 1;
    if (number != 1)
        return 1;
    switch (message) {
    case VEFF_INFO: {
        auto& info = *static_cast<EffectInfoRecord*>(record);
        info.inputs = 2; // A goes, B comes
        info.name = "Sweep";
        return 0;
    }
    case VEFF_RENDER: Render(*static_cast<EffectCallRecord*>(record)); return 0;
    default: return 1;
    }
}
