// Making the platform fail, from outside the code under test.
#pragma once

#include "common/guards.h"

#include <cstdint>

// Sends a loaded module's calls of an imported function somewhere else.
class ImportPatch : Pinned {
public:
    ImportPatch(HMODULE module, const char* function, void* replacement);
    ~ImportPatch();

private:
    void** slot;
    void* original;
};

// The module's writes to files fail once they have used up `room` more bytes.
class FullDisk {
public:
    FullDisk(HMODULE module, uint32_t room);

private:
    ImportPatch patch;
};
