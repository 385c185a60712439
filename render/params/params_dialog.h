// The standard parameter dialog, which a plug-in opens while its item is being set up.
#pragma once

#include <windows.h>

#include <cstdint>

void RegisterEffectDialogClasses(HINSTANCE instance);

// What SetParamsDialog of mavek/callback.h leads to.
int RunSetParamsDialog(int32_t count, const int32_t* minima, const int32_t* maxima,
                       const int32_t* startValues, const int32_t* endValues,
                       const char* const* names, const uint32_t* descriptors, const char* notice,
                       const char* title, HGLOBAL* block);

extern "C" INT_PTR CALLBACK SetParamsDlgProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam);
