// Asking for the name of the file that Make Single File writes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// The full path; a bare name is placed in the folder. Nothing when the user cancels.
std::optional<std::string> RunExportFileDialog(HWND owner, const std::string& fileType,
                                               const std::string& folder);

extern "C" INT_PTR CALLBACK ExportFileDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                              LPARAM lParam);
