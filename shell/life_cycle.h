// Bringing the editor up and taking it down.
#pragma once

#include <windows.h>

#include <optional>

// Ends with the main window on the screen. When the program cannot run, answers with its exit code.
std::optional<int> StartUp(HINSTANCE instance, int showCommand);

// The main window's close request. Destroys that window, unless unsaved work stands in the way.
void ShutDown();

// After the message loop.
void UnloadTapedeck();
