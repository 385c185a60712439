/*
 * Works the batch window by its handles alone, sending the messages that its controls would send
 * and reading back what they show. Rows are found by number inside a panel and cells by control id
 * inside their row, and both the actions and the readings go through that lookup. Most actions use
 * SendMessage, which returns once the window's thread has handled the message; Post and Close only
 * queue theirs, and Close then waits for the thread to end. The window handle must be set before
 * anything else is called.
 */
#include "tests/support/batch_window.h"

#include "tests/support/scratch.h"

#include <gtest/gtest.h>

namespace {

constexpr int firstCellId = 50;
constexpr int timeButtonId = 100;

WPARAM CommandOf(HWND control, int notification) {
    return MAKEWPARAM(GetDlgCtrlID(control), notification);
}

void Notify(HWND control, int notification) {
    SendMessageA(GetParent(control), WM_COMMAND, CommandOf(control, notification), LPARAM(control));
}

HWND Button(HWND window, const std::string& caption) {
    return FindWindowExA(window, nullptr, "BUTTON", caption.c_str());
}

// A row keeps its number in its user data. The search ends at the match or after the last row, and
// then gives null, which RowCount relies on.
HWND RowWindow(HWND window, int row) {
    const HWND panel = FindWindowExA(window, nullptr, "deckWndClass", nullptr);
    HWND each = nullptr;
    do
        each = FindWindowExA(panel, each, "lineclass", nullptr);
    while (each && GetWindowLongPtrA(each, GWLP_USERDATA) != row);
    return each;
}

} // namespace

void BatchDriver::Press(const std::string& caption) const {
    Notify(Button(window, caption), BN_CLICKED);
}

void BatchDriver::Post(const std::string& caption) const {
    PostMessageA(window, WM_COMMAND, CommandOf(Button(window, caption), BN_CLICKED), 0);
}

void BatchDriver::Click(int row, Column column) const {
    Notify(Cell(row, column), BN_CLICKED);
}

void BatchDriver::Type(int row, Column column, const std::string& text) const {
    // Setting the text does not move the focus, so the notice of leaving the cell is sent by hand.
    SendMessageA(Cell(row, column), WM_SETTEXT, 0, LPARAM(text.c_str()));
    Notify(Cell(row, column), EN_KILLFOCUS);
}

void BatchDriver::Close() const {
    // Opened before the window is told to close, because a destroyed window no longer leads to its
    // thread.
    const Handle thread(OpenThread(SYNCHRONIZE, FALSE, GetWindowThreadProcessId(window, nullptr)));
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitUntil([&] { return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0; }));
}

HWND BatchDriver::Cell(int row, Column column) const {
    // Cell ids follow the order of Column: File is 5, so its id is 55.
    return GetDlgItem(RowWindow(window, row), firstCellId + column);
}

std::string BatchDriver::Text(int row, Column column) const {
    return TextOf(Cell(row, column));
}

int BatchDriver::RowCount() const {
    int count = 0;
    // Counts up to the first missing number: rows 0, 1 and 2 give 3.
    while (RowWindow(window, count))
        ++count;
    return count;
}

COLORREF BatchDriver::Background(int row, Column column) const {
    const MemoryDC dc(CreateCompatibleDC(nullptr));
    // The row answers by setting colours in the device context it is handed, and the background is
    // then read from there.
    SendMessageA(RowWindow(window, row), WM_CTLCOLOREDIT, WPARAM(dc.get()),
                 LPARAM(Cell(row, column)));
    return GetBkColor(dc.get());
}

HWND BatchDriver::TimeButton() const {
    return GetDlgItem(window, timeButtonId);
}

HWND BatchDriver::SeekField() const {
    return FindWindowExA(window, nullptr, "EDIT", nullptr);
}

HWND BatchDriver::Focus() const {
    // GetFocus would tell only of the calling thread, so the window's own thread is asked about.
    GUITHREADINFO info{.cbSize = sizeof info};
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}
