/*
 * Builds the grid's cells on the system's edit and button controls, adding focus tracking and a
 * file dialog on double-click. Messages go through the procedures here first and then on to the
 * system's own, which RegisterCellClasses must have stored before the first cell is made. The
 * focused cell is kept in batch, and the colours are worked out from it and the row's state
 * whenever they are asked for.
 */
#include "tapedeck/window/cells.h"

#include "common/modules.h"
#include "common/paths.h"
#include "common/text.h"
#include "mavek/media.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/window/batch_window.h"
#include "tapedeck/window/row_window.h"

#include <commdlg.h>

namespace {

constexpr COLORREF headerColor = RGB(204, 153, 102);
constexpr COLORREF rowColors[] = {RGB(153, 102, 51), RGB(153, 153, 102)};
constexpr COLORREF focusColor = RGB(160, 160, 164);
constexpr COLORREF doneColor = RGB(0, 255, 0);
constexpr COLORREF inProgressColor = RGB(204, 68, 68);
constexpr COLORREF selectedTextColor = RGB(255, 255, 255);

WNDPROC systemEditProc = nullptr;
WNDPROC systemButtonProc = nullptr;

// The background is set as well, or an edit control would leave its old characters standing.
HBRUSH UseBackground(HDC dc, COLORREF color) {
    SetBkColor(dc, color);
    SetDCBrushColor(dc, color);
    // A stock brush that takes its colour from the device context, so there is none to delete.
    return HBRUSH(GetStockObject(DC_BRUSH));
}

// In the file column done outranks inProgress, and both outrank the focus. Otherwise the rows
// alternate: indexes 0 and 2 take the first colour, 1 and 3 the second.
COLORREF BackgroundOf(const BatchRow& row, int index, int column) {
    if (column == FILE_COLUMN && (row.done || row.inProgress))
        return row.done ? doneColor : inProgressColor;
    if (index == batch.focusRow && column == batch.focusColumn)
        return focusColor;
    return rowColors[index % 2];
}

// Of several files, the first. Empty when cancelled.
std::string AskForDiskFile() {
    std::string filter(filesFilterBytes, '\0');
    FILE_MakeFilesFilter(FILE_TYPES_DISK, filter.data());
    char name[mediaNameBytes] = "";
    // nFilterIndex counts from 1, hence the + 1.
    OPENFILENAMEA request{
        .lStructSize = sizeof request,
        .hwndOwner = batch.window,
        .lpstrFilter = filter.c_str(),
        .nFilterIndex = DWORD(FILE_GetExtensionNum(FILE_TYPES_DISK, given.fileType.c_str()) + 1),
        .lpstrFile = name,
        .nMaxFile = sizeof name,
        .lpstrTitle = "Add Media File(s)",
        .Flags = OFN_PATHMUSTEXIST | OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_NOCHANGEDIR};
    if (!GetOpenFileNameA(&request))
        return "";
    const std::string path = name;
    if (path.size() < request.nFileOffset)
        return Format(path.ends_with('\\') ? "%s%s" : "%s\\%s", name, name + request.nFileOffset);
    return path;
}

std::string AskForDeviceFile(const std::string& current) {
    char name[mediaNameBytes];
    CopyText(name, current);
    return FILE_GetFileName(given.fileType.c_str(), name) == 1 ? FieldText(name) : "";
}

void ChooseFile(HWND cell) {
    const BatchRow before = RowAt(RowOfCell(cell));
    const bool onDisk = FILE_IsADosDevice(given.fileType.c_str());
    const std::string name = onDisk ? AskForDiskFile() : AskForDeviceFile(before.fileName);
    if (name.empty())
        return;
    // By id, not index: the dialog runs its own message loop, so the rows may have changed by now.
    ChangeRow(before.id, [&](BatchRow& row) {
        row.fileName = name;
        row.rowFileType = onDisk ? ExtensionOf(name) : given.fileType;
    });
    RefreshFileCell(RowIndex(before.id));
}

LRESULT CALLBACK CellEditWndProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS)
        NoteFocus(cell);
    if (message == WM_LBUTTONDBLCLK && ColumnOfCell(cell) == FILE_COLUMN) {
        ChooseFile(cell);
        // Kept from the edit control, which would select a word.
        return 0;
    }
    return CallWindowProcA(systemEditProc, cell, message, wParam, lParam);
}

LRESULT CALLBACK CellButtonWndProc(HWND cell, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETFOCUS)
        NoteFocus(cell);
    return CallWindowProcA(systemButtonProc, cell, message, wParam, lParam);
}

// Answers with the system's own procedure.
WNDPROC RegisterSuperclass(const char* systemClass, const char* name, WNDPROC procedure) {
    WNDCLASSA description{};
    GetClassInfoA(nullptr, systemClass, &description);
    const WNDPROC systemProcedure = std::exchange(description.lpfnWndProc, procedure);
    // With the next line, makes the class this module's own, so that ~BatchWindow can unregister
    // it by ThisModule().
    description.style &= ~CS_GLOBALCLASS;
    description.hInstance = ThisModule();
    description.lpszClassName = name;
    RegisterClassA(&description);
    return systemProcedure;
}

} // namespace

void RegisterCellClasses() {
    systemEditProc = RegisterSuperclass("EDIT", editCellClass, CellEditWndProc);
    systemButtonProc = RegisterSuperclass("BUTTON", boxCellClass, CellButtonWndProc);
}

void NoteFocus(HWND cell) {
    // The old cell is marked for repainting while batch still names it.
    InvalidateRect(Cell(batch.focusRow, batch.focusColumn), nullptr, TRUE);
    InvalidateRect(cell, nullptr, TRUE);
    batch.focusRow = RowOfCell(cell);
    batch.focusColumn = ColumnOfCell(cell);
    batch.editing = false;
}

HBRUSH ColorCell(HWND cell, HDC dc) {
    const int index = RowOfCell(cell);
    const BatchRow row = RowAt(index);
    SetTextColor(dc, row.selected ? selectedTextColor : GetSysColor(COLOR_WINDOWTEXT));
    return UseBackground(dc, BackgroundOf(row, index, ColumnOfCell(cell)));
}

HBRUSH ColorHeader(HDC dc) {
    return UseBackground(dc, headerColor);
}
