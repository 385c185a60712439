// The platform's dialogs for choosing files.
#pragma once

#include "mavek/media.h"

#include <optional>
#include <string>
#include <vector>

// The longest path that the editor takes from the user, the file-name stamp aside.
inline constexpr size_t maxPathLength = mediaNameBytes - fileNameStampRoom - 4;

struct FileDialog {
    HWND owner = nullptr;
    std::string title;            // empty for the platform's own
    std::string filter;           // pairs of description and pattern, each ended by a NUL
    int filterIndex = 1;          // from 1; comes back as the user left it
    std::string folder;           // where the dialog starts
    std::string fileName;         // offered at first
    std::string defaultExtension; // put on a typed name that has none
    DWORD flags = 0;              // OFN_ flags
};

std::string FilterEntry(const std::string& description, const std::string& pattern);

// The texts of a list that an empty one ends, such as a filter.
std::vector<std::string> SplitAtNuls(const char* list);

// The filter of the media plug-ins' types, and the extension of one of its entries (from 1).
std::string MediaFilter(FileTypeGroup group);
std::string MediaFilterExtension(FileTypeGroup group, int filterIndex);

std::string EffectFilter();
std::string TransitionFilter();

// Full paths; nothing when the user cancels.
std::optional<std::string> AskFileToOpen(FileDialog& dialog);
std::optional<std::string> AskFileToSave(FileDialog& dialog);
std::vector<std::string> AskFilesToOpen(FileDialog& dialog);

// The files of any other type lie on a device, and are picked in their plug-in's own dialog.
bool IsDiskType(const std::string& fileType);
std::optional<std::string> AskDeviceFile(const std::string& fileType, const std::string& offered);

// A device finds a file by its name without the extension, and takes N:\file for N:\ROOT\file.
bool IsSameDeviceFile(const std::string& first, const std::string& second);
