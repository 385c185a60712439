/*
 * Brings about failures of the platform while the code under test stays as it is. ImportPatch
 * swaps one address in a loaded module's import table and puts it back when it ends; FullDisk uses
 * it to lead WriteFile to a version that counts down the remaining room. NoHoldFileBesideProgram
 * works without a patch: it occupies the file's path with a folder, and can point the temporary
 * folder elsewhere until it ends.
 */
#include "tests/support/faults.h"

#include "common/modules.h"
#include "common/paths.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>

namespace {

template <class T>
T* At(HMODULE module, uintptr_t offset) {
    return reinterpret_cast<T*>(reinterpret_cast<uint8_t*>(module) + offset);
}

void** FindImportSlot(HMODULE module, const char* function) {
    const auto* headers = At<IMAGE_NT_HEADERS>(module, At<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    const DWORD imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
    // Each library has two parallel tables, ending at a zero entry: one still holds the names, the
    // other the addresses that the loader filled in. Both pointers advance together, so the slot
    // returned belongs to the name found. An entry without a name ends the list of libraries.
    for (auto* library = At<IMAGE_IMPORT_DESCRIPTOR>(module, imports); library->Name; ++library) {
        void** slot = At<void*>(module, library->FirstThunk);
        for (auto* name = At<uintptr_t>(module, library->OriginalFirstThunk); *name;
             ++name, ++slot) {
            // An import by ordinal has no name to compare. Otherwise the name comes after a
            // two-byte hint, which is skipped.
            if (!IMAGE_SNAP_BY_ORDINAL(*name) &&
                std::strcmp(At<char>(module, *name + sizeof(WORD)), function) == 0)
                return slot;
        }
    }
    throw std::invalid_argument(std::string("the module does not import ") + function);
}

void* Exchange(void** slot, void* value) {
    DWORD protection;
    // The table may be write-protected, so it is opened for the change and then given its former
    // protection. The last call needs somewhere to put the old value, and reuses the variable.
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    void* previous = std::exchange(*slot, value);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
    return previous;
}

std::atomic<DWORD> diskRoom;

BOOL WINAPI WriteToFullDisk(HANDLE file, const void* data, DWORD size, DWORD* put, OVERLAPPED* at) {
    // Looked up among the exports, so that a patched import of this module cannot lead back here.
    const auto write = FindExport<decltype(WriteFile)>(GetModuleHandleA("kernel32"), "WriteFile");
    // With room for 100 bytes, a first write of 60 succeeds and leaves 40; a second of 60 puts 40
    // in the file and fails.
    const DWORD fits = std::min<DWORD>(size, diskRoom);
    diskRoom -= fits;
    const BOOL written = write(file, data, fits, put, at);
    if (fits == size)
        return written;
    // Set after the real write, which may change the last error itself.
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
}

} // namespace

// The slot must be found before it is exchanged, which the order of the members ensures. If the
// function is not imported, the search throws and nothing has changed.
ImportPatch::ImportPatch(HMODULE module, const char* function, void* replacement)
    : slot(FindImportSlot(module, function)), original(Exchange(slot, replacement)) {}

ImportPatch::~ImportPatch() {
    Exchange(slot, original);
}

FullDisk::FullDisk(HMODULE module, std::optional<uint32_t> room)
    : patch(module, "WriteFile", reinterpret_cast<void*>(WriteToFullDisk)) {
    if (room)
        diskRoom = *room;
}

namespace {

constexpr const char* temporaryVariables[] = {"TMP", "TEMP"};

std::string ProgramPath() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH - 1);
    return path;
}

std::string Variable(const char* name) {
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, MAX_PATH);
    return value;
}

} // namespace

NoHoldFileBesideProgram::NoHoldFileBesideProgram() : beside(WithExtension(ProgramPath(), "tmp")) {
    // Fails if anything of that name already exists. The throw comes before any variable is
    // touched, so nothing needs restoring.
    if (!CreateDirectoryA(beside.c_str(), nullptr))
        throw std::runtime_error("cannot take the place of " + beside);
    for (int i = 0; i < 2; ++i)
        temporary[i] = Variable(temporaryVariables[i]);
}

NoHoldFileBesideProgram::~NoHoldFileBesideProgram() {
    // An empty text stands for a variable that was not set, and null removes it again.
    for (int i = 0; i < 2; ++i)
        SetEnvironmentVariableA(temporaryVariables[i],
                                temporary[i].empty() ? nullptr : temporary[i].c_str());
    RemoveDirectoryA(beside.c_str());
}

std::string NoHoldFileBesideProgram::TemporaryHoldFile() const {
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    // GetTempPath ends its result with a backslash, so the name can follow directly.
    return folder + FileNameOf(beside);
}

void NoHoldFileBesideProgram::LoseTemporaryFolder(const std::string& missing) {
    // Windows looks at TMP before TEMP, so both are changed.
    for (const char* name : temporaryVariables)
        SetEnvironmentVariableA(name, missing.c_str());
}
