/*
 * Splits a first file name into prefix, number and suffix, from which the later names are built
 * and probed on disk.
 */
#include "common/numbering.h"

#include "common/files.h"
#include "common/text.h"

#include <algorithm>

namespace {

constexpr size_t maxDigits = 9; // of a longer run, such as a date and time, only these count up
constexpr int32_t maxUnpaddedIndex = 999999;

size_t StemLength(const std::string& path) {
    // A dot counts as the start of the suffix only when no separator or exclamation mark follows
    // it.
    const size_t last = path.find_last_of(".\\/:!");
    return last != path.npos && path[last] == '.' ? last : path.size();
}

} // namespace

Numbering NumberingOf(const std::string& firstPath) {
    const std::string stem = firstPath.substr(0, StemLength(firstPath));
    const size_t run = stem.size() - (stem.find_last_not_of("0123456789") + 1);
    // For a stem ending in 20240131120500 the run is 14 digits: 20240 stays in the prefix and
    // 131120500 counts up, which std::stoi can hold.
    const size_t digits = std::min(run, maxDigits);
    Numbering numbering{stem.substr(0, stem.size() - digits), firstPath.substr(stem.size()),
                        int(digits)};
    if (digits == 0)
        return numbering;

    const std::string number = stem.substr(stem.size() - digits);
    const bool padded = digits > 1 && number[0] == '0';
    numbering.firstNumber = std::stoi(number);
    // With 0007 the index may reach 9999, with 7 it may reach 999999. Without digits it stays 0,
    // so CountFrames stops after one file.
    numbering.maxIndex = padded ? std::stoi(std::string(digits, '9')) : maxUnpaddedIndex;
    return numbering;
}

std::string FramePath(const Numbering& numbering, int32_t frame) {
    const uint32_t number = uint32_t(numbering.firstNumber) + frame;
    // The width is a minimum: 0007 and frame 3 give 0010, while 9 and frame 1 give 10.
    return numbering.prefix + (numbering.digits ? Format("%0*u", numbering.digits, number) : "") +
           numbering.suffix;
}

int32_t CountFrames(const Numbering& numbering) {
    int32_t count = 0;
    while (count <= numbering.maxIndex && FileExists(FramePath(numbering, count)))
        ++count;
    return count;
}
