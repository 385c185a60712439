// What the model has asked of the layers above it, in a test that links stand-ins for them.
#pragma once

#include "model/upcalls.h"

#include <utility>
#include <vector>

// Target model_upcalls_of_render. No plug-in is loaded: one whose file is named "two..." takes two
// inputs, like every transition, and any other one. A picture is filled with the first pixel byte.
struct RenderUpcalls {
    std::vector<std::pair<int32_t, int32_t>> clearedSpans;
    int pluginItemsClosed = 0;
    bool pluginAccepts = true;
    bool userConfirms = true;
    int32_t widestBuffer = INT32_MAX; // beyond which memory is short
};
inline RenderUpcalls renderUpcalls;

// Target model_upcalls_of_windows, which also stands in for the shell and for core's upcall.
struct WindowUpcalls {
    std::vector<const Item*> moved;
    std::vector<const Item*> clipped;
    int settingsApplied = 0;
};
inline WindowUpcalls windowUpcalls;
