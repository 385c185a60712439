/*
 * Lets the user pick a folder by showing the common save dialog with this module's own template,
 * then cutting the file name off the path it returns.
 */
#include "common/folder_picker.h"

#include "common/modules.h"

#include <commdlg.h>

// A save dialog that shows only folders and drives; the name in it is never used.
std::optional<std::string> AskForFolder(HWND owner, const char* title, const std::string& start) {
    // Fills the name box in advance, so that the dialog has a file name to return behind the
    // folder.
    char file[MAX_PATH] = "mavek.tmp";
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .hwndOwner = owner,
                          .hInstance = ThisModule(),
                          .lpstrFilter = "all\0*.*\0",
                          .lpstrFile = file,
                          .nMaxFile = sizeof file,
                          .lpstrInitialDir = start.c_str(),
                          .lpstrTitle = title,
                          .Flags = OFN_ENABLETEMPLATE | OFN_NOTESTFILECREATE | OFN_NOCHANGEDIR |
                                   OFN_LONGNAMES | OFN_HIDEREADONLY,
                          .lpTemplateName = MAKEINTRESOURCEA(IDD_FOLDER_PICKER)};
    if (!GetSaveFileNameA(&request))
        return std::nullopt;
    const std::string path = file;
    return path.substr(0, path.rfind('\\')) + '\\';
}
