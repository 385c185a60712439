// basic.vfx: five small effects, whose parameters the editor's standard dialog keeps.
#include "standins/effects/dialog_rows.h"
#include "standins/effects/effect_support.h"
#include "standins/effects/title.h"

namespace {

constexpr int32_t maxChannel = 255;

// --- Solid Color: no source

constexpr DialogRow solidRows[] = {
    {"Red:", 0, maxChannel, 192, 192, PARAM_RED},
    {"Green:", 0, maxChannel, 48, 48, PARAM_GREEN},
    {"Blue:", 0, maxChannel, 48, 48, PARAM_BLUE},
    {"Opacity (%):", 0, percent, percent, percent, PARAM_REAL},
};

// True when the user has accepted the dialog, as with the other set-up functions built on
// EditRows.
bool SetUpSolid(EffectCallRecord& call) {
    return EditRows(call, solidRows, "Solid Color", "Fills the frame with one color.");
}

void RenderSolid(EffectCallRecord& call) {
    // The names take the rows by position. Another number of rows will not compile, but two rows
    // that change places in the table must change places here as well.
    const auto [red, green, blue, opacity] = RowValues(call, solidRows);
    // The fraction is cut off: 50 % gives 127, and 99.9 % gives 254. Only a full 100 reaches 255
    // and lets the frame be flagged as opaque below.
    const auto alpha = uint8_t(opacity * maxChannel / percent);
    std::fill_n(call.destination, size_t(call.width) * call.height,
                PixelOf(uint8_t(red), uint8_t(green), uint8_t(blue), alpha));
    if (alpha == maxChannel)
        call.flags |= VEFF_RENDER_OPAQUE;
}

// --- Move and Size: one source, with transparency around it

constexpr DialogRow moveRows[] = {
    {"Right of center (%):", -percent, percent, -25, 25, PARAM_PATH_X | PARAM_REAL},
    {"Above center (%):", -percent, percent, -25, 25, PARAM_PATH_Y | PARAM_REAL},
    {"Size (%):", 1, 2 * percent, 50, 50},
};

bool SetUpMove(EffectCallRecord& call) {
    return EditRows(call, moveRows, "Move and Size", "Moves the source along the motion path.");
}

// For each pixel along one side of the frame, the source's; -1 beyond the source.
std::vector<int32_t> SourcePlaces(int32_t extent, double offset, double size) {
    std::vector<int32_t> places(extent);
    for (int32_t i = 0; i < extent; ++i) {
        // Measured from the middle of the pixel to the centre of the moved picture. Dividing by
        // the size then leads back into the source; the row's minimum of 1 keeps the divisor from
        // being 0.
        const double fromCentre = i + 0.5 - extent * (0.5 + offset / percent);
        const double place = extent * 0.5 + fromCentre * percent / size;
        // With extent 100, offset 0 and size 50, pixels 25 to 74 show places 1 to 99 and the rest
        // get -1. The test comes before the cast, which would turn -0.5 into place 0.
        places[i] = place >= 0 && place < extent ? int32_t(place) : -1;
    }
    return places;
}

void RenderMove(EffectCallRecord& call) {
    const auto [right, up, size] = RowValues(call, moveRows);
    // Column and row do not depend on each other, so two short lists, worked out once, serve the
    // whole frame. A positive `up` moves the picture towards higher row numbers.
    const std::vector<int32_t> columns = SourcePlaces(call.width, right, size);
    const std::vector<int32_t> rows = SourcePlaces(call.height, up, size);
    // A pixel beyond the source in either direction becomes 0, which is transparent. That is why
    // this effect, unlike its neighbours, does not claim an opaque result.
    ForEachRow(call, [&](int32_t y, size_t i) {
        for (const int32_t column : columns)
            call.destination[i++] =
                rows[y] < 0 || column < 0 ? 0 : call.sourceA[size_t(rows[y]) * call.width + column];
    });
}

// --- Echo: one source, at two moments

constexpr DialogRow echoRows[] = {
    {"Delay (frames):", 0, 60, 5, 5},
    {"Strength (%):", 0, percent, 50, 50, PARAM_REAL},
};

bool SetUpEcho(EffectCallRecord& call) {
    return EditRows(call, echoRows, "Echo", "Mixes an earlier frame of the source in.");
}

std::vector<uint32_t> EarlierFrame(const EffectCallRecord& call, int32_t delay) {
    const size_t count = size_t(call.width) * call.height;
    std::vector<uint32_t> pixels(call.sourceA, call.sourceA + count);
    // For the library no other frame is asked for. The current picture, shifted round by `delay`
    // pixels, serves as the earlier one, so that the mix can still be seen.
    if (IsForLibrary(call))
        std::ranges::rotate(pixels, pixels.begin() + delay);
    else
        VEffGetFrameProc(call.frame - delay, 0, pixels.data(), call.width, call.height, 0);
    return pixels;
}

void RenderEcho(EffectCallRecord& call) {
    const auto [delay, strength] = RowValues(call, echoRows);
    const std::vector<uint32_t> earlier = EarlierFrame(call, int32_t(delay));
    // Turned once into the whole-number scale that MixPixels works in: a strength of 50 gives half
    // of wholeShare.
    const auto share = uint32_t(strength * wholeShare / percent);
    ForEachRow(call, [&](int32_t, size_t first) {
        for (size_t i = first; i < first + call.width; ++i)
            call.destination[i] = MixPixels(call.sourceA[i], earlier[i], share);
    });
    call.flags |= VEFF_RENDER_OPAQUE;
}

// --- Color Key: two sources

constexpr DialogRow keyRows[] = {
    {"Red:", 0, maxChannel, 0, 0, PARAM_RED},
    {"Green:", 0, maxChannel, 64, 64, PARAM_GREEN},
    {"Blue:", 0, maxChannel, 192, 192, PARAM_BLUE},
    {"Tolerance:", 0, maxChannel, 56, 56},
};

bool SetUpKey(EffectCallRecord& call) {
    return EditRows(call, keyRows, "Color Key", "Shows source 2 where source 1 has this color.");
}

int LargestDifference(uint32_t a, uint32_t b) {
    // The bytes become int before the subtraction, so a negative difference is kept for std::abs
    // and does not wrap round. The top byte is left out, so transparency plays no part in the
    // match.
    const auto at = [=](int shift) { return std::abs(uint8_t(a >> shift) - uint8_t(b >> shift)); };
    return std::max({at(0), at(8), at(16)});
}

void RenderKey(EffectCallRecord& call) {
    const auto [red, green, blue, tolerance] = RowValues(call, keyRows);
    const uint32_t key = PixelOf(uint8_t(red), uint8_t(green), uint8_t(blue));
    // With the key at 0, 64, 192 and a tolerance of 56, a pixel of 40, 100, 150 differs by 42 at
    // most and gives way to source 2, while 0, 128, 192 differs by 64 and stays. Tolerance 0 asks
    // for the exact colour, and 255 replaces everything.
    ForEachRow(call, [&, reach = int(tolerance)](int32_t, size_t first) {
        for (size_t i = first; i < first + call.width; ++i)
            call.destination[i] = LargestDifference(call.sourceA[i], key) <= reach
                                      ? call.sourceB[i]
                                      : call.sourceA[i];
    });
    call.flags |= VEFF_RENDER_OPAQUE;
}

// Projects name an effect by its place here, so new ones go at the end.
constexpr Effect effects[] = {
    {.name = "Solid Color", .inputs = 0, .render = RenderSolid, .setUp = SetUpSolid},
    {.name = "Title",
     .inputs = 1,
     .render = RenderTitle,
     .infoFlags = VEFF_INFO_IN_PLACE,
     .setUp = SetUpTitle},
    {.name = "Move and Size", .inputs = 1, .render = RenderMove, .setUp = SetUpMove},
    {.name = "Echo", .inputs = 1, .render = RenderEcho, .setUp = SetUpEcho},
    {.name = "Color Key", .inputs = 2, .render = RenderKey, .setUp = SetUpKey},
};

} // namespace

// One export serves all the effects of the table. What belongs to a single effect stays in its
// rows, set-up and render functions.
MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    return AnswerMessage(effects, number, message, record);
}
