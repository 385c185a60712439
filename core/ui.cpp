/*
 * Makes and frees the drawing resources in the shared ui record, and offers small helpers that
 * draw or measure with GDI. Tables pair the address of each handle with what it is made from, and
 * the create and free functions walk them. CreateUiResources needs app.appInstance to be set, and
 * has to run before anything uses these handles.
 */
#include "core/ui.h"

#include "core/app_state.h"

#include <algorithm>

namespace {

const std::pair<HCURSOR*, const char*> cursors[] = {
    {&ui.splitCursor, "MAVEKCURSOR"},      {&ui.chooseInputCursor, "CHOOSE_I"},
    {&ui.chooseOutputCursor, "CHOOSE_O"},  {&ui.chooseSourceCursor, "CHOOSE_S"},
    {&ui.chooseSource1Cursor, "CHOOSE_1"}, {&ui.chooseSource2Cursor, "CHOOSE_2"},
    {&ui.moveLeftCursor, "MOVELEFT"},      {&ui.moveRightCursor, "MOVERIGHT"},
    {&ui.mediaDragCursor, "MediaCur"},     {&ui.transitionDragCursor, "TransitionCur"},
    {&ui.effectDragCursor, "EffectCur"},
};

// This table serves for making only. A brush added here must also be named in FreeUiResources,
// unless a window class paints with it.
const std::pair<HBRUSH*, COLORREF> brushes[] = {
    {&ui.paleGreenBrush, paleGreen}, {&ui.lightGreyBrush, lightGrey}, {&ui.midGreyBrush, midGrey},
    {&ui.darkGreyBrush, darkGrey},   {&ui.skyBlueBrush, skyBlue},     {&ui.navyBrush, navy},
};

const struct {
    HPEN* pen;
    int style;
    COLORREF color;
} pens[] = {
    {&ui.dottedLightGreyPen, PS_DOT, lightGrey}, {&ui.dottedWhitePen, PS_DOT, white},
    {&ui.bluePen, PS_SOLID, RGB(0, 0, 191)},     {&ui.skyBluePen, PS_SOLID, skyBlue},
    {&ui.darkGreyPen, PS_SOLID, darkGrey},       {&ui.midGreyPen, PS_SOLID, midGrey},
    {&ui.lightGreyPen, PS_SOLID, lightGrey},
};

} // namespace

void CreateUiResources() {
    for (const auto& [cursor, name] : cursors)
        *cursor = LoadCursorA(app.appInstance, name);
    for (const auto& [brush, color] : brushes)
        *brush = CreateSolidBrush(color);
    // The width must stay 1, since Windows draws wider dotted pens as solid lines.
    for (const auto& [pen, style, color] : pens)
        *pen = CreatePen(style, 1, color);
    ui.drawDib = DrawDibOpen();
    std::ranges::fill(ui.customColors, white);
}

void FreeUiResources() {
    // Each handle becomes null as its object goes, so the record keeps no stale ones. A pen must
    // not be selected in a device context by now, or DeleteObject fails.
    for (const auto& entry : pens)
        DeleteObject(std::exchange(*entry.pen, nullptr));
    for (HBRUSH* brush : {&ui.navyBrush, &ui.skyBlueBrush, &ui.darkGreyBrush})
        DeleteObject(std::exchange(*brush, nullptr));
    for (const auto& entry : cursors)
        DestroyCursor(std::exchange(*entry.first, nullptr));
    DrawDibClose(std::exchange(ui.drawDib, nullptr));
    for (HFONT* font : {&ui.interfaceFont, &ui.notesFont})
        DeleteObject(std::exchange(*font, nullptr));
}

void DrawLines(HDC dc, HPEN pen, std::initializer_list<POINT> points) {
    const Selected selected(dc, pen);
    Polyline(dc, points.begin(), int(points.size()));
}

// A RECT's right and bottom lie just outside it, hence the - 1. For 0, 0, 10, 10 the second pen
// draws column 9 and row 9, and ends at x = -1 so that pixel 0 is still drawn. It comes last and
// so owns the bottom left corner, which both lines touch.
void DrawBevel(HDC dc, const RECT& rect, HPEN topAndLeft, HPEN bottomAndRight) {
    const LONG right = rect.right - 1;
    const LONG bottom = rect.bottom - 1;
    DrawLines(dc, topAndLeft, {{rect.left, bottom}, {rect.left, rect.top}, {right, rect.top}});
    DrawLines(dc, bottomAndRight, {{right, rect.top}, {right, bottom}, {rect.left - 1, bottom}});
}

void DrawResourcePicture(HDC dc, const char* name) {
    const GdiObject<HBITMAP> picture(LoadBitmapA(app.appInstance, name));
    BITMAP size{};
    // If the bitmap did not load, the size stays zero and BitBlt copies nothing.
    GetObjectA(picture.get(), sizeof size, &size);
    const MemoryDC source(CreateCompatibleDC(dc));
    // Must be declared last: locals end in reverse order, and GDI does not delete a bitmap that is
    // still selected in a device context.
    const Selected selected(source.get(), picture.get());
    BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, source.get(), 0, 0, SRCCOPY);
}

SIZE TextExtent(HWND window, HFONT font, std::string_view text) {
    const WindowDC dc(window);
    // GDI measures with the font that is selected at the time.
    const Selected selected(dc, font);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), int(text.size()), &size);
    return size;
}
