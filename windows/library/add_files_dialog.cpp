/*
 * Collects files from several folders and adds them to the library in one go. Choosing a type or
 * entering a folder refills the lists through ListFolder. The chosen list holds full paths, so it
 * is not affected by moving to another folder. The listed folder and the patterns are shared by
 * the handlers as file-level variables that Open sets anew, so two of these dialogs must not run
 * at once. The library is not touched before Accept.
 */
#include "windows/library/add_files_dialog.h"

#include "common/dialog_controls.h"
#include "common/files.h"
#include "common/message_box.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "mavek/export.h"
#include "windows/library/add_files_ids.h"
#include "windows/library/entries.h"

#include <algorithm>

namespace {

std::string folder;                // the one listed, ending with a backslash
// Indexed by the combo's selection, so it must stay in step with the combo's entries.
std::vector<std::string> patterns; // of each entry of the type list

LRESULT Send(HWND dialog, int list, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendDlgItemMessageA(dialog, list, message, wParam, lParam);
}

std::string EntryText(HWND dialog, int list, int index) {
    // LB_GETTEXTLEN answers -1 for a bad index, which becomes an empty text. The length leaves out
    // the closing NUL, which LB_GETTEXT writes into the one that std::string keeps after its
    // characters.
    std::string text(std::max<LRESULT>(Send(dialog, list, LB_GETTEXTLEN, index), 0), '\0');
    Send(dialog, list, LB_GETTEXT, index, LPARAM(text.data()));
    return text;
}

void ListFolder(HWND dialog) {
    SetControlText(dialog, IDC_ADD_FOLDER, folder);
    Send(dialog, IDC_ADD_FOLDERS, LB_RESETCONTENT);
    // DDL_EXCLUSIVE leaves ordinary files out, so the list holds just folders and drives. They
    // appear in brackets, which DlgDirSelectExA removes again in EnterFolder.
    Send(dialog, IDC_ADD_FOLDERS, LB_DIR, DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE,
         LPARAM((folder + "*.*").c_str()));
    Send(dialog, IDC_ADD_CANDIDATES, LB_RESETCONTENT);
    // Without a selected type this is negative and cannot index the patterns. The candidates have
    // already been emptied by then.
    const int type = ComboSelection(dialog, IDC_ADD_TYPES);
    if (type < 0)
        return;
    for (const std::string& name : ListFiles(folder + patterns[type]))
        Send(dialog, IDC_ADD_CANDIDATES, LB_ADDSTRING, 0, LPARAM(name.c_str()));
}

std::pair<const char*, std::string> TitleAndFilter() {
    switch (app.libraryBin) {
    case LibraryBin::Transitions: return {"Add Many Transitions", TransitionFilter()};
    case LibraryBin::Effects: return {"Add Many Effects", EffectFilter()};
    default: return {"Add Many Media Items", MediaFilter(FILE_TYPES_DISK)};
    }
}

void Open(HWND dialog) {
    const auto [title, filter] = TitleAndFilter();
    SetWindowTextA(dialog, title);
    const std::vector<std::string> texts = SplitAtNuls(filter.c_str());
    // The vector outlives the dialog, so entries of an earlier run would put it out of step with
    // the new combo.
    patterns.clear();
    // The filter is a row of pairs, a text and then its patterns. A lone text at the end is
    // ignored.
    for (size_t i = 0; i + 1 < texts.size(); i += 2) {
        AddToCombo(dialog, IDC_ADD_TYPES, texts[i]);
        // Just the first pattern is kept: "*.avi;*.mov" becomes "*.avi". Without a semicolon find
        // gives npos, and substr takes the whole text.
        patterns.push_back(texts[i + 1].substr(0, texts[i + 1].find(';')));
    }
    // A negative number, for a type that was not found, selects the first entry. The other bins
    // start at the first entry in any case.
    const int lastType = FILE_GetExtensionNum(FILE_TYPES_DISK, libraryFileType.c_str());
    SelectInCombo(dialog, IDC_ADD_TYPES,
                  app.libraryBin == LibraryBin::Media ? std::max(lastType, 0) : 0);
    folder = DiskFolder(prefs.defaultDirectory);
    // Selecting in a combo from code sends no CBN_SELCHANGE, so the lists have to be filled here.
    ListFolder(dialog);
}

// The entry is "name\", "..\" or a drive as "c:".
void EnterFolder(HWND dialog) {
    char entry[MAX_PATH + 2] = "";
    if (!DlgDirSelectExA(dialog, entry, sizeof entry, IDC_ADD_FOLDERS))
        return;
    const std::string name = entry;
    // A bare "d:" would resolve to the current folder of that drive, so it gets a backslash to
    // mean the root. "..\" in "C:\CLIPS\OLD\" resolves to "C:\CLIPS\".
    const std::string path = name.ends_with(':') ? name + '\\' : folder + name;
    char resolved[maxPathLength];
    const DWORD length = GetFullPathNameA(path.c_str(), sizeof resolved, resolved, nullptr);
    // For a buffer that is too small, GetFullPathNameA answers with the size it needs. The old
    // folder then stays listed.
    if (length == 0 || length >= sizeof resolved)
        return;
    folder = DiskFolder(resolved);
    ListFolder(dialog);
}

void AddCandidates(HWND dialog, bool all) {
    for (int i = 0; i < Send(dialog, IDC_ADD_CANDIDATES, LB_GETCOUNT); ++i) {
        // LB_GETSEL gives 0 for an unselected line and -1 for an error; both are skipped.
        if (!all && Send(dialog, IDC_ADD_CANDIDATES, LB_GETSEL, i) <= 0)
            continue;
        const std::string path = folder + EntryText(dialog, IDC_ADD_CANDIDATES, i);
        // Starting at -1 searches the whole list. The search ignores case, so a path that differs
        // just in case is found too; it is then selected and not added again.
        const LRESULT listed =
            Send(dialog, IDC_ADD_CHOSEN, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(path.c_str()));
        if (listed == LB_ERR)
            Send(dialog, IDC_ADD_CHOSEN, LB_ADDSTRING, 0, LPARAM(path.c_str()));
        else
            Send(dialog, IDC_ADD_CHOSEN, LB_SETSEL, TRUE, listed);
    }
}

void RemoveSelected(HWND dialog) {
    for (LRESULT i = Send(dialog, IDC_ADD_CHOSEN, LB_GETCOUNT) - 1; i >= 0; --i) {
        if (Send(dialog, IDC_ADD_CHOSEN, LB_GETSEL, i) > 0)
            Send(dialog, IDC_ADD_CHOSEN, LB_DELETESTRING, i);
    }
}

void Accept(HWND dialog) {
    std::vector<std::string> paths;
    // Takes every line of the list, selected or not.
    for (int i = 0; i < Send(dialog, IDC_ADD_CHOSEN, LB_GETCOUNT); ++i)
        paths.push_back(EntryText(dialog, IDC_ADD_CHOSEN, i));
    if (paths.empty()) {
        ShowWarning(dialog,
                    "There are no files in the Add to Library list.\n\nSelect a file from the "
                    "files list and push the Add button\nto put a file in the Add to Library list.",
                    "MAVEK Library");
        return;
    }
    AddFilesToLibrary(dialog, paths);
    // Remembered on success; a cancel leaves the default folder as it was.
    prefs.defaultDirectory = folder;
    EndDialog(dialog, IDOK);
}

// The combo and the folder list also report focus and other changes, so their notification code is
// checked. A single click in the folder list does not enter a folder.
void FollowCommand(HWND dialog, int id, int notification) {
    switch (id) {
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_ADD_SELECTED: AddCandidates(dialog, false); break;
    case IDC_ADD_ALL: AddCandidates(dialog, true); break;
    case IDC_ADD_REMOVE: RemoveSelected(dialog); break;
    case IDC_ADD_TYPES:
        if (notification == CBN_SELCHANGE)
            ListFolder(dialog);
        break;
    case IDC_ADD_FOLDERS:
        if (notification == LBN_DBLCLK)
            EnterFolder(dialog);
        break;
    }
}

} // namespace

bool RunAddFilesDialog(HWND owner) {
    return DialogBoxA(app.appInstance, MAKEINTRESOURCEA(IDD_ADD_FILES), owner, AddFilesDlgProc) ==
           IDOK;
}

MAVEK_EXPORT INT_PTR CALLBACK AddFilesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_COMMAND: FollowCommand(dialog, LOWORD(wParam), HIWORD(wParam)); break;
    }
    return FALSE;
}
