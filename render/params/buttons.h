// The parameter dialog's picture buttons. Of those that offer a choice, the chosen one is disabled.
#pragma once

#include <windows.h>

void DrawPictureButton(const DRAWITEMSTRUCT& button);

// A button that is disabled hands the focus on, or the keyboard would go dead.
void EnableButton(int id, bool enabled);
