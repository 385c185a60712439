// How an item looks in its window.
#pragma once

#include "windows/timeline/item_window_data.h"

void PaintItemWindow(HWND window, ItemWndData& data);

// The part of the sound that the window shows, over the whole rectangle.
void DrawWaveform(HDC dc, const RECT& client, const ItemWndData& data);

// The buttons of a transition or an effect: makes those that are missing, and centres them.
void PlaceGlyphButtons(HWND window, const Item& item);
