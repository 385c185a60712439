/*
 * Keeps the rows, their windows and the scroll position in step. A row's index is also its index
 * in batch.rowWindows, so both are changed together, and after a deletion the windows left are
 * numbered and moved anew. Positions are reckoned unscrolled from the top of the headers; RowPlace
 * subtracts batch.scroll, which ScrollTo changes. Adding or deleting rows must call
 * UpdateScrollRanges, since the limits depend on the row count.
 */
#include "tapedeck/window/grid.h"

#include "common/geometry.h"
#include "common/text.h"
#include "tapedeck/deck_link.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/engine/runs.h"
#include "tapedeck/window/batch_window.h"
#include "tapedeck/window/cells.h"
#include "tapedeck/window/row_window.h"

#include <algorithm>

namespace {

constexpr int lineStep = 3;
constexpr int pageStep = 10;

int RowTop(int index) {
    return headerHeight + index * rowHeight;
}

RECT RowPlace(int index) {
    return RectAt(-batch.scroll.x, RowTop(index) - batch.scroll.y, rowWidth, rowHeight);
}

// Zero in a direction in which everything fits.
POINT ScrollLimit() {
    const RECT client = ClientRect(batch.gridPanel);
    return {std::max(0, rowWidth - Width(client)),
            std::max(0, RowTop(RowCount()) - Height(client))};
}

void ScrollTo(POINT wanted) {
    const POINT limit = ScrollLimit();
    const POINT to{std::clamp(wanted.x, 0L, limit.x), std::clamp(wanted.y, 0L, limit.y)};
    const POINT from = std::exchange(batch.scroll, to);
    // Moves the child windows too, headers included. Going down from 0 to 30 shifts them by -30.
    ScrollWindow(batch.gridPanel, from.x - to.x, from.y - to.y, nullptr, nullptr);
    SetScrollPos(batch.gridPanel, SB_HORZ, to.x, TRUE);
    SetScrollPos(batch.gridPanel, SB_VERT, to.y, TRUE);
}

// A bar that comes or goes resizes the panel, so each limit is asked for anew.
void UpdateScrollRanges() {
    SetScrollRange(batch.gridPanel, SB_HORZ, 0, ScrollLimit().x, TRUE);
    SetScrollRange(batch.gridPanel, SB_VERT, 0, ScrollLimit().y, TRUE);
    ScrollTo(batch.scroll);
}

void Scroll(int bar, int request) {
    // The scroll message has room for only 16 bits of the thumb's position; the bar knows it in
    // full.
    SCROLLINFO thumb{.cbSize = sizeof thumb, .fMask = SIF_TRACKPOS};
    GetScrollInfo(batch.gridPanel, bar, &thumb);
    POINT wanted = batch.scroll;
    LONG& position = bar == SB_HORZ ? wanted.x : wanted.y;
    // The horizontal requests have the same numbers, SB_LINELEFT being SB_LINEUP and so on.
    // Requests not listed leave the position as it is.
    switch (request) {
    case SB_LINEUP: position -= lineStep; break;
    case SB_LINEDOWN: position += lineStep; break;
    case SB_PAGEUP: position -= pageStep; break;
    case SB_PAGEDOWN: position += pageStep; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = thumb.nTrackPos; break;
    }
    ScrollTo(wanted);
}

// The least move that shows the whole stretch. With room 200 and a stretch of 30 at 240, position
// 0 becomes 70, 300 becomes 240, and 100 stays. If the stretch is longer than the room, its start
// wins.
LONG PositionShowing(LONG position, LONG room, LONG start, LONG length) {
    return std::min(start, std::max(position, start + length - room));
}

void RemoveRow(int index) {
    DestroyWindow(batch.rowWindows[index]);
    batch.rowWindows.erase(batch.rowWindows.begin() + index);
    EraseRow(index);
    // Keeps naming the same row. When the focused row itself goes, the index falls to the one
    // after it.
    if (batch.focusRow > index)
        --batch.focusRow;
}

} // namespace

LRESULT CALLBACK DeckListWndProc(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: UpdateScrollRanges(); return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_CTLCOLORSTATIC: return LRESULT(ColorHeader(HDC(wParam)));
    default: return DefWindowProcA(panel, message, wParam, lParam);
    }
}

void CreateGrid() {
    batch.gridPanel = CreateChild(batch.window, panelClass, "", WS_HSCROLL | WS_VSCROLL, {});
    for (const ColumnLayout& column : columns)
        CreateChild(batch.gridPanel, "STATIC", column.header, SS_CENTER,
                    RectAt(column.left, 0, column.width, headerHeight));
}

void AddRow(const BatchRow& row, const std::string& tapeName, const std::string& notes) {
    const int index = RowCount();
    AppendRow(row);
    batch.rowWindows.push_back(CreateChild(batch.gridPanel, rowClass, "", 0, RowPlace(index)));
    CreateCells(index, tapeName, notes);
    UpdateScrollRanges();
}

void AddProposedRow() {
    const int last = RowCount() - 1;
    if (last < 0)
        return AddRow({.fileName = given.captureFolder + "file001." + given.fileType,
                       .rowFileType = given.fileType,
                       .printRow = given.projectPlayList != nullptr},
                      firstTapeName, "");
    const BatchRow before = RowAt(last);
    AddRow({.fileName = NextFileName(before.fileName, given.fileType),
            .rowFileType = given.fileType,
            .include = before.include,
            .printRow = before.printRow,
            .video = before.video,
            .audio1 = before.audio1,
            .audio2 = before.audio2},
           WindowText(Cell(last, TAPE_COLUMN)), "");
}

void DeleteSelectedRows() {
    const std::vector<BatchRow> rows = AllRows();
    if (rows.size() == 1 || std::ranges::none_of(rows, &BatchRow::selected))
        return;
    SetFocus(batch.window); // while every row is still where its window believes it to be
    // From the end, so that the indexes in the copy still fit. Of rows 1 and 3, taking 1 first
    // would move 3 to 2.
    for (int index = RowCount(); index-- > 0;)
        if (rows[index].selected)
            RemoveRow(index);
    AskEngine(AbandonRunOfDeletedRow);

    for (int index = 0; index < RowCount(); ++index) {
        const RECT place = RowPlace(index);
        NumberRow(index);
        // Not repainted one by one; RepaintGrid does it at the end.
        MoveWindow(batch.rowWindows[index], place.left, place.top, rowWidth, rowHeight, FALSE);
    }
    if (RowCount() == 0)
        AddProposedRow();
    UpdateScrollRanges();
    // Deleting the focused last row leaves focusRow one too far: of 5 rows, index 4 becomes 3.
    batch.focusRow = std::min(batch.focusRow, RowCount() - 1);
    FocusCell(batch.focusRow, batch.focusColumn);
    RepaintGrid();
}

void FocusCell(int index, int column) {
    const RECT client = ClientRect(batch.gridPanel);
    // The height of the headers is added above the row, so going to row 0 scrolls back to the top
    // and shows them.
    ScrollTo(
        {PositionShowing(batch.scroll.x, client.right, columns[column].left, columns[column].width),
         PositionShowing(batch.scroll.y, client.bottom, RowTop(index) - headerHeight,
                         headerHeight + rowHeight)});
    const HWND cell = Cell(index, column);
    SetFocus(cell);
    // Also called here because SetFocus sends no WM_SETFOCUS to a cell that already has the focus.
    NoteFocus(cell);
    SendMessageA(cell, EM_SETSEL, 0, -1);
}

void FocusNextRow(int column) {
    if (batch.focusRow == RowCount() - 1)
        AddProposedRow();
    FocusCell(batch.focusRow + 1, column);
}
