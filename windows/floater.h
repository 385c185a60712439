// The Item Info floater: facts about the current item, as plain text.
#pragma once

#include <windows.h>

#include <string>

struct Item;

// Opens app.floaterWindow at app.floaterRect, closing it first when it is open.
void OpenItemFloater(HWND owner);

// Keeps the window's place in app.floaterRect. Does nothing while the window is closed.
void CloseItemFloater();

// NULL empties the floater. Does nothing while it is closed.
void ShowItemInfo(const Item* item);

// Lines end with "\r\n". Empty for NULL.
std::string BuildItemInfoText(const Item* item);

extern "C" LRESULT CALLBACK ItemFloaterWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam);
