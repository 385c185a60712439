// The parameter dialog's three picture panes. The eyedropper works in those of the sources, and
// the motion path is dragged in that of the result.
#pragma once

#include <windows.h>

inline constexpr char paneClass[] = "BlankImageWindow";

extern "C" LRESULT CALLBACK BlankImageWndProc(HWND pane, UINT message, WPARAM wParam,
                                              LPARAM lParam);
