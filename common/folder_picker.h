// Letting the user choose a folder. A deliverable that calls this links comdlg32, and one of its
// resource scripts includes resources/folder_picker.rc.
#pragma once

#define IDD_FOLDER_PICKER 1536

#ifndef RC_INVOKED

#include <windows.h>

#include <optional>
#include <string>

// Ends with a backslash. Nothing when the user cancels.
std::optional<std::string> AskForFolder(HWND owner, const char* title, const std::string& start);

#endif
