/*
 * Asks for an output path in a modal dialog. The request lives on RunExportFileDialog's stack, is
 * reached through DWLP_USER, and carries the answer back once the dialog has ended. Accept fills
 * in the path and closes the dialog; a path it refuses leaves the dialog open.
 */
#include "windows/export_dialog.h"

#include "common/dialog_controls.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "mavek/export.h"
#include "windows/dialog_ids.h"
#include "windows/output_name.h"

namespace {

struct ExportRequest {
    OutputName name;
    std::string path; // the answer
};

ExportRequest& RequestOf(HWND dialog) {
    return *reinterpret_cast<ExportRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

void Open(HWND dialog, LPARAM request) {
    SetWindowLongPtrA(dialog, DWLP_USER, request);
    SendDlgItemMessageA(dialog, IDC_EXPORT_NAME, EM_LIMITTEXT, mediaNameBytes, 0);
    // Needs the pointer stored above, since RequestOf reads it back.
    SetControlText(dialog, IDC_EXPORT_NAME, RequestOf(dialog).name.folder + "OUTPUT");
}

void Accept(HWND dialog) {
    const std::string path = TypedPath(dialog, RequestOf(dialog).name);
    // A path that ends with a backslash, such as "C:\CLIPS\", names a folder and not a file. After
    // the message the user can correct the text.
    if (path.size() > maxPathLength || path.ends_with('\\')) {
        ShowMessage(dialog, MessageCode::CannotWrite, path);
        return;
    }
    RequestOf(dialog).path = path;
    EndDialog(dialog, IDOK);
}

void FollowCommand(HWND dialog, int id) {
    switch (id) {
    case IDOK: Accept(dialog); break;
    // Any code other than IDOK counts as a cancel in RunExportFileDialog.
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_EXPORT_BROWSE:
        BrowseForOutput(dialog, RequestOf(dialog).name, "Output FileName");
        break;
    }
}

} // namespace

std::optional<std::string> RunExportFileDialog(HWND owner, const std::string& fileType,
                                               const std::string& folder) {
    ExportRequest request{{IDC_EXPORT_NAME, fileType, folder}};
    // A dialog that could not be created also gives a code other than IDOK, and so no path.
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
