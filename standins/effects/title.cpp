/*
 * Draws the dialog's text over a video frame. The dialog rows give the place, letter height and
 * opacity, and the parameter block gives the font, colour and wording. GDI draws the lines in
 * white on a black bitmap, which is read back as a map of coverage. RenderTitle then mixes the ink
 * into the destination by that coverage and the opacity.
 */
#include "standins/effects/title.h"

#include "standins/effects/dialog_rows.h"
#include "standins/effects/effect_support.h"

namespace {

// RenderTitle unpacks the values by position, so the order and number of rows here must match its
// names.
constexpr DialogRow titleRows[] = {
    {"Right of center (%):", -150, 150, 0, 0, PARAM_PATH_X | PARAM_REAL},
    {"Above center (%):", -150, 150, 0, 0, PARAM_PATH_Y | PARAM_REAL},
    {"Letter height (% of the frame):", 1, percent, 20, 20, PARAM_REAL},
    {"Opacity (%):", 0, percent, percent, percent, PARAM_TEXT},
};

constexpr int fullCover = 255;

ParamText TextOf(const EffectCallRecord& call) {
    if (const std::optional<ParamBlock> block = ReadParamBlock(call.params); block && block->text)
        return *block->text;
    // Used when the parameters hold no text. The Library gets sample words to show, while an item
    // in a project stays blank.
    return {.font = {.lfWeight = FW_BOLD, .lfFaceName = "Arial"},
            .color = RGB(255, 255, 255),
            .text = IsForLibrary(call) ? "Your\nTitle" : ""};
}

// The editor's face, style and effects, upright at our own size and without coloured fringes.
HFONT MakeFont(LOGFONTA font, int height) {
    // A negative height asks GDI for the height of the characters without the internal leading.
    // Zero would mean a default size, hence at least 1.
    font.lfHeight = -std::max(height, 1);
    font.lfWidth = font.lfEscapement = font.lfOrientation = 0;
    font.lfOutPrecision = OUT_TT_PRECIS;
    font.lfQuality = ANTIALIASED_QUALITY;
    return CreateFontIndirectA(&font);
}

// The lines are aligned with each other, and as a whole centred on the point.
void DrawAround(HDC dc, const ParamText& text, POINT centre) {
    // Without DT_NOPREFIX an ampersand would underline the next letter instead of being drawn.
    const UINT style = DT_NOPREFIX | DT_NOCLIP |
                       (text.alignment & PARAMS_ALIGN_LEFT    ? DT_LEFT
                        : text.alignment & PARAMS_ALIGN_RIGHT ? DT_RIGHT
                                                              : DT_CENTER);
    RECT box{};
    // DT_CALCRECT only measures. The box starts at the origin, so its bottom is the text's height:
    // 200 by 60 around (360, 240) moves to 260..460 across and 210..270 down.
    DrawTextA(dc, text.text.c_str(), -1, &box, style | DT_CALCRECT);
    OffsetRect(&box, centre.x - (box.left + box.right) / 2, centre.y - box.bottom / 2);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(fullCover, fullCover, fullCover));
    DrawTextA(dc, text.text.c_str(), -1, &box, style);
}

// How much of each pixel the letters cover, in the frame's own order.
std::vector<uint8_t> Coverage(const ParamText& text, SIZE frame, POINT centre, int letterHeight) {
    std::vector<uint8_t> coverage(size_t(frame.cx) * frame.cy);
    // A positive height stores the bottom row first, while GDI still counts y from the top. That
    // is why RenderTitle subtracts the upward shift.
    const BITMAPINFO format{{sizeof format.bmiHeader, frame.cx, frame.cy, 1, 32}};
    void* bits = nullptr;
    const OwnedGdiObject bitmap(
        CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0));
    const OwnedGdiObject font(MakeFont(text.font, letterHeight));
    const OwnedMemoryDC dc(CreateCompatibleDC(nullptr));
    // The map is still all zeros here, so a failure leaves the frame without letters.
    if (!bitmap || !dc)
        return coverage;
    SelectObject(dc.get(), bitmap.get());
    SelectObject(dc.get(), font.get());
    DrawAround(dc.get(), text, centre);
    // GDI may hold drawing calls back, and they must be finished before the bits are read
    // directly.
    GdiFlush();
    // Smoothed white on black has equal channels, so green alone serves as coverage from 0 to 255.
    std::ranges::transform(std::span(static_cast<const RGBQUAD*>(bits), coverage.size()),
                           coverage.begin(), &RGBQUAD::rgbGreen);
    return coverage;
}

} // namespace

bool SetUpTitle(EffectCallRecord& call) {
    return EditRows(call, titleRows, "Title", "Type the text, and place it with the motion path.");
}

void RenderTitle(EffectCallRecord& call) {
    const auto [right, up, size, opacity] = RowValues(call, titleRows);
    const ParamText text = TextOf(call);
    // With a width of 720, 25 % to the right gives 720 * 0.75 = 540. Shifts beyond 50 % put the
    // centre outside the frame.
    const POINT centre{std::lround(call.width * (0.5 + right / percent)),
                       std::lround(call.height * (0.5 - up / percent))};
    const std::vector<uint8_t> coverage = Coverage(text, {call.width, call.height}, centre,
                                                   std::lround(call.height * size / percent));
    const uint32_t ink =
        PixelOf(GetRValue(text.color), GetGValue(text.color), GetBValue(text.color));
    // Opacity of 50 % becomes 128 out of 256. At full opacity and full cover the share is 255 *
    // 256 / 255 = 256, and the ink replaces the pixel entirely.
    const auto strength = uint32_t(opacity * wholeShare / percent);
    // The editor has put the source in the destination, so only the letters are drawn.
    ForEachRow(call, [&](int32_t, size_t first) {
        for (size_t i = first; i < first + call.width; ++i)
            if (coverage[i])
                call.destination[i] =
                    MixPixels(call.destination[i], ink, coverage[i] * strength / fullCover);
    });
    call.flags |= VEFF_RENDER_OPAQUE;
}
