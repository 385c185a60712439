// The four kinds of cell: picture, title, statistics and notes.
#include "windows/library/cells.h"

#include "common/bitmaps.h"
#include "common/text.h"
#include "core/command_ids.h"
#include "core/controls.h"
#include "model/changes.h"
#include "render/effect_host.h"
#include "windows/library/drag.h"
#include "windows/library/entries.h"
#include "windows/library/listing.h"
#include "windows/playing.h"
#include "windows/popups.h"
#include "windows/timeline/selection.h"

namespace {

constexpr int borderWidth = 3;
constexpr RECT pictureRect =
    RectAt(borderWidth, borderWidth, ItemPictureBits::width, ItemPictureBits::height);
// The box around the picture, with room for the border on all four sides. The title starts just
// below it.
constexpr RECT borderRect = {0, 0, pictureRect.right + borderWidth,
                             pictureRect.bottom + borderWidth};
constexpr POINT titleCorner = {2, borderRect.bottom + 1};
constexpr int titleInset = 6;

// The DROPPED message points at a text, which is always empty.
char dropText[256];

// --- Painting

void DrawBorder(HDC dc, HPEN pen) {
    RECT ring = borderRect;
    // Draws nested rings, each one pixel further in than the last.
    for (int i = 0; i < borderWidth; ++i, InflateRect(&ring, -1, -1))
        DrawBevel(dc, ring, pen, pen);
}

void DrawPicture(HDC dc, const ItemPictureBits& picture) {
    BITMAPINFOHEADER header = MakeBitmapHeader(picture.width, picture.height, 24);
    DrawDibDraw(ui.drawDib, dc, pictureRect.left, pictureRect.top, picture.width, picture.height,
                &header, const_cast<uint8_t*>(picture.bytes), 0, 0, picture.width, picture.height,
                DDF_HALFTONE | DDF_BACKGROUNDPAL);
}

void DrawName(HDC dc, const std::string& name) {
    const Selected font(dc, ui.notesFont);
    RECT rect = pictureRect;
    SetBkMode(dc, TRANSPARENT);
    // DT_NOPREFIX shows an ampersand in a name as it is. DT_VCENTER works just together with
    // DT_SINGLELINE.
    DrawTextA(dc, name.c_str(), -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND cell) {
    // Created before the early return, because a cell without an item must be validated too, or
    // WM_PAINT would keep coming.
    const PaintDC dc(cell);
    const Item* item = ItemOfCell(cell);
    // With a picture the grey fill is left out, since the border and the picture are drawn over
    // the same box.
    if (!item || !item->picture)
        FillRect(dc, &borderRect, ui.lightGreyBrush);
    if (!item)
        return;
    // The plain border comes first in either case, and so wipes the dots of a cell that is no
    // longer selected. A selected cell gets dots over it: white for the current item, light grey
    // for the others.
    DrawBorder(dc, ui.lightGreyPen);
    if (item->selected) {
        SetBkColor(dc, black); // between the dots
        DrawBorder(dc, item->isCurrent ? ui.dottedWhitePen : ui.dottedLightGreyPen);
    }
    if (item->picture)
        DrawPicture(dc, *item->picture);
    else
        DrawName(dc, item->name);
}

// --- Dragging

HCURSOR DragCursor() {
    switch (app.libraryBin) {
    case LibraryBin::Transitions: return ui.transitionDragCursor;
    case LibraryBin::Effects: return ui.effectDragCursor;
    default: return ui.mediaDragCursor;
    }
}

// A window of another program that hangs must not hold up the drag.
void Announce(UINT message) {
    // With a broadcast the timeout applies to each window in turn, not to the whole call.
    constexpr UINT patience = 100; // ms
    SendMessageTimeoutA(HWND_BROADCAST, message, DRAG_MESSAGE_TAG, 0, SMTO_ABORTIFHUNG, patience,
                        nullptr);
}

// The capture keeps mouse messages coming to this cell when the pointer leaves it. The drag fields
// are set before the message goes out, so that a window handling it can already read them.
void BeginDrag(HWND cell, Item& item) {
    SetCapture(cell);
    drag.libraryDragging = true;
    drag.draggedLibraryItem = &item;
    Announce(drag.begin);
}

void CallOffDrag() {
    // WM_CAPTURECHANGED also follows a normal drop, where Release has already cleared the flag, so
    // this does nothing then. In a cancelled drag the flag falls before the last "moved" message,
    // which lets receivers see that the drag is over.
    if (!std::exchange(drag.libraryDragging, false))
        return;
    Announce(drag.moved);
    drag.draggedLibraryItem = nullptr;
}

void FollowMouse(HWND cell, WPARAM keys) {
    Item* item = ItemOfCell(cell);
    // Press on an unselected item just selects it; its drag begins here, with the next move while
    // the button is held.
    if (item && item->selected && (keys & MK_LBUTTON) && !drag.libraryDragging)
        BeginDrag(cell, *item);
    if (drag.libraryDragging) {
        SetCursor(DragCursor());
        Announce(drag.moved);
    }
}

void Release() {
    // The flag must be cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once and
    // would make CallOffDrag treat the drop as cancelled. The dragged item stays set because the
    // posted message is handled later. For the same reason the text it points at is static.
    if (std::exchange(drag.libraryDragging, false))
        PostMessageA(HWND_BROADCAST, drag.dropped, DRAG_MESSAGE_TAG, LPARAM(dropText));
    ReleaseCapture();
}

// --- Clicks

void PopUpAddItemMenu() {
    POINT cursor{};
    GetCursorPos(&cursor);
    // The menu belongs to the main window, so the chosen command arrives there and not in the
    // cell.
    TrackPopupMenu(AddItemMenu(), 0, cursor.x, cursor.y, 0, app.mainWindow, nullptr);
}

void Press(HWND cell, WPARAM keys) {
    SetFocus(cell); // a title or notes cell stores its text, and Delete reaches this cell
    Item* item = ItemOfCell(cell);
    // An empty cell passes null, so clicking it leaves no current item.
    SetCurrentItem(item);
    if (!item) {
        PopUpAddItemMenu();
        return;
    }
    if (keys & MK_CONTROL) {
        // Control toggles this item and leaves the rest alone. An item that was just deselected
        // cannot stay the current one.
        item->selected = !item->selected;
        if (!item->selected)
            SetCurrentItem(nullptr);
    } else if (keys & MK_SHIFT) {
        item->selected = true;
    } else {
        // An item that was already selected can be dragged from the press itself, without waiting
        // for a move.
        if (item->selected)
            BeginDrag(cell, *item);
        // Clears this item's flag too, so the flag has to be set after it.
        DeselectAllItems();
        item->selected = true;
    }
    InvalidateRect(cell, nullptr, FALSE);
}

void OpenItem(HWND cell) {
    Item* item = ItemOfCell(cell);
    if (!item)
        return;
    // If a drag is still under way, losing the capture calls it off through WM_CAPTURECHANGED
    // before the item is played or set up.
    ReleaseCapture();
    if (IsMedia(*item))
        PlayItem(*item);
    else if (item->source->kind == SourceKind::Effect)
        ConfigureEffect(*item, 0);
    else
        ConfigureTransition(*item);
}

// --- Texts

void CreateTitle(HWND cell, const CREATESTRUCTA& size) {
    DragAcceptFiles(cell, TRUE);
    const HWND title =
        CreateChild(cell, "ItemTitle", "", ES_AUTOHSCROLL, titleEditId,
                    RectAt(titleCorner.x, titleCorner.y, size.cx - titleInset, size.cy));
    SetWindowFont(title, ui.notesFont);
    SendMessageA(title, EM_LIMITTEXT, maxNameLength, 0);
}

// Copies an edit's text into the given field of the item, cut to the limit. A null item is
// ignored, and an unchanged text does not mark the project as modified, so merely passing through
// a cell has no effect.
void StoreText(HWND edit, Item* item, std::string Item::*field, size_t mostCharacters) {
    const std::string text = WindowText(edit).substr(0, mostCharacters);
    if (!item || item->*field == text)
        return;
    item->*field = text;
    MarkProjectModified();
}

void TakeDroppedFiles(HWND cell, WPARAM drop) {
    const WaitCursor waiting;
    DropFilesOnLibrary(cell, HDROP(drop));
}

// Shared by the title, notes and statistics cells, which are edits with a window procedure of
// their own. What is not a file drop goes on to ui.editProc; DefWindowProcA would leave them
// without any editing.
LRESULT TextCellProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DROPFILES) {
        TakeDroppedFiles(window, wParam);
        return 0;
    }
    // Not answered here, because the edit needs WM_CREATE as well to set itself up.
    if (message == WM_CREATE)
        DragAcceptFiles(window, TRUE);
    return CallWindowProcA(ui.editProc, window, message, wParam, lParam);
}

} // namespace

MAVEK_EXPORT LRESULT CALLBACK ItemPictureWndProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateTitle(window, *reinterpret_cast<CREATESTRUCTA*>(lParam)); return 0;
    case WM_PAINT: Paint(window); return 0;
    case WM_KEYUP:
        // Posted and not sent, so the deletion runs after this key message has been dealt with.
        if (wParam == VK_DELETE)
            PostMessageA(app.mainWindow, WM_COMMAND, IDM_DELETE, 0);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return ColorGreyEdit(wParam);
    case WM_MOUSEMOVE: FollowMouse(window, wParam); return 0;
    case WM_LBUTTONDOWN: Press(window, wParam); return 0;
    case WM_LBUTTONUP: Release(); return 0;
    case WM_CAPTURECHANGED: CallOffDrag(); return 0;
    case WM_LBUTTONDBLCLK: OpenItem(window); return 0;
    case WM_DROPFILES: TakeDroppedFiles(window, wParam); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

MAVEK_EXPORT LRESULT CALLBACK ItemTitleWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    // The name is stored when the title loses the focus, not while typing. The message then still
    // goes to the edit, which has to remove its caret.
    if (message == WM_KILLFOCUS)
        StoreText(window, ItemOfCell(GetParent(window)), &Item::name, maxNameLength);
    return TextCellProc(window, message, wParam, lParam);
}

MAVEK_EXPORT LRESULT CALLBACK ItemNotesWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    // Unlike a title, a notes cell does not find its item through a parent cell; its own index
    // among the notes cells leads to it.
    if (message == WM_KILLFOCUS)
        StoreText(window, ItemAtCellIndex(FindNotesCellIndex(window)), &Item::notes,
                  maxNotesLength);
    return TextCellProc(window, message, wParam, lParam);
}

MAVEK_EXPORT LRESULT CALLBACK ItemStatsWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    // Statistics are not stored back, so this cell needs nothing beyond the shared handling.
    return TextCellProc(window, message, wParam, lParam);
}
