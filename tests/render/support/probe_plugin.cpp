// An effect plug-in that passes every message on to the test program, which can so play any part.
#include "mavek/effect.h"

MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    const auto entry =
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA(nullptr), "Probe"));
    return reinterpret_cast<decltype(&ENTRYPOINT)>(entry)(number, message, record);
}
