/*
 * Answers the editor's messages for a plug-in's table of effects, and measures how far a
 * transition has come. AnswerMessage finds the effect by its number and reads the record as the
 * type that belongs to the message. An info request also runs the effect's own render on two
 * sample sources, so a render function must work without a format in its record.
 */
#include "standins/effects/effect_support.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int keepParams = 1; // any answer but 0 leaves the item's parameters as they were

// A sample source: squares in two shades.
std::vector<uint32_t> Chequers(uint32_t light, uint32_t dark) {
    constexpr int side = 10;
    std::vector<uint32_t> pixels;
    // The sum of the two square numbers is odd on light squares: pixel (10, 0) gives 1 and is
    // light, (10, 10) gives 2 and is dark.
    for (int y = 0; y < ItemPictureBits::height; ++y)
        for (int x = 0; x < ItemPictureBits::width; ++x)
            pixels.push_back((x / side + y / side) % 2 ? light : dark);
    return pixels;
}

// The effect at its halfway point.
void MakePicture(const Effect& effect, HGLOBAL params, ItemPictureBits& picture) {
    const std::vector<uint32_t> a = Chequers(0xFF4070D0, 0xFF3058A8);
    const std::vector<uint32_t> b = Chequers(0xFFE0A030, 0xFFF0C860);
    std::vector<uint32_t> result = a;
    // The result starts as a copy of the first source, so an in-place effect finds its input
    // there. Frame 1 of length 3 makes TransitionShare 2 * 256 / 4 = 128, which is half.
    EffectCallRecord call{.params = params,
                          .sourceCount = 2,
                          .sourceA =
                              effect.infoFlags & VEFF_INFO_IN_PLACE ? result.data() : a.data(),
                          .sourceB = b.data(),
                          .destination = result.data(),
                          .height = ItemPictureBits::height,
                          .width = ItemPictureBits::width,
                          .frame = 1,
                          .itemLength = 3};
    effect.render(call);
    // Copies the low three bytes of each pixel, blue, green and red in memory, and drops the
    // alpha.
    for (size_t i = 0; i < result.size(); ++i)
        std::memcpy(&picture.bytes[3 * i], &result[i], 3);
}

// The editor copies the name and the picture before it sends anything else.
void Describe(const Effect& effect, EffectInfoRecord& info) {
    // Static, because the record still points at both after this returns. The next info request
    // overwrites them.
    static std::string name;
    static ItemPictureBits picture;
    name = effect.nameFor ? effect.nameFor(info.params) : std::string();
    MakePicture(effect, info.params, picture);
    info.inputs = effect.inputs;
    info.name = name.empty() ? effect.name : name.c_str();
    info.flags = effect.infoFlags;
    info.hasPicture = 1;
    info.picture = &picture;
}

} // namespace

int AnswerMessage(std::span<const Effect> effects, int32_t number, EffectMessage message,
                  void* record) try {
    if (message == VEFF_COUNT)
        return int(effects.size());
    // Effects are numbered from 1. The count is answered before this test, so it needs no valid
    // number.
    if (number < 1 || number > std::ssize(effects))
        return keepParams;
    const Effect& effect = effects[number - 1];
    auto* call = static_cast<EffectCallRecord*>(record);
    switch (message) {
    case VEFF_INFO: Describe(effect, *static_cast<EffectInfoRecord*>(record)); return 0;
    case VEFF_SETUP: return effect.setUp && effect.setUp(*call) ? 0 : keepParams;
    case VEFF_RENDER: effect.render(*call); return 0;
    case VEFF_CLOSE:
        if (effect.close)
            effect.close(*call);
        return 0;
    case VEFF_FORMATQUERY: {
        auto& query = *static_cast<EffectFormatQuery*>(record);
        // The bit is only ever added; a refusal leaves the answer as it came.
        if (effect.takes && query.format && effect.takes(*query.format))
            query.answer |= VEFF_FORMAT_ACCEPTED;
        return 0;
    }
    default: return 0;
    }
} catch (const std::exception&) {
    // An exception must not cross into the editor. A failed allocation in a render, for one, ends
    // here.
    return keepParams;
}

uint32_t TransitionShare(const EffectCallRecord& call) {
    // A negative length counts as 0, so there is at least one step to divide by. With length 3,
    // frames 0, 1 and 2 give 64, 128 and 192.
    const int64_t steps = int64_t(std::max(call.itemLength, 0)) + 1;
    return uint32_t(std::clamp<int64_t>(int64_t(call.frame) + 1, 0, steps) * wholeShare / steps);
}
