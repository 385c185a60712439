/*
 * Gives the folder and handle of the running module, and loads other libraries under a guard that
 * lasts just for the load.
 */
#include "common/modules.h"

#include "common/paths.h"

extern "C" IMAGE_DOS_HEADER __ImageBase; // the linker's name for the module's first byte

HMODULE ThisModule() {
    return reinterpret_cast<HMODULE>(&__ImageBase);
}

std::string ModuleFolder(HMODULE module) {
    char path[1000];
    // The returned length bounds the view, so a failed call gives 0 and an empty folder.
    return FolderOf({path, GetModuleFileNameA(module, path, sizeof path)});
}

Library LoadQuietly(const std::string& path) {
    const QuietErrors quiet;
    return Library(LoadLibraryA(path.c_str()));
}
