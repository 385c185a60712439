// An edit of a dialog in which the user names a media file that is to be written.
#pragma once

#include <windows.h>

#include <string>

struct OutputName {
    int editId;
    std::string fileType;
    std::string folder; // for a name without a backslash
};

std::string TypedPath(HWND dialog, const OutputName& name);

// Lets the user choose the file instead. The title is for the platform's dialog; a device type's
// plug-in brings its own.
void BrowseForOutput(HWND dialog, const OutputName& name, const char* title);
