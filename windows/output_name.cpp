/*
 * Turns the text of a dialog's edit into a path, and lets a picked file take its place.
 * BrowseForOutput starts from TypedPath, so either picker is given the file that the edit names at
 * that moment.
 */
#include "windows/output_name.h"

#include "common/dialog_controls.h"
#include "common/paths.h"
#include "core/file_dialog.h"
#include "core/prefs.h"

#include <commdlg.h>

namespace {

std::optional<std::string> AskDiskFile(HWND dialog, const std::string& path, const char* title) {
    // Set before the question, so a cancelled dialog changes it too.
    prefs.defaultDirectory = FolderOf(path);
    FileDialog request{.owner = dialog,
                       .title = title,
                       .filter = FilterEntry("all", "*.*"),
                       .folder = prefs.defaultDirectory,
                       .fileName = path,
                       .flags = OFN_NOTESTFILECREATE};
    return AskFileToSave(request);
}

} // namespace

std::string TypedPath(HWND dialog, const OutputName& name) {
    const std::string text = ControlText(dialog, name.editId);
    return text.find('\\') != text.npos ? text : name.folder + text;
}

void BrowseForOutput(HWND dialog, const OutputName& name, const char* title) {
    const std::string path = TypedPath(dialog, name);
    if (const auto chosen = IsDiskType(name.fileType) ? AskDiskFile(dialog, path, title)
                                                      : AskDeviceFile(name.fileType, path))
        SetControlText(dialog, name.editId, *chosen);
}
