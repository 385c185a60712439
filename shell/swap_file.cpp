#include "shell/swap_file.h"

#include "common/message_box.h"
#include "common/profile.h"
#include "common/text.h"

namespace {

unsigned long Kilobytes(uint64_t bytes) {
    return static_cast<unsigned long>(bytes / 1024);
}

bool IsAffected(const HostFacts& host) {
    const bool newer = host.majorVersion > 3 || (host.majorVersion == 3 && host.minorVersion > 1);
    return !newer && host.physicalBytes <= host.virtualBytes;
}

} // namespace

HostFacts ReadHostFacts() {
    const DWORD version = GetVersion();
    MEMORYSTATUS memory{};
    GlobalMemoryStatus(&memory);
    return {LOBYTE(version), HIBYTE(LOWORD(version)), memory.dwTotalPhys, memory.dwTotalVirtual};
}

bool CheckSwapFileSize(const HostFacts& host) {
    if (!IsAffected(host))
        return true;

    const unsigned long physical = Kilobytes(host.physicalBytes);
    const unsigned long suggested = physical - physical / 10;
    const std::string question =
        Format("Change the Swap File size?\n\n"
               "The Virtual Memory swap file on this system is too large.\n"
               "Operating with a swap file that is too large will cause\n"
               "the system to be unstable.\n\n"
               "Current Settings:\nSwap File:%luK\tAvailable RAM:%luK\n\n"
               "Suggested new Swap File size:\n%luK\n\n"
               "Press YES to change the swap file size and RESTART WINDOWS.\n"
               "Press NO to change the swap file size and NOT restart windows.\n"
               "Press cancel to continue anyway.",
               Kilobytes(host.virtualBytes), physical, suggested);
    const int answer =
        ShowBox(nullptr, question, "Swap File Too Large!!", MB_YESNOCANCEL | MB_ICONWARNING);
    if (answer != IDYES && answer != IDNO)
        return true;

    // A profile's bare name stands for the file in the Windows folder.
    WriteNumber({"system.ini", "386Enh"}, "MaxPagingFileSize", suggested);
    if (answer == IDYES)
        ExitWindowsEx(EWX_LOGOFF, 0);
    return false;
}
