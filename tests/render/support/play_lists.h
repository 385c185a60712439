// Looking into the play lists that the engine builds.
#pragma once

#include "tests/render/support/composition.h"

struct ListedFrame {
    const Source* source;
    int32_t frame;
};

// Builds the composition's list, and answers with what the plug-in was given. Empty after a
// failure.
std::vector<ListedFrame> FramesOfPlayList(int32_t firstFrame, int32_t endFrame);
