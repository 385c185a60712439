// Files entering and leaving the library. The caller refills the cells, unless that is said.
#pragma once

#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Makes a library item for a media file, or one for each effect of a plug-in file. False, after a
// message, when the file cannot be had.
bool AddFileToLibrary(const std::string& fileType, const std::string& path,
                      const std::string& notes);

// Tells, once for each media entry of the library, what the plug-ins left out of its files as they
// opened them. For the main window, after files have joined the library or a project has opened.
void ShowMediaNotices();

// The box for a name without an extension, with OK and Cancel. True to go on with the next file.
bool AskToSkipUnknownType(HWND owner);

// Adds each file as the type that its extension names, and refills the cells.
void AddFilesToLibrary(HWND owner, const std::vector<std::string>& paths);

// The same for files dropped from the desktop. Finishes the drop.
void DropFilesOnLibrary(HWND window, HDROP drop);

// Asks about each selected library item, and removes its entry with all that uses it.
void RemoveLibraryItems(bool deleteFiles);
