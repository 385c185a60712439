// least_red.vfx: one effect, whose only row starts at 2, as a plug-in's row may.
#include "standins/effects/dialog_rows.h"
#include "standins/effects/effect_support.h"

namespace {

// SetUp edits these rows and Render reads its value through the same table, so the two stay in
// step when a row changes.
constexpr DialogRow rows[] = {{"Red:", 2, 255, 100, 100, PARAM_RED}};

bool SetUp(EffectCallRecord& call) {
    return EditRows(call, rows, "Least Red", "Fills the frame with a red of 2 or more.");
}

void Render(EffectCallRecord& call) {
    const auto [red] = RowValues(call, rows);
    std::fill_n(call.destination, size_t(call.width) * call.height, PixelOf(uint8_t(red), 0, 0));
    // The fill covers width times height pixels and uses no input picture (.inputs is 0), so
    // nothing from below could show through.
    call.flags |= VEFF_RENDER_OPAQUE;
}

constexpr Effect effects[] = {
    {.name = "Least Red", .inputs = 0, .render = Render, .setUp = SetUp},
};

} // namespace

MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    return AnswerMessage(effects, number, message, record);
}
