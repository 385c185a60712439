// Choosing a project or a file on the card, which the system's file dialogs cannot reach.

#include "card.h"
#include "catalogue.h"
#include "dialog_ids.h"

#include "common/dialog_controls.h"
#include "common/message_box.h"
#include "common/modules.h"
#include "common/text.h"
#include "mavek/media_plugin.h"

namespace {

enum class PickerMode { Project, File };

// Lives on the stack of ProjectFilePicker while the modal dialog runs. The path is the starting
// point on the way in and the user's choice on the way out; in between it remembers the drive and
// project last listed.
struct Picker {
    PickerMode mode;
    CardPath path;
    // The drive number behind each row of the drive combo. Absent drives get no row, so row and
    // drive number can differ: with drives 0 and 2 present, row 1 stands for drive 2.
    std::vector<int32_t> listedDrives;
};

// Works only once WM_INITDIALOG has stored the record.
Picker& PickerOf(HWND dialog) {
    return *DialogRecord<Picker>(dialog);
}

// Gives an empty string when no row is selected, since the buffer starts zeroed. LB_GETTEXT is
// told no buffer size, so a row must not hold more than cardNameBytes characters.
std::string SelectedText(HWND dialog, int id) {
    char text[cardNameBytes + 1]{};
    const LRESULT index = SendDlgItemMessageA(dialog, id, LB_GETCURSEL, 0, 0);
    if (index != LB_ERR)
        SendDlgItemMessageA(dialog, id, LB_GETTEXT, index, LPARAM(text));
    return text;
}

// With no row selected, the drive already in the record stands in.
int32_t SelectedDrive(HWND dialog) {
    const Picker& picker = PickerOf(dialog);
    const int index = ComboSelection(dialog, IDC_DRIVES);
    return index == CB_ERR ? picker.path.drive : picker.listedDrives[index];
}

// The file name comes from the edit control and not from the list, so a typed name counts as much
// as a clicked one.
CardPath SelectedPath(HWND dialog) {
    return {SelectedDrive(dialog), SelectedText(dialog, IDC_FOLDERS),
            ControlText(dialog, IDC_FILE_NAME)};
}

// Selecting a combo row from code raises no CBN_SELCHANGE, so this supplies one. Being posted, it
// reaches RunCommand, and from there ListProjects, only after the current handler has returned.
void PostDriveChange(HWND dialog) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_DRIVES, CBN_SELCHANGE),
                 LPARAM(GetDlgItem(dialog, IDC_DRIVES)));
}

void ListDrives(HWND dialog) {
    Picker& picker = PickerOf(dialog);
    int selection = 0;
    for (int32_t drive = 0; drive < cardDriveCount; ++drive) {
        ParDriveInfo info{};
        // A failed query ends the search, while a drive that is merely absent is skipped.
        if (!DdrGetDriveInfo(&info, drive))
            break;
        if (!info.present)
            continue;
        // The size before the push is the row this drive is about to get. With drives 0 and 2
        // present and 2 wanted, the size is 1 by then, so row 1 is selected. A wanted drive that
        // isn't listed leaves row 0.
        if (drive == picker.path.drive)
            selection = int(picker.listedDrives.size());
        picker.listedDrives.push_back(drive);
        AddToCombo(dialog, IDC_DRIVES, Format("%i: %s", drive, FieldText(info.name).c_str()));
    }
    SelectInCombo(dialog, IDC_DRIVES, selection);
    SetControlText(dialog, IDC_FILE_NAME, picker.path.fileName);
    PostDriveChange(dialog);
}

// Remembers the selected project in the record, then refills everything that depends on it. A
// project whose files can't be loaded leaves the list empty.
void ListFiles(HWND dialog) {
    CardPath& path = PickerOf(dialog).path;
    path.projectName = SelectedText(dialog, IDC_FOLDERS);
    SendDlgItemMessageA(dialog, IDC_FILES, LB_RESETCONTENT, 0, 0);
    if (const auto fileList = LoadProjectFiles(path.projectName)) {
        // Rows go in at index 0, so entries A, B, C appear as C, B, A.
        for (const ParFileEntry& file : *fileList)
            SendDlgItemMessageA(dialog, IDC_FILES, LB_INSERTSTRING, 0,
                                LPARAM(FieldText(file.name).c_str()));
    }
    // The old name belonged to the project shown before.
    SetControlText(dialog, IDC_FILE_NAME, "");
    SetControlText(dialog, IDC_FOLDER_TEXT, PathText({path.drive, path.projectName}));
}

void ListProjects(HWND dialog) {
    CardPath& path = PickerOf(dialog).path;
    if (AccessDrive(SelectedDrive(dialog)))
        path.drive = SelectedDrive(dialog);
    SendDlgItemMessageA(dialog, IDC_FOLDERS, LB_RESETCONTENT, 0, 0);
    LRESULT selection = 0;
    for (const ParProjectEntry& project : LoadProjectList()) {
        const std::string name = FieldText(project.name);
        const LRESULT index =
            SendDlgItemMessageA(dialog, IDC_FOLDERS, LB_ADDSTRING, 0, LPARAM(name.c_str()));
        if (EqualIgnoringCase(name, path.projectName))
            selection = index;
    }
    SendDlgItemMessageA(dialog, IDC_FOLDERS, LB_SETCURSEL, selection, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the files have to be listed from here.
    ListFiles(dialog);
}

// In File mode an empty name keeps the dialog open; in Project mode the name doesn't matter.
void Accept(HWND dialog) {
    Picker& picker = PickerOf(dialog);
    const CardPath path = SelectedPath(dialog);
    if (picker.mode == PickerMode::File && path.fileName.empty())
        return;
    picker.path = path;
    EndDialog(dialog, IDOK);
}

void TakeListedFile(HWND dialog, int event) {
    if (event == LBN_SELCHANGE || event == LBN_DBLCLK)
        SetControlText(dialog, IDC_FILE_NAME, SelectedText(dialog, IDC_FILES));
    // The name must be in the edit control by now, because Accept reads it from there.
    if (event == LBN_DBLCLK)
        Accept(dialog);
}

void DeleteNamedFile(HWND dialog) {
    const CardPath path = SelectedPath(dialog);
    if (path.fileName.empty())
        return;
    // The refill after a deletion looks for the remembered project name, so the user stays in the
    // same project.
    PickerOf(dialog).path = path;
    const std::string name = PathText(path);
    if (ShowBox(dialog, "Delete this file?\n\n" + name, "Delete file?",
                MB_YESNO | MB_ICONWARNING) == IDYES &&
        Succeeded(MVFILE_DeleteFile(name.c_str(), "ANI") == 1))
        PostDriveChange(dialog);
}

// The lists and the combo also report focus changes and the like, hence the tests of the event.
void RunCommand(HWND dialog, int id, int event) {
    switch (id) {
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case IDC_DELETE_FILE: DeleteNamedFile(dialog); break;
    case IDC_FILES: TakeListedFile(dialog, event); break;
    case IDC_DRIVES:
        if (event == CBN_SELCHANGE)
            ListProjects(dialog);
        break;
    case IDC_FOLDERS:
        if (event == LBN_SELCHANGE)
            ListFiles(dialog);
        break;
    }
}

} // namespace

MAVEK_EXPORT INT_PTR CALLBACK ANIGetFileNameDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                    LPARAM lParam) try {
    switch (message) {
    case WM_INITDIALOG:
        // Must come first: ListDrives already asks for the record.
        KeepDialogRecord(dialog, lParam);
        ListDrives(dialog);
        return TRUE;
    case WM_COMMAND: RunCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
    }
} catch (const std::exception&) {
    // No exception may pass into the system's dialog code, which called this procedure.
    return FALSE;
}

namespace {

// Starts from the path in the buffer, and leaves the chosen one there.
bool ProjectFilePicker(char* buffer, PickerMode mode) {
    // A buffer that doesn't parse as a card path still supplies the drive to start on.
    Picker picker{mode, ParseCardPath(buffer).value_or(CardPath{DriveOf(buffer)})};
    if (DialogBoxParamA(ThisModule(),
                        mode == PickerMode::File ? "ANIGETFILENAMEDLG" : "ANIDIRECTORYNAMEDLG",
                        nullptr, ANIGetFileNameDlgProc, LPARAM(&picker)) != IDOK)
        return false;
    // Accept takes over whatever the name control holds in either mode, so a project path has to
    // shed it here.
    if (mode == PickerMode::Project)
        picker.path.fileName.clear();
    CopyText({buffer, mediaNameBytes}, PathText(picker.path));
    return true;
}

} // namespace

MAVEK_EXPORT int MVFILE_GetFileName(char* name) try {
    return InitCard() && ProjectFilePicker(name, PickerMode::File);
} catch (const std::exception&) {
    return 0;
}

// Cancelling still returns 1, with the folder as it came in; 0 means that the card could not be
// set up or an exception occurred.
MAVEK_EXPORT int MVFILE_GetTempFileDirectory(char* folder) try {
    if (!InitCard())
        return 0;
    ProjectFilePicker(folder, PickerMode::Project);
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int MVFILE_GetTempFileName(const char* folder, char* name) try {
    if (!InitCard())
        return 0;
    // Avoids a doubled separator: both "D:\Work" and "D:\Work\" lead to "D:\Work\MAV_TMP_10" when
    // the low 16 bits of the tick count are 10.
    const char* separator = std::string_view(folder).ends_with('\\') ? "" : "\\";
    CopyText({name, mediaNameBytes},
             Format("%s%sMAV_TMP_%i", folder, separator, LOWORD(GetTickCount())));
    return 1;
} catch (const std::exception&) {
    return 0;
}
