/*
 * Gives the plug-ins their shared steps for opening an output file and reporting notices. The name
 * is settled before any existing file at that path is deleted.
 */
#include "plugins/support/plugin.h"

#include "common/files.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/text.h"

bool AcceptOutputName(char* name, const char* extension) {
    if (!name || !extension || !CheckFileNameStamp(name))
        return false;
    const std::string path = WithExtension(name, extension);
    // The caller's buffer is known to extend only this far; `>=` keeps a byte for the closing
    // zero.
    if (path.size() >= std::strlen(name) + fileNameStampRoom)
        return false;
    std::strcpy(name, path.c_str());
    return true;
}

bool MakeWayForOutput(const std::string& path, bool askOverwrite, const char* caption) {
    if (!FileExists(path))
        return true;
    if (askOverwrite &&
        ShowBox(GetActiveWindow(), "Do you want to overwrite the existing file?\n\n" + path,
                caption, MB_YESNO | MB_ICONWARNING) != IDYES)
        return false;
    return RemoveFile(path);
}

int GiveNotices(std::span<const std::string> notices, char* text, int32_t size) {
    if (notices.empty())
        return 0;
    std::string all;
    for (const std::string& notice : notices)
        all += (all.empty() ? "" : "\n\n") + notice;
    if (text && size > 0)
        CopyText({text, size_t(size)}, all);
    // Returned even without a buffer, so a caller can just ask whether there are notices.
    return 1;
}
