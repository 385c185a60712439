// The composition window, which owns every other window of the editor.
#pragma once

#include <windows.h>

#include <string>

// The program's title, followed by the file's name unless the path is empty.
void SetMainTitle(const std::string& projectPath);

extern "C" LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
