/*
 * Keeps the child windows that show a part of the current bin, as a grid of pictures or as a list
 * with stats or notes beside each picture. Cells are stored row by row, so cell i stands for item
 * app.firstShownLibraryItem + i of the bin. Scrolling changes that first item and refills the same
 * windows, while a new size or layout destroys and rebuilds them. Before either, the focus leaves
 * any edit in the Listing, so that its text is stored while the cell still has its old item.
 */
#include "windows/library/listing.h"

#include "common/dialog_controls.h"
#include "core/controls.h"
#include "model/lists.h"
#include "windows/floater.h"
#include "windows/library/bins.h"
#include "windows/library/cells.h"
#include "windows/popups.h"

#include <algorithm>

namespace {

constexpr int cellHeightAboveTitle = 69;
constexpr int statsWidth = 150; // beside notes

// A picture cell, and in the list layout those beside it.
struct Cell {
    HWND picture = nullptr;
    HWND stats = nullptr;
    HWND notes = nullptr;
};

std::vector<Cell> cells;
int visibleRows = 0;
int columns = 1;

HWND CreateCell(HWND listing, const char* windowClass, DWORD style, const RECT& rect) {
    const HWND cell = CreateChild(listing, windowClass, "", WS_BORDER | style, 0, rect);
    SetWindowFont(cell, ui.notesFont);
    return cell;
}

Cell CreateListRow(HWND listing, const RECT& row) {
    constexpr DWORD textStyle = WS_VSCROLL | ES_MULTILINE;
    Cell cell{CreateCell(listing, "ItemPicture", 0, {0, row.top, cellWidth, row.bottom})};
    LONG left = cellWidth;
    if (app.showStats) {
        // With both texts shown, stats take 88 to 238 and notes the rest of the row. Stats alone
        // run to the end of the row.
        const LONG right = app.showNotes ? left + statsWidth : row.right;
        cell.stats = CreateCell(listing, "ItemStats", textStyle | ES_READONLY,
                                {left, row.top, right, row.bottom});
        left = right;
    }
    if (app.showNotes) {
        const LONG right = app.showStats ? row.right : row.right - 1;
        cell.notes =
            CreateCell(listing, "ItemNotes", textStyle, {left, row.top, right, row.bottom});
        SendMessageA(cell.notes, EM_LIMITTEXT, maxNotesLength, 0);
    }
    return cell;
}

// An edit stores its text when it loses the focus.
void FinishEditing() {
    // IsChild covers the title edits too, which are children of the picture cells.
    if (app.listingWindow && IsChild(app.listingWindow, GetFocus()))
        SetFocus(app.listingWindow);
}

void ShowText(HWND edit, const Item* item, const std::string& text) {
    if (!edit)
        return;
    SetWindowTextA(edit, text.c_str());
    EnableWindow(edit, item != nullptr);
}

void FillCell(const Cell& cell, Item* item) {
    SetWindowRecord(cell.picture, item);
    ShowText(GetDlgItem(cell.picture, titleEditId), item, item ? item->name : "");
    // An empty cell passes NULL to BuildItemInfoText, which has to accept it. The grid has no
    // stats cells and skips the call.
    ShowText(cell.stats, item, cell.stats ? BuildItemInfoText(item) : "");
    ShowText(cell.notes, item, item ? item->notes : "");
    InvalidateRect(cell.picture, nullptr, TRUE);
}

int CountBinItems() {
    // The cast needs LibraryBin and SourceKind to agree in their values.
    return CountLibraryItemsOfKind(LibrarySources, SourceKind(app.libraryBin));
}

BinView CurrentView() {
    // The client height is also the scroll range that FollowSize sets, so the two must be changed
    // together.
    return {app.firstShownLibraryItem, CountBinItems(), columns, visibleRows,
            ClientRect(app.listingWindow).bottom};
}

// Gives cells.size() for a window that is not found. The window must not be NULL, as grid cells
// hold NULL for their stats and notes.
size_t FindCellIndex(HWND Cell::*kind, HWND window) {
    return std::ranges::find(cells, window, kind) - cells.begin();
}

void FollowSize(HWND listing, int height) {
    SetScrollRange(listing, SB_VERT, 0, std::max(height, 1), FALSE);
    RebuildLibraryCells();
}

} // namespace

void BuildLibraryCells(HWND listing) {
    if (!listing || !cells.empty())
        return;
    const int height = TextExtent(listing, ui.notesFont, "M").cy + cellHeightAboveTitle;
    const RECT client = ClientRect(listing);
    const bool asList = app.showStats || app.showNotes;
    // Rounds to the nearest number of columns, a half going down: 132 pixels give 175 / 88 = 1,
    // and 133 give 176 / 88 = 2.
    columns = asList ? 1 : std::max<int>((client.right + cellWidth / 2 - 1) / cellWidth, 1);
    // Rounds up, so a row that is partly cut off counts, just as the loop below makes it: 200
    // pixels with rows of 85 give 3, at 0, 85 and 170.
    visibleRows = (client.bottom + height - 1) / height;
    for (int y = 0; y < client.bottom; y += height) {
        if (asList)
            cells.push_back(CreateListRow(listing, RectAt(0, y, client.right, height)));
        for (int x = 0; !asList && x < columns * cellWidth; x += cellWidth)
            cells.push_back(
                {CreateCell(listing, "ItemPicture", 0, RectAt(x, y, cellWidth, height))});
    }
}

// Editing is finished while the vector is still full, since the index lookups find nothing
// afterwards. The vector is then emptied before the first window goes, so messages sent during the
// destruction meet no half-destroyed cells. Title edits go with their picture cells.
void DestroyLibraryCells() {
    FinishEditing();
    for (const Cell& cell : std::exchange(cells, {})) {
        for (HWND window : {cell.picture, cell.stats, cell.notes}) {
            if (window)
                DestroyWindow(window);
        }
    }
}

void FillLibraryCells() {
    FinishEditing();
    // Removing entries must not leave the view beyond the last item.
    if (const int total = CountBinItems(); app.firstShownLibraryItem >= total)
        app.firstShownLibraryItem = std::max(total - columns, 0);
    int index = app.firstShownLibraryItem;
    for (const Cell& cell : cells)
        FillCell(cell,
                 GetNthLibraryItemOfKind(LibrarySources, index++, SourceKind(app.libraryBin)));
    if (app.listingWindow)
        SetScrollPos(app.listingWindow, SB_VERT, ThumbPosition(CurrentView()), TRUE);
}

void ResetLibraryCells() {
    // The cells keep their old items until FillCell, so an unfinished edit is still stored under
    // the right one.
    app.firstShownLibraryItem = 0;
    FillLibraryCells();
}

// The old cells must go first, because BuildLibraryCells does nothing while there are any.
void RebuildLibraryCells() {
    DestroyLibraryCells();
    BuildLibraryCells(app.listingWindow);
    FillLibraryCells();
}

bool ScrollLibrary(int code, int thumbPosition) {
    // No value means that the view stays where it is. The cells are not refilled here; that is
    // left to the caller.
    const std::optional<int> first = ScrolledFirstItem(CurrentView(), code, thumbPosition);
    app.firstShownLibraryItem = first.value_or(app.firstShownLibraryItem);
    return first.has_value();
}

void RealizeCellPalettes() {
    for (const Cell& cell : cells) {
        const WindowDC dc(cell.picture);
        // A result other than 0 means that palette entries were mapped anew. UpdateColors then
        // adapts the pixels already on the screen without a repaint.
        if (DrawDibRealize(ui.drawDib, dc, FALSE))
            UpdateColors(dc);
    }
}

HWND FindItemCell(const Item* item) {
    for (const Cell& cell : cells) {
        // Empty cells hold NULL, so without the test a NULL item would match the first of them.
        if (item && WindowRecord<Item>(cell.picture) == item)
            return cell.picture;
    }
    return nullptr;
}

Item* ItemOfCell(HWND pictureCell) {
    Item* item = WindowRecord<Item>(pictureCell);
    return item && IsItemInList(item, CollectLibraryItems(LibrarySources)) ? item : nullptr;
}

size_t FindPictureCellIndex(HWND cell) {
    return FindCellIndex(&Cell::picture, cell);
}

size_t FindStatsCellIndex(HWND cell) {
    return FindCellIndex(&Cell::stats, cell);
}

size_t FindNotesCellIndex(HWND cell) {
    return FindCellIndex(&Cell::notes, cell);
}

Item* ItemAtCellIndex(size_t index) {
    return index < cells.size() ? ItemOfCell(cells[index].picture) : nullptr;
}

// Covers the items of every bin, though only those with a cell need a repaint.
void DeselectLibraryItems() {
    for (Item* item : CollectLibraryItems(LibrarySources)) {
        if (!std::exchange(item->selected, false))
            continue;
        if (const HWND cell = FindItemCell(item))
            InvalidateRect(cell, nullptr, FALSE);
    }
}

MAVEK_EXPORT LRESULT CALLBACK ListingWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    switch (message) {
    case WM_SIZE: FollowSize(window, HIWORD(lParam)); return 0;
    case WM_VSCROLL:
        if (ScrollLibrary(LOWORD(wParam), HIWORD(wParam)))
            FillLibraryCells();
        return 0;
    // Read-only and disabled edits ask for their colours with WM_CTLCOLORSTATIC, the others with
    // WM_CTLCOLOREDIT.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return ColorGreyEdit(wParam);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
