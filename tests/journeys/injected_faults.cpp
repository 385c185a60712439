// Loaded into the running editor by a journey (Editor::InjectFaults), to make the machine fail
// under it. The environment variables that the editor was started with say how:
//   MAVEK_DISK_ROOM=n       writes to files fail once the program's modules have used up n more
//                           bytes between them
//   MAVEK_STALLED_DISK=n    writes to files stop for good once they have used up n more bytes, as
//                           in a process that is about to be ended
//   MAVEK_LOCKED_FOLDER=p   nothing in the folder p (ending with a backslash) can be created or
//                           written, as in a folder of programs that the user may not change
//   MAVEK_NO_SOUND=1        there is no sound device
// Only the program's own modules are changed, and those that it loads later from its folder.

#include "common/modules.h"
#include "tests/support/faults.h"

#include <mmsystem.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <list>
#include <stdexcept>

namespace {

std::string programFolder;
std::string lockedFolder;
// Never undone, since a module that was changed may be gone by the time the editor ends.
auto& patches = *new std::list<ImportPatch>;
auto& disks = *new std::list<FullDisk>;

std::string Variable(const char* name) {
    char value[MAX_PATH] = "";
    GetEnvironmentVariableA(name, value, sizeof value);
    return value;
}

bool IsLocked(const char* path) {
    return !lockedFolder.empty() && path && std::string(path).size() > lockedFolder.size() &&
           _strnicmp(path, lockedFolder.c_str(), lockedFolder.size()) == 0;
}

HANDLE WINAPI CreateLockedFile(const char* path, DWORD access, DWORD share,
                               SECURITY_ATTRIBUTES* security, DWORD disposition, DWORD flags,
                               HANDLE from) {
    if (IsLocked(path) && (access & (GENERIC_WRITE | FILE_WRITE_DATA | FILE_APPEND_DATA) ||
                           disposition != OPEN_EXISTING)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileA(path, access, share, security, disposition, flags, from);
}

BOOL WINAPI WriteLockedProfile(const char* section, const char* key, const char* value,
                               const char* path) {
    if (IsLocked(path)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return WritePrivateProfileStringA(section, key, value, path);
}

BOOL WINAPI MoveIntoLockedFolder(const char* from, const char* to, DWORD flags) {
    if (IsLocked(from) || IsLocked(to)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return MoveFileExA(from, to, flags);
}

MMRESULT WINAPI OpenNoSoundDevice(HWAVEOUT*, UINT, const WAVEFORMATEX*, DWORD_PTR, DWORD_PTR,
                                  DWORD) {
    return MMSYSERR_NODRIVER;
}

UINT WINAPI CountNoSoundDevices() {
    return 0;
}

std::atomic<DWORD> stallRoom;

BOOL WINAPI WriteThenStall(HANDLE file, const void* data, DWORD size, DWORD* put, OVERLAPPED* at) {
    const DWORD fits = std::min<DWORD>(size, stallRoom);
    stallRoom -= fits;
    const BOOL written = WriteFile(file, data, fits, put, at);
    if (fits < size)
        Sleep(INFINITE);
    return written;
}

HMODULE WINAPI LoadAndChange(const char* path);

void Change(HMODULE module) {
    const auto patch = [&](const char* function, auto* replacement) {
        try {
            patches.emplace_back(module, function, reinterpret_cast<void*>(replacement));
        } catch (const std::invalid_argument&) { // the module does not call it
        }
    };
    patch("LoadLibraryA", LoadAndChange);
    if (const std::string room = Variable("MAVEK_DISK_ROOM"); !room.empty()) {
        try {
            // A module loaded later shares what is left.
            disks.emplace_back(module, disks.empty() ? std::optional(uint32_t(std::stoul(room)))
                                                     : std::nullopt);
        } catch (const std::invalid_argument&) {
        }
    }
    if (!Variable("MAVEK_STALLED_DISK").empty())
        patch("WriteFile", WriteThenStall);
    if (!lockedFolder.empty()) {
        patch("CreateFileA", CreateLockedFile);
        patch("WritePrivateProfileStringA", WriteLockedProfile);
        patch("MoveFileExA", MoveIntoLockedFolder);
    }
    if (!Variable("MAVEK_NO_SOUND").empty()) {
        patch("waveOutOpen", OpenNoSoundDevice);
        patch("waveOutGetNumDevs", CountNoSoundDevices);
    }
}

bool IsProgramModule(HMODULE module) {
    return module != ThisModule() && ModuleFolder(module) == programFolder;
}

HMODULE WINAPI LoadAndChange(const char* path) {
    const HMODULE module = LoadLibraryA(path);
    if (module && IsProgramModule(module))
        Change(module);
    return module;
}

void ChangeLoadedModules() {
    programFolder = ModuleFolder(nullptr);
    lockedFolder = Variable("MAVEK_LOCKED_FOLDER");
    if (const std::string room = Variable("MAVEK_STALLED_DISK"); !room.empty())
        stallRoom = std::stoul(room);
    HMODULE modules[200];
    DWORD size = 0;
    K32EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &size);
    for (DWORD i = 0; i < size / sizeof *modules; ++i) {
        if (IsProgramModule(modules[i]))
            Change(modules[i]);
    }
}

} // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH)
        ChangeLoadedModules();
    return TRUE;
}
