// Files for a test, and waiting for things to happen.
#pragma once

#include "common/files.h"

#include <chrono>
#include <functional>

// A new folder with an awkward name, removed with all that it holds.
class ScratchFolder : Pinned {
public:
    ScratchFolder();
    ~ScratchFolder();

    // Ends with a backslash.
    const std::string& Path() const { return path; }
    std::string operator/(const std::string& name) const { return path + name; }

private:
    std::string root;
    std::string path;
};

// Both fail the test when they cannot.
Bytes Contents(const std::string& path);
void Store(const std::string& path, std::span<const uint8_t> contents);

// Looks every few milliseconds. The limit only keeps a failing test from hanging.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::seconds limit = std::chrono::seconds(60));
