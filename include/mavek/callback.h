// callback.dll: the editor's services for effect and transition plug-ins. A plug-in links against
// these exports or asks GetCallBackProcAddress for them, and calls them from within ENTRYPOINT.
#pragma once

#include "mavek/export.h"

#include <windows.h>

#include <cstdint>

inline constexpr int maxDialogParams = 6;

// What a row of the standard parameter dialog stands for.
enum ParamDescriptor : uint32_t {
    PARAM_RED = 0x001, // follows that part of a picked colour
    PARAM_GREEN = 0x002,
    PARAM_BLUE = 0x004,
    PARAM_PATH_X = 0x040, // the motion path's position
    PARAM_PATH_Y = 0x080,
    PARAM_REAL = 0x200, // otherwise a whole number
    PARAM_TEXT = 0x400, // the effect also takes a text, with font, alignment and colour
};

extern "C" {

// Composes the item's source A (which = 0) or B at a frame of the item into width x height 32-bit
// pixels. Answers 1 when it has.
int VEffGetFrameProc(int32_t frame, int32_t which, uint32_t* destination, int32_t width,
                     int32_t height, int32_t reserved);

// Moves the progress bar.
int ProgressIndicate(int32_t done, int32_t total);

// Non-zero when the user has asked to stop.
int TestAbort();

// Runs the standard parameter dialog, during VEFF_SETUP. Each array has `count` entries, at most
// maxDialogParams; a row runs from its start value to its end value until the user draws a graph.
// *block is the item's parameter block or NULL. The answer is IDOK, with a new block in *block,
// or 0.
int SetParamsDialog(int32_t count, const int32_t* minima, const int32_t* maxima,
                    const int32_t* startValues, const int32_t* endValues, const char* const* names,
                    const uint32_t* descriptors, const char* notice, const char* title,
                    HGLOBAL* block);

// One of the four above by its exact name, while the editor offers them; otherwise NULL.
FARPROC GetCallBackProcAddress(const char* name);

// --- The editor's side

struct CallbackTable {
    int32_t header; // 3
    decltype(&VEffGetFrameProc) getFrame;
    decltype(&ProgressIndicate) progress;
    decltype(&TestAbort) testAbort;
    decltype(&SetParamsDialog) paramsDialog;
};
static_assert(!is32Bit || sizeof(CallbackTable) == 20);

// Copies the table.
int FillPointers(const CallbackTable* table);
int EmptyPointers();

} // extern "C"
