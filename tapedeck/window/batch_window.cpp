/*
 * Sets up and takes down the batch window together with the state in batch, and sends its messages
 * on: button clicks and times to the bar, news about rows to their cells. The constructor makes
 * the state ready before the window, and the panel and bar after it. The destructor takes the
 * windows away first, and then the state and classes they rely on.
 */
#include "tapedeck/window/batch_window.h"

#include "common/geometry.h"
#include "common/modules.h"
#include "tapedeck/engine/time_code.h"
#include "tapedeck/window/bar.h"
#include "tapedeck/window/cells.h"
#include "tapedeck/window/grid.h"
#include "tapedeck/window/notices.h"
#include "tapedeck/window/row_window.h"

#include <algorithm>

DeckWindowState batch;

namespace {

constexpr WPARAM systemCommandBits = 0xFFF0;
constexpr RECT firstPlace = RectAt(50, 50, rowWidth, 250);

void FitPanel(HWND window) {
    const RECT client = ClientRect(window);
    // In a window lower than the bar the panel gets height 0, not a negative one.
    MoveWindow(batch.gridPanel, 0, barHeight, Width(client),
               std::max(0, Height(client) - barHeight), TRUE);
}

// The quit message also ends whatever box or dialog this thread is showing.
LRESULT CALLBACK DeckTopWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The system uses the low four bits itself, so they are masked off before the comparison.
    if (message == WM_SYSCOMMAND && (wParam & systemCommandBits) == SC_CLOSE)
        message = WM_CLOSE;
    switch (message) {
    case WM_SIZE: FitPanel(window); return 0;
    case WM_COMMAND: PressBarButton(LOWORD(wParam), HIWORD(wParam)); return 0;
    // Only ends the loop. The window stands until ~BatchWindow, so RunWindow can still commit and
    // write back the rows.
    case WM_CLOSE: PostQuitMessage(0); return 0;
    case WM_DECK_TIME: ShowTimeOnBar(int32_t(lParam)); return 0;
    case WM_SEEK_TARGET: ShowTargetOnBar(int32_t(lParam)); return 0;
    // The message carries the row's id, since its index may have changed by the time it arrives.
    case WM_ROW_FILE: RefreshFileCell(RowIndex(int32_t(lParam))); return 0;
    case WM_ROW_POINTS: RefreshPointCells(RowIndex(int32_t(lParam))); return 0;
    case WM_NOTICE: ShowWaitingNotices(); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

void RegisterPlainClass(const char* name, WNDPROC procedure) {
    const WNDCLASSA plain{.lpfnWndProc = procedure,
                          .hInstance = ThisModule(),
                          .hCursor = LoadCursor(nullptr, IDC_ARROW),
                          .hbrBackground = HBRUSH(COLOR_WINDOW + 1),
                          .lpszClassName = name};
    RegisterClassA(&plain);
}

} // namespace

BatchWindow::BatchWindow() {
    batch = {.settings = ReadDeckSettings()};
    counting.frameRate = batch.settings.frameRate;
    counting.dropFrame = false;
    RegisterPlainClass(topClass, DeckTopWndProc);
    RegisterPlainClass(panelClass, DeckListWndProc);
    RegisterPlainClass(rowClass, DeckLineWndProc);
    RegisterCellClasses();
    batch.window = CreateWindowA(topClass, "Batch Capture", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                                 firstPlace.left, firstPlace.top, Width(firstPlace),
                                 Height(firstPlace), nullptr, nullptr, ThisModule(), nullptr);
    // Leaves the object false, and RunWindow then opens no deck link.
    if (!batch.window)
        return;
    CreateGrid();
    CreateBar();
    FitPanel(batch.window);
}

// The classes must not outlive the library, which may be unloaded next.
BatchWindow::~BatchWindow() {
    DestroyWindow(batch.window);
    // After DestroyWindow, whose messages still reach procedures that use batch.
    batch = {};
    ClearRows();
    ForgetNotices();
    for (const char* name : {topClass, panelClass, rowClass, editCellClass, boxCellClass})
        UnregisterClassA(name, ThisModule());
}

HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, RECT place,
                 int id) {
    // For a child window the menu argument is its id, which WM_COMMAND brings back.
    return CreateWindowA(className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                         Width(place), Height(place), parent, HMENU(INT_PTR(id)), ThisModule(),
                         nullptr);
}
