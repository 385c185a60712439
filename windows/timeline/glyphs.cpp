/*
 * Draws tool buttons, drag outlines, marker triangles and the letters T and E with plain GDI.
 * Nothing is kept between calls: the bitmaps, pens and brushes made here live for one call, and
 * the grey ones come from ui, which must be set up first. The letters scale with the size asked
 * for, in whole pixels with fractions cut off, while the marker has a fixed size.
 */
#include "windows/timeline/glyphs.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/picture_ids.h"
#include "core/status_bar.h"
#include "core/ui.h"

#include <algorithm>

namespace {

// The pressed and the disabled picture follow the normal one.
struct ToolImage {
    UINT button;
    int normal;
};

// The id stands for the command and the picture for the state, so IDM_SPLIT_TOOL has the OFF
// picture.
constexpr ToolImage toolImages[] = {
    {IDM_SPLIT_TOOL, IDB_SPLIT_TOOL_OFF},       {IDM_SPLIT_TOOL_OFF, IDB_SPLIT_TOOL_ON},
    {IDC_CHOOSE_INPUT, IDB_CHOOSE_INPUT},       {IDC_CHOOSE_OUTPUT, IDB_CHOOSE_OUTPUT},
    {IDC_SWAP_SOURCES, IDB_SWAP_SOURCES},       {IDC_CHOOSE_SOURCE, IDB_CHOOSE_SOURCE},
    {IDC_CHOOSE_SOURCE_1, IDB_CHOOSE_SOURCE_1}, {IDC_CHOOSE_SOURCE_2, IDB_CHOOSE_SOURCE_2},
};

struct MarkerColors {
    COLORREF fill;
    COLORREF leftEdge;
};

// The position is the marker's number. Each fill is the half-bright form of its left edge.
constexpr MarkerColors markerColors[] = {
    {RGB(128, 0, 0), RGB(255, 0, 0)},     {RGB(0, 128, 0), RGB(0, 255, 0)},
    {RGB(128, 128, 0), RGB(255, 255, 0)}, {RGB(0, 0, 128), RGB(0, 0, 255)},
    {RGB(128, 0, 128), RGB(255, 0, 255)}, {RGB(0, 128, 128), RGB(0, 255, 255)},
};

constexpr double letterAspect = 1.26;

// The pen draws the outline and the brush fills it; Polygon itself joins the last point to the
// first.
void FillPolygon(HDC dc, HPEN pen, HBRUSH brush, std::initializer_list<POINT> points) {
    const Selected selectedPen(dc, pen);
    const Selected selectedBrush(dc, brush);
    Polygon(dc, points.begin(), int(points.size()));
}

void StretchBitmap(HDC dc, const RECT& target, HBITMAP bitmap) {
    BITMAP facts{};
    GetObjectA(bitmap, sizeof facts, &facts);
    const MemoryDC source(CreateCompatibleDC(dc));
    const Selected selected(source.get(), bitmap);
    StretchBlt(dc, target.left, target.top, Width(target), Height(target), source.get(), 0, 0,
               facts.bmWidth, facts.bmHeight, SRCCOPY);
}

} // namespace

void DrawToolButton(const DRAWITEMSTRUCT& button) {
    const auto image = std::ranges::find(toolImages, button.CtlID, &ToolImage::button);
    // The lookup must have succeeded before image is read below.
    if (button.CtlType != ODT_BUTTON || image == std::end(toolImages))
        return;

    // Added to the normal picture's id. A button both pressed and disabled shows as pressed.
    const int variant = button.itemState & ODS_SELECTED   ? 1
                        : button.itemState & ODS_DISABLED ? 2
                                                          : 0;
    ShowStatusHint(app.mainWindow, variant ? int(button.CtlID) : IDH_NONE);

    const GdiObject<HBITMAP> bitmap(
        LoadBitmapA(app.appInstance, MAKEINTRESOURCEA(image->normal + variant)));
    // A change of focus alone paints nothing.
    if (bitmap && button.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        StretchBitmap(button.hDC, button.rcItem, bitmap.get());
}

void InvertRectPair(HWND window, const RECT& first, const RECT& second) {
    const WindowDC dc(window);
    // Inverting twice restores the pixels: the old outline vanishes, the new one appears, and
    // where they overlap nothing changes. An empty rectangle inverts nothing, so an empty first
    // one just shows and an empty second one just hides.
    for (const RECT& rect : {first, second})
        PatBlt(dc, rect.left, rect.top, Width(rect), Height(rect), DSTINVERT);
}

void DrawMarkerGlyph(HDC dc, int x, int y, int marker) {
    const MarkerColors& colors = markerColors[marker];
    const GdiObject<HPEN> outline(CreatePen(PS_SOLID, 1, colors.fill));
    const GdiObject<HPEN> leftEdge(CreatePen(PS_SOLID, 1, colors.leftEdge));
    const GdiObject<HBRUSH> fill(CreateSolidBrush(colors.fill));
    // The fill stays inside the outline drawn below: for y at 20 it spans 12 to 17, the outline 11
    // to 18.
    FillPolygon(dc, outline.get(), fill.get(), {{x, y - 8}, {x + 3, y - 3}, {x - 3, y - 3}});

    const POINT left{x - 4, y - 2}, tip{x, y - 9}, right{x + 4, y - 2};
    DrawLines(dc, leftEdge.get(), {left, tip});
    DrawLines(dc, ui.darkGreyPen, {left, right});
    DrawLines(dc, ui.darkGreyPen, {tip, right});
}

// At size 20 the bar is 24 wide and 7 high, and the stem reaches 3 to either side of x.
void DrawTransitionGlyph(HDC dc, int x, int top, int size) {
    const int halfWidth = int(size * letterAspect) / 2;
    const int stroke = int(size * 0.391);
    const int underBar = top + stroke;
    FillPolygon(dc, ui.darkGreyPen, ui.darkGreyBrush,
                {{x - halfWidth, top},
                 {x + halfWidth, top},
                 {x + halfWidth, underBar},
                 {x + stroke / 2, underBar},
                 {x + stroke / 2, top + size},
                 {x - stroke / 2, top + size},
                 {x - stroke / 2, underBar},
                 {x - halfWidth, underBar}});
}

// At size 20 the outer strokes are 5 thick, the spine runs from x - 12 to x - 4, and the middle
// bar ends at x + 5, short of the outer ones at x + 12. Its half strokes are cut to 2, so it is 4
// high.
void DrawEffectGlyph(HDC dc, int x, int top, int size) {
    const int halfWidth = int(size * letterAspect) / 2;
    const int stroke = int(size * 0.2727);
    const int spine = x - halfWidth + int(size * 0.409);
    const int middle = top + size / 2;
    const int bottom = top + size;
    FillPolygon(dc, ui.darkGreyPen, ui.darkGreyBrush,
                {{x - halfWidth, top},
                 {x + halfWidth, top},
                 {x + halfWidth, top + stroke},
                 {spine, top + stroke},
                 {spine, middle - stroke / 2},
                 {x + stroke, middle - stroke / 2},
                 {x + stroke, middle + stroke / 2},
                 {spine, middle + stroke / 2},
                 {spine, bottom - stroke},
                 {x + halfWidth, bottom - stroke},
                 {x + halfWidth, bottom},
                 {x - halfWidth, bottom}});
}
