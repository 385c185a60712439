// The cursors, brushes, pens and fonts that every window of the editor shares.
#pragma once

#include "common/guards.h"

#include <string_view>

inline constexpr COLORREF black = RGB(0, 0, 0);
inline constexpr COLORREF white = RGB(255, 255, 255);
inline constexpr COLORREF lightGrey = RGB(192, 192, 192);
inline constexpr COLORREF midGrey = RGB(160, 160, 164);
inline constexpr COLORREF darkGrey = RGB(128, 128, 128);
inline constexpr COLORREF paleGreen = RGB(192, 220, 192);
inline constexpr COLORREF skyBlue = RGB(166, 202, 240);
inline constexpr COLORREF navy = RGB(0, 0, 128);

struct UiResources {
    HCURSOR splitCursor;
    HCURSOR chooseInputCursor;
    HCURSOR chooseOutputCursor;
    HCURSOR chooseSourceCursor;
    HCURSOR chooseSource1Cursor;
    HCURSOR chooseSource2Cursor;
    HCURSOR moveLeftCursor;
    HCURSOR moveRightCursor;
    HCURSOR mediaDragCursor;
    HCURSOR transitionDragCursor;
    HCURSOR effectDragCursor;

    HBRUSH paleGreenBrush;
    HBRUSH lightGreyBrush;
    HBRUSH midGreyBrush;
    HBRUSH darkGreyBrush;
    HBRUSH skyBlueBrush;
    HBRUSH navyBrush;

    HPEN dottedLightGreyPen;
    HPEN dottedWhitePen;
    HPEN bluePen;
    HPEN skyBluePen;
    HPEN darkGreyPen;
    HPEN midGreyPen;
    HPEN lightGreyPen;

    HFONT interfaceFont; // the settings reader makes both from the descriptions below
    HFONT notesFont;
    LOGFONTA interfaceLogFont;
    LOGFONTA notesLogFont;

    HDRAWDIB drawDib;
    WNDPROC editProc;          // of the system's Edit class
    COLORREF customColors[16]; // of every colour dialog
};

inline UiResources ui{};

// Loads the cursors, makes the brushes and pens, opens DrawDib and whitens the custom colours.
void CreateUiResources();

// Frees those, and the fonts. The brushes that window classes paint with stay.
void FreeUiResources();

inline HPEN BlackPen() {
    return static_cast<HPEN>(GetStockObject(BLACK_PEN));
}

inline HPEN WhitePen() {
    return static_cast<HPEN>(GetStockObject(WHITE_PEN));
}

// Lines through the points with this pen; the last point itself is not drawn.
void DrawLines(HDC dc, HPEN pen, std::initializer_list<POINT> points);

// A one-pixel frame just inside the rectangle.
void DrawBevel(HDC dc, const RECT& rect, HPEN topAndLeft, HPEN bottomAndRight);

// A bitmap of the program's resources, unscaled, in the top left corner.
void DrawResourcePicture(HDC dc, const char* name);

SIZE TextExtent(HWND window, HFONT font, std::string_view text);
