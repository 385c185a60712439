// The bar of buttons at the top of the batch window.
#pragma once

#include <cstdint>

void CreateBar();
void PressBarButton(int id, int notification);

void ShowTimeOnBar(int32_t frames);
void ShowTargetOnBar(int32_t frames);
