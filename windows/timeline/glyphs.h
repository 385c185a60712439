// Small drawings that several windows share.
#pragma once

#include <windows.h>

// Paints the split tool's button or a button of a transition or effect window.
void DrawToolButton(const DRAWITEMSTRUCT& button);

// Moves an inverted outline from the first rectangle to the second. Either may be empty.
void InvertRectPair(HWND window, const RECT& first, const RECT& second);

// A small triangle above (x, y) in the colour of the marker, 0 to 5.
void DrawMarkerGlyph(HDC dc, int x, int y, int marker);

// A letter T or E of that height, centred on x.
void DrawTransitionGlyph(HDC dc, int x, int top, int size);
void DrawEffectGlyph(HDC dc, int x, int top, int size);
