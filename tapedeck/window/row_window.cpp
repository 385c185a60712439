#include "tapedeck/window/row_window.h"

#include "common/geometry.h"
#include "common/text.h"
#include "mavek/batch.h"
#include "tapedeck/engine/time_code.h"
#include "tapedeck/window/batch_window.h"
#include "tapedeck/window/cells.h"

#include <algorithm>

namespace {

// The row's field behind a column of check boxes; NULL for the other columns.
constexpr bool BatchRow::*FlagOf(int column) {
    switch (column) {
    case INCLUDE_COLUMN: return &BatchRow::include;
    case AUDIO_1_COLUMN: return &BatchRow::audio1;
    case AUDIO_2_COLUMN: return &BatchRow::audio2;
    case VIDEO_COLUMN: return &BatchRow::video;
    default: return nullptr;
    }
}

bool IsDown(int key) {
    return GetKeyState(key) < 0;
}

void RefreshBoxes(int index) {
    const BatchRow row = RowAt(index);
    for (int column = 0; column < COLUMN_COUNT; ++column)
        if (const auto flag = FlagOf(column))
            SendMessageA(Cell(index, column), BM_SETCHECK, row.*flag, 0);
}

void Toggle(int index, bool BatchRow::*flag) {
    ChangeRowAt(index, [&](BatchRow& row) { row.*flag = !(row.*flag); });
}

// Gives the rows from one place to another the value, and all others its opposite.
void SingleOut(int from, int to, bool BatchRow::*flag, bool value) {
    for (int index = 0; index < RowCount(); ++index) {
        const bool inside = index >= std::min(from, to) && index <= std::max(from, to);
        ChangeRowAt(index, [&](BatchRow& row) { row.*flag = inside == value; });
    }
}

// A click on a number singles rows out by selecting them, one on a "C" box by leaving them out.
// With Shift it reaches from the anchor, provided that row is still singled out.
void ClickRowFlag(int index, bool BatchRow::*flag, bool value, int32_t& anchorId, bool toggles) {
    if (IsDown(VK_SHIFT)) {
        const int anchor = RowIndex(anchorId);
        if (anchor != noRow && RowAt(anchor).*flag == value)
            SingleOut(anchor, index, flag, value);
        else
            SingleOut(noRow, noRow, flag, value);
        return;
    }
    if (toggles)
        Toggle(index, flag);
    else
        SingleOut(index, index, flag, value);
    anchorId = RowAt(index).id;
}

void ClickNumber(int index) {
    ClickRowFlag(index, &BatchRow::selected, true, batch.selectionAnchor, IsDown(VK_CONTROL));
    RepaintGrid();
}

void ClickBox(int index, int column) {
    if (column == INCLUDE_COLUMN)
        ClickRowFlag(index, &BatchRow::include, false, batch.includeAnchor, !IsDown(VK_CONTROL));
    else
        Toggle(index, FlagOf(column));
    for (int each = 0; each < RowCount(); ++each)
        RefreshBoxes(each);
}

void TakeFileName(HWND cell) {
    ChangeRowAt(RowOfCell(cell), [name = WindowText(cell)](BatchRow& row) { row.fileName = name; });
}

void TakeNotification(HWND cell, int notification) {
    const int index = RowOfCell(cell);
    const int column = ColumnOfCell(cell);
    if (column == NUMBER_COLUMN && notification == BN_SETFOCUS)
        NoteFocus(cell);
    else if (column == NUMBER_COLUMN && (notification == BN_CLICKED || notification == BN_DBLCLK))
        ClickNumber(index);
    else if (FlagOf(column) && notification == BN_CLICKED)
        ClickBox(index, column);
    else if ((column == IN_COLUMN || column == OUT_COLUMN) && notification == EN_KILLFOCUS)
        CommitPoints(index);
    else if (column == FILE_COLUMN && notification == EN_CHANGE)
        TakeFileName(cell);
}

void CreateCell(HWND rowWindow, int column) {
    const RECT place = RectAt(columns[column].left, 0, columns[column].width, rowHeight);
    const int id = firstCellId + column;
    if (column == NUMBER_COLUMN)
        CreateChild(rowWindow, "BUTTON", "", BS_PUSHBUTTON | BS_NOTIFY, place, id);
    else if (FlagOf(column))
        CreateChild(rowWindow, boxCellClass, "", BS_AUTOCHECKBOX, place, id);
    else
        CreateChild(rowWindow, editCellClass, "",
                    WS_BORDER | (column == FILE_COLUMN ? ES_AUTOHSCROLL : 0), place, id);
}

// Setting a text moves the caret, so the same text is not set again.
void ShowText(int index, int column, const std::string& text) {
    if (WindowText(Cell(index, column)) != text)
        SetWindowTextA(Cell(index, column), text.c_str());
}

// Only a text that has been changed: that of a time before zero would read back as a distance.
void TakePoint(const std::string& text, const std::string& shown, int32_t& point, int32_t& other,
               TimeField field) {
    if (text != shown)
        point = ParseTimeCode(text, other, field);
}

} // namespace

LRESULT CALLBACK DeckLineWndProc(HWND rowWindow, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        TakeNotification(GetDlgItem(rowWindow, LOWORD(wParam)), HIWORD(wParam));
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: return LRESULT(ColorCell(HWND(lParam), HDC(wParam)));
    default: return DefWindowProcA(rowWindow, message, wParam, lParam);
    }
}

HWND Cell(int index, int column) {
    return GetDlgItem(batch.rowWindows[index], firstCellId + column);
}

int RowOfCell(HWND cell) {
    return int(GetWindowLongPtrA(GetParent(cell), GWLP_USERDATA));
}

int ColumnOfCell(HWND cell) {
    return GetDlgCtrlID(cell) - firstCellId;
}

void CreateCells(int index, const std::string& tapeName, const std::string& notes) {
    for (int column = 0; column < COLUMN_COUNT; ++column)
        CreateCell(batch.rowWindows[index], column);
    NumberRow(index);
    SendMessageA(Cell(index, FILE_COLUMN), EM_LIMITTEXT, sizeof(BatchItem::fileName) - 1, 0);
    ShowText(index, TAPE_COLUMN, tapeName);
    ShowText(index, NOTES_COLUMN, notes);
    RefreshPointCells(index);
    RefreshFileCell(index);
    RefreshBoxes(index);
}

void NumberRow(int index) {
    SetWindowLongPtrA(batch.rowWindows[index], GWLP_USERDATA, index);
    ShowText(index, NUMBER_COLUMN, std::to_string(index + 1));
}

void CommitPoints(int index) {
    const std::string inText = WindowText(Cell(index, IN_COLUMN));
    const std::string outText = WindowText(Cell(index, OUT_COLUMN));
    ChangeRowAt(index, [&](BatchRow& row) {
        const std::string shownOut = FormatTimeCode(row.outPoint);
        TakePoint(inText, FormatTimeCode(row.inPoint), row.inPoint, row.outPoint, TimeField::In);
        TakePoint(outText, shownOut, row.outPoint, row.inPoint, TimeField::Out);
    });
    RefreshPointCells(index);
}

void RefreshPointCells(int index) {
    if (index == noRow)
        return;
    const BatchRow row = RowAt(index);
    ShowText(index, IN_COLUMN, FormatTimeCode(row.inPoint));
    ShowText(index, OUT_COLUMN, FormatTimeCode(row.outPoint));
}

void RefreshFileCell(int index) {
    if (index == noRow)
        return;
    ShowText(index, FILE_COLUMN, RowAt(index).fileName);
    InvalidateRect(Cell(index, FILE_COLUMN), nullptr, TRUE);
}

void RepaintGrid() {
    RedrawWindow(batch.gridPanel, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}
