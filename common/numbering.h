// The names of a sequence's files: shot0007.bmp, shot0008.bmp, ...
#pragma once

#include <cstdint>
#include <string>

struct Numbering {
    std::string prefix; // the path in front of the number
    std::string suffix; // the dot and the extension
    int digits = 0;     // the least that are printed; with 0 every frame has the same name
    int32_t firstNumber = 0;
    int32_t maxIndex = 0; // the highest frame that is looked for
};

Numbering NumberingOf(const std::string& firstPath);
std::string FramePath(const Numbering& numbering, int32_t frame);

// How many files follow each other without a gap, the first included.
int32_t CountFrames(const Numbering& numbering);
