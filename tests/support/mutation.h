// Damaged copies of a sound file, to be thrown at its reader.
#pragma once

#include "common/files.h"

#include <functional>

// Calls `read` with that many damaged copies, the same ones in every run. The environment variable
// MAVEK_MUTATIONS sets another number, and MAVEK_FIRST_MUTATION the copy to begin with.
void ForEachMutation(const Bytes& original, int rounds,
                     const std::function<void(const Bytes&)>& read);

// Memory that ends at a page which cannot be touched: one byte too many is a crash.
class GuardedBuffer : Pinned {
public:
    explicit GuardedBuffer(size_t size);
    ~GuardedBuffer();
    uint8_t* Data() const { return start; }

private:
    uint8_t* pages;
    uint8_t* start;
};
