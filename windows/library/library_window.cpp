/*
 * Runs the Library window, a two-row button bar above the Listing, and keeps its width to whole
 * cell columns. Opening makes the window, then its controls, and then LayoutLibraryBar sets
 * listingTop and sizes the Listing, which builds its cells in answer. Later sizes pass through
 * FollowSize, which also records app.libraryRect. Presses of the bar's buttons are posted on to
 * the main window, except for the one that closes. Closing goes from Close through DestroyWindow
 * to Forget, which clears the handles kept in app.
 */
#include "windows/library/library_window.h"

#include "core/command_ids.h"
#include "core/controls.h"
#include "core/time.h"
#include "core/window_place.h"
#include "mavek/export.h"
#include "windows/library/cells.h"
#include "windows/library/listing.h"
#include "windows/popups.h"
#include "windows/upcalls.h"

#include <algorithm>

namespace {

constexpr int margin = 4; // around the Listing, and above the buttons
constexpr int barLeft = 61;
constexpr int buttonGapX = 10;
constexpr int buttonGapY = 3;
constexpr int buttonPadding = 8;

constexpr int defaultLeft = 2;
constexpr int defaultBottomGap = 10;
// Less the two margins this leaves 529 pixels, which SnappedWidth turns into 6 columns of 88, or
// 528.
constexpr int defaultInnerWidth = 537;
constexpr int defaultHeight = 269;

constexpr struct {
    int id;
    const char* text;
    int column;
    int row;
    DWORD style = 0;
} buttons[] = {
    {IDM_LIBRARY_CLOSE, "POWER", 0, 0, BS_OWNERDRAW},
    {IDM_MEDIA_BIN, "MEDIA", 1, 0},
    {IDM_TRANSITIONS_BIN, "TRANSITIONS", 1, 1},
    {IDM_EFFECTS_BIN, "EFFECTS", 2, 0},
    {IDM_LIBRARY_LAYOUT, "ROW/COL", 2, 1},
};

// Set by LayoutLibraryBar from the height of the font, and read by ListingRect for placing as well
// as painting. It is 0 until the first layout.
int listingTop = 0;

int FrameAndScrollBarWidth() {
    return 2 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXVSCROLL);
}

RECT ReadLibraryRect() {
    // At the bottom left: on a screen 1080 pixels high the top is 1080 - 269 - 10 = 801.
    const RECT usual =
        RectAt(defaultLeft, GetSystemMetrics(SM_CYSCREEN) - defaultHeight - defaultBottomGap,
               FrameAndScrollBarWidth() + defaultInnerWidth, defaultHeight);
    return KeptOnScreen(ReadWindowRect(SettingsSection("LIBRARY"), usual));
}

UINT BinCommand() {
    switch (app.libraryBin) {
    case LibraryBin::Transitions: return IDM_TRANSITIONS_BIN;
    case LibraryBin::Effects: return IDM_EFFECTS_BIN;
    default: return IDM_MEDIA_BIN;
    }
}

// The Listing makes its cells when it is given its size.
void CreateLibraryControls(HWND window) {
    for (const auto& button : buttons)
        CreateChild(window, buttonClass, button.text, button.style, button.id);
    app.mediaTabButton = GetDlgItem(window, IDM_MEDIA_BIN);
    app.transitionsTabButton = GetDlgItem(window, IDM_TRANSITIONS_BIN);
    app.effectsTabButton = GetDlgItem(window, IDM_EFFECTS_BIN);
    app.listingWindow = CreateChild(window, "Listing", "", WS_VSCROLL, IDC_LISTING);
}

RECT ListingRect(HWND window) {
    const RECT client = ClientRect(window);
    return {margin, listingTop, client.right - margin, client.bottom - margin};
}

// A changed size reaches the Listing as WM_SIZE and rebuilds its cells. The whole window is
// repainted because the frame drawn by Paint lies outside the Listing.
void PlaceListing(HWND window) {
    const RECT rect = ListingRect(window);
    MoveWindow(GetDlgItem(window, IDC_LISTING), rect.left, rect.top, Width(rect), Height(rect),
               TRUE);
    InvalidateRect(window, nullptr, TRUE);
}

// The outer width that holds a whole number of cell columns.
int SnappedWidth(int outerWidth) {
    const int surround = FrameAndScrollBarWidth() + 2 * margin;
    // With a surround of 33, an outer width of 600 leaves 567 pixels, or 6.4 columns. That becomes
    // 6, and the result is 33 + 528 = 561. The count is limited to what the screen can hold, but
    // is at least 1.
    const int columns = RoundHalfDown(double(outerWidth - surround) / cellWidth);
    const int fitting = (GetSystemMetrics(SM_CXSCREEN) - surround) / cellWidth;
    return surround + cellWidth * std::max(std::min(columns, fitting), 1);
}

// SetWindowPos sends another WM_SIZE, so this function is entered again from within. A snapped
// width snaps to itself, so the inner call does not resize further. The rectangle is read again
// afterwards to record the final size.
void FollowSize(HWND window) {
    const RECT rect = ScreenRect(window);
    const int width = SnappedWidth(Width(rect));
    if (width != Width(rect))
        SetWindowPos(window, nullptr, 0, 0, width, Height(rect), SWP_NOMOVE | SWP_NOZORDER);
    app.libraryRect = ScreenRect(window);
    PlaceListing(window);
}

void Paint(HWND window) {
    const PaintDC dc(window);
    DrawResourcePicture(dc, "LIBBACKGROUND");
    const auto [left, top, right, bottom] = ListingRect(window);
    DrawBevel(dc, {left - 1, top - 1, right + 1, bottom + 1}, BlackPen(), BlackPen());
    DrawLines(dc, BlackPen(), {{left - 1, bottom + 1}, {right + 1, bottom + 1}});
}

// The close button is in the table as well, so it must be tested first. Ids that are not in the
// table are dropped.
void FollowCommand(HWND window, UINT command) {
    if (command == IDM_LIBRARY_CLOSE)
        PostMessageA(window, WM_CLOSE, 0, 0);
    else if (std::ranges::any_of(buttons, [&](auto& button) { return UINT(button.id) == command; }))
        PostMessageA(app.mainWindow, WM_COMMAND, command, 0);
}

// The rectangle can only be read, and the cells of deselected items only repainted, while the
// window exists, so DestroyWindow comes last.
void Close(HWND window) {
    app.libraryRect = ScreenRect(window);
    if (IsCommandChecked(IDM_SAVE_SETTINGS_ON_EXIT))
        WriteLibraryRect();
    DeselectLibraryItems();
    DestroyWindow(window);
}

// Runs on WM_DESTROY, when the child windows still exist. The cells must go before
// app.listingWindow is cleared, because FinishEditing needs that handle to take the focus from an
// edit and have its text stored.
void Forget() {
    DestroyLibraryCells();
    app.libraryWindow = app.listingWindow = nullptr;
    app.mediaTabButton = app.transitionsTabButton = app.effectsTabButton = nullptr;
    app.libraryOpen = false;
    CheckCommand(IDM_SHOW_LIBRARY, false);
}

} // namespace

bool OpenLibraryWindow(HWND owner) {
    if (app.libraryOpen) {
        SetActiveWindow(app.libraryWindow);
        return true;
    }
    app.libraryWindow = CreatePopup("LibraryWindow", "MAVEK Library", ReadLibraryRect(), owner);
    if (!app.libraryWindow)
        return false;
    CheckCommand(IDM_SHOW_STATS, app.showStats);
    CheckCommand(IDM_SHOW_NOTES, app.showNotes);
    // Being posted, the command waits in the queue while the controls are made below.
    PostMessageA(app.mainWindow, WM_COMMAND, BinCommand(), 0);
    CreateLibraryControls(app.libraryWindow);
    LayoutLibraryBar();
    app.libraryOpen = true;
    return true;
}

void LayoutLibraryBar() {
    const HWND window = app.libraryWindow;
    if (!window)
        return;
    // One sample text sets the size of all the buttons, whatever they say themselves.
    const SIZE text = TextExtent(window, ui.interfaceFont, " NON-RELATIVE ");
    const int height = text.cy + buttonPadding;
    for (const auto& button : buttons) {
        const HWND control = GetDlgItem(window, button.id);
        SetWindowFont(control, ui.interfaceFont);
        MoveWindow(control, barLeft + button.column * (text.cx + buttonGapX),
                   margin + button.row * (height + buttonGapY), text.cx, height, TRUE);
    }
    SetWindowFont(app.listingWindow, ui.notesFont);
    // Both rows with the gap between them, and a margin above and below. With a height of 20 the
    // rows span 4 to 24 and 27 to 47, and the Listing starts at 2 * 24 + 3 = 51.
    listingTop = 2 * (margin + height) + buttonGapY;
    PlaceListing(window);
}

void WriteLibraryRect() {
    if (app.libraryWindow)
        app.libraryRect = ScreenRect(app.libraryWindow);
    WriteWindowRect(SettingsSection("LIBRARY"), app.libraryRect);
}

MAVEK_EXPORT LRESULT CALLBACK LibraryWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_SIZE:
        // Minimizing must not snap the width, rebuild the cells or overwrite app.libraryRect with
        // the minimized place.
        if (wParam != SIZE_MINIMIZED)
            FollowSize(window);
        return 0;
    case WM_QUERYNEWPALETTE: RealizeCellPalettes(); return TRUE;
    case WM_PALETTECHANGED:
        // wParam is the window that caused the change. Answering a change made by this window or a
        // cell would set off the next one, without end.
        if (HWND(wParam) != window && !IsChild(app.listingWindow, HWND(wParam)))
            RealizeCellPalettes();
        return 0;
    case WM_LBUTTONDOWN:
        if (PtInRect(&app.dragGripRect, PointFrom(lParam)))
            BeginWindowMove(window);
        return 0;
    case WM_RBUTTONUP:
        if (PtInRect(&app.dragGripRect, PointFrom(lParam)))
            ShowAboutWindow();
        return 0;
    case WM_COMMAND: FollowCommand(window, LOWORD(wParam)); return 0;
    case WM_CLOSE: Close(window); return 0;
    case WM_DESTROY: Forget(); return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
