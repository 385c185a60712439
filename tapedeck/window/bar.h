// The bar of buttons at the top of the batch window.
#pragma once

#include <windows.h>

#include <cstdint>

void CreateBar();
void PressBarButton(int id, int notification);

// Keys typed there are its own, not the grid's.
bool IsSeekField(HWND window);

void ShowTimeOnBar(int32_t frames);
void ShowTargetOnBar(int32_t frames);
