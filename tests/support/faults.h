// Making the platform fail, from outside the code under test.
#pragma once

#include "common/guards.h"

#include <cstdint>
#include <optional>
#include <string>

// Sends a loaded module's calls of an imported function somewhere else.
class ImportPatch : Pinned {
public:
    ImportPatch(HMODULE module, const char* function, void* replacement);
    ~ImportPatch();

private:
    void** slot;
    void* original;
};

// The module's writes to files fail once they have used up `room` more bytes. Without a room of
// its own, the module shares what is left of the last one given.
class FullDisk {
public:
    FullDisk(HMODULE module, std::optional<uint32_t> room);

private:
    ImportPatch patch;
};

// The hold file cannot be made beside the program, as in a folder that the user may not write to:
// a folder of its name stands in the way.
class NoHoldFileBesideProgram : Pinned {
public:
    NoHoldFileBesideProgram();
    ~NoHoldFileBesideProgram();

    // Where the hold file goes instead.
    std::string TemporaryHoldFile() const;
    // From now on the temporary folder is one that does not exist.
    void LoseTemporaryFolder(const std::string& missing);

    const std::string beside;

private:
    std::string temporary[2]; // TMP and TEMP as they were
};
