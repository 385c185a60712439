#include "windows/export_dialog.h"

#include "common/dialog_controls.h"
#include "common/paths.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "mavek/export.h"
#include "windows/dialog_ids.h"

#include <commdlg.h>

namespace {

struct ExportRequest {
    std::string fileType;
    std::string folder;
    std::string path; // the answer
};

ExportRequest& RequestOf(HWND dialog) {
    return *reinterpret_cast<ExportRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

std::string TypedPath(HWND dialog) {
    const std::string text = ControlText(dialog, IDC_EXPORT_NAME);
    return text.find('\\') != text.npos ? text : RequestOf(dialog).folder + text;
}

void Open(HWND dialog, LPARAM request) {
    SetWindowLongPtrA(dialog, DWLP_USER, request);
    SendDlgItemMessageA(dialog, IDC_EXPORT_NAME, EM_LIMITTEXT, mediaNameBytes, 0);
    SetControlText(dialog, IDC_EXPORT_NAME, RequestOf(dialog).folder + "OUTPUT");
}

void Accept(HWND dialog) {
    const std::string path = TypedPath(dialog);
    if (path.size() > maxPathLength || path.ends_with('\\')) {
        ShowMessage(dialog, MessageCode::CannotWrite, path);
        return;
    }
    RequestOf(dialog).path = path;
    EndDialog(dialog, IDOK);
}

std::optional<std::string> AskDiskFile(HWND dialog, const std::string& path) {
    prefs.defaultDirectory = FolderOf(path);
    FileDialog request{.owner = dialog,
                       .title = "Output FileName",
                       .filter = FilterEntry("all", "*.*"),
                       .folder = prefs.defaultDirectory,
                       .fileName = path,
                       .flags = OFN_NOTESTFILECREATE};
    return AskFileToSave(request);
}

void Browse(HWND dialog) {
    const std::string& fileType = RequestOf(dialog).fileType;
    const std::string path = TypedPath(dialog);
    if (const auto chosen =
            IsDiskType(fileType) ? AskDiskFile(dialog, path) : AskDeviceFile(fileType, path))
        SetControlText(dialog, IDC_EXPORT_NAME, *chosen);
}

void FollowCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_EXPORT_BROWSE: Browse(dialog); break;
    }
}

} // namespace

std::optional<std::string> RunExportFileDialog(HWND owner, const std::string& fileType,
                                               const std::string& folder) {
    ExportRequest request{fileType, folder};
    if (DialogBoxParamA(app.appInstance, "EXPORTFILEDIALOG", owner, ExportFileDlgProc,
                        LPARAM(&request)) != IDOK)
        return std::nullopt;
    return request.path;
}

MAVEK_EXPORT INT_PTR CALLBACK ExportFileDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: Open(dialog, lParam); return TRUE;
    case WM_COMMAND: FollowCommand(dialog, LOWORD(wParam)); break;
    }
    return FALSE;
}
