// What the example plug-ins share. A plug-in lists its effects and hands every message to
// AnswerMessage:
//
//   MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
//       return AnswerMessage(effects, number, message, record);
//   }
#pragma once

#include "mavek/callback.h"
#include "mavek/effect.h"

#include <memory>
#include <span>
#include <string>

struct Effect {
    const char* name;
    int32_t inputs;

    // Writes the destination from 32-bit sources. It also makes the Library's picture, from two
    // sample sources and with no format in the record.
    void (*render)(EffectCallRecord& call);

    uint32_t infoFlags = 0;

    // The rest are optional. setUp answers whether it has left new parameters in the record.
    bool (*setUp)(EffectCallRecord& call) = nullptr;
    void (*close)(EffectCallRecord& call) = nullptr;
    std::string (*nameFor)(HGLOBAL params) = nullptr; // in place of `name`, unless empty
    // Whether frames of this format will do in place of 32-bit pixels. render then gets them as
    // they are stored, sizeA and sizeB bytes, and the format in the record tells which it is.
    bool (*takes)(const BITMAPINFOHEADER& format) = nullptr;
};

int AnswerMessage(std::span<const Effect> effects, int32_t number, EffectMessage message,
                  void* record);

// The Library's picture is made outside any item, where the editor's services are not to be had.
inline bool IsForLibrary(const EffectCallRecord& call) {
    return !call.format;
}

// Calls doRow with each row's number and the index of its first pixel, moves the progress bar, and
// stops when the user asks.
void ForEachRow(const EffectCallRecord& call, auto doRow) {
    const bool forLibrary = IsForLibrary(call);
    for (int32_t y = 0; y < call.height && (forLibrary || !TestAbort()); ++y) {
        doRow(y, size_t(y) * call.width);
        if (!forLibrary)
            ProgressIndicate(y + 1, call.height);
    }
}

constexpr uint32_t PixelOf(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    return uint32_t(alpha) << 24 | red << 16 | green << 8 | blue;
}

// Owners of what an effect draws with: a bitmap or font, and a memory device context. Make the
// context last, so that it is deleted first and lets go of what is selected into it.
struct DeleteGdiObject {
    void operator()(void* object) const { DeleteObject(object); }
};
struct DeleteMemoryDC {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
using OwnedGdiObject = std::unique_ptr<void, DeleteGdiObject>;
using OwnedMemoryDC = std::unique_ptr<HDC__, DeleteMemoryDC>;

inline constexpr uint32_t wholeShare = 256;

// How far a transition has come, out of wholeShare. It would be 0 on the frame before its first,
// and whole on the frame after its last.
uint32_t TransitionShare(const EffectCallRecord& call);

// Each of the four channels, with that share of b.
inline uint32_t MixPixels(uint32_t a, uint32_t b, uint32_t share) {
    constexpr uint32_t everyOther = 0x00FF00FF;
    const auto mix = [=](int shift) {
        return (a >> shift & everyOther) * (wholeShare - share) + (b >> shift & everyOther) * share;
    };
    return (mix(0) >> 8 & everyOther) | (mix(8) & ~everyOther);
}
