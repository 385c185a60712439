// The program's and the libraries' own files, and loading other libraries.
#pragma once

#include "common/guards.h"

#include <string>

// The program or library that the calling code is linked into.
HMODULE ThisModule();

// Ends with a backslash. NULL stands for the program.
std::string ModuleFolder(HMODULE module);

// Empty, with no box from the system, when it does not load.
Library LoadQuietly(const std::string& path);

// FindExport<decltype(ENTRYPOINT)>(module, "ENTRYPOINT"); NULL without a module or the export.
template <class Function>
Function* FindExport(HMODULE module, const char* name) {
    const FARPROC address = module ? GetProcAddress(module, name) : nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(address));
}
