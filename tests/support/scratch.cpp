/*
 * Gives each test a folder of its own, whole-file reading and writing that report to the test, and
 * a wait by polling.
 */
#include "tests/support/scratch.h"

#include "common/modules.h"
#include "common/text.h"

#include <gtest/gtest.h>

#include <filesystem>

ScratchFolder::ScratchFolder() {
    // Numbers the folders, so that several can live side by side in one program.
    static int made = 0;
    root = ModuleFolder(nullptr) + Format("scratch%d", ++made);
    path = root + "\\my 100% v1.2\\";
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder() {
    // A destructor must not throw, so a file that is still open merely leaves the folder behind.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

Bytes Contents(const std::string& path) {
    auto contents = ReadWholeFile(path);
    EXPECT_TRUE(contents) << "cannot read " << path;
    return contents ? std::move(*contents) : Bytes();
}

void Store(const std::string& path, std::span<const uint8_t> contents) {
    EXPECT_TRUE(WriteAt(CreateForWriting(path), 0, contents.data(), contents.size()))
        << "cannot write " << path;
}

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // The condition is looked at before the clock, so it gets at least one chance however short
    // the limit.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        Sleep(5);
    }
    return true;
}
