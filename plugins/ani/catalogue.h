// Naming and finding files on the card, and their companion WAVE files on the host's disk.
#pragma once

#include "mavek/card.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// N:\project\file, or N:\file for the project ROOT.
struct CardPath {
    int32_t drive = 0;
    std::string projectName;
    std::string fileName;

    bool operator==(const CardPath&) const = default;
};

bool BeginsWithCardDrive(std::string_view name);
// 0 for a name that does not begin with a card drive.
int32_t DriveOf(std::string_view name);
// Empty for a name without a backslash.
std::optional<CardPath> ParseCardPath(std::string_view name);
std::string PathText(const CardPath& path);

// --- On the current drive

std::vector<ParProjectEntry> LoadProjectList();
// Empty when there is no such project.
std::optional<std::vector<ParFileEntry>> LoadProjectFiles(const std::string& projectName);
// The first whose name agrees but for letter case and extension. A name that the card could not
// hold is not found.
std::optional<ParFileEntry> FindFile(const std::vector<ParFileEntry>& fileList,
                                     const std::string& fileName);

// Turns the sound folder in `path` into folder\DiskN\project\file.WAV, and creates the two inner
// folders. After a failure `path` is as far as it came.
bool CompanionWavePath(const CardPath& file, std::string& path);
