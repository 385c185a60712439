#include "tapedeck/window/keyboard.h"

#include "tapedeck/window/bar.h"
#include "tapedeck/window/batch_window.h"
#include "tapedeck/window/grid.h"

namespace {

// The rows are a ring.
void FocusRelative(int rows, int column) {
    FocusCell((batch.focusRow + rows + RowCount()) % RowCount(), column);
}

// Past the end of the row, the focus also moves by rowsAtEnd.
void FocusRight(int rowsAtEnd) {
    if (batch.focusColumn == NOTES_COLUMN)
        FocusRelative(rowsAtEnd, INCLUDE_COLUMN);
    else
        FocusRelative(0, batch.focusColumn + 1);
}

void FocusLeft(int rowsAtEnd) {
    if (batch.focusColumn <= INCLUDE_COLUMN)
        FocusRelative(rowsAtEnd, NOTES_COLUMN);
    else
        FocusRelative(0, batch.focusColumn - 1);
}

bool HandleKeyUnlessEditing(WPARAM key) {
    switch (key) {
    case VK_LEFT: FocusLeft(0); return true;
    case VK_RIGHT: FocusRight(0); return true;
    case VK_UP: FocusRelative(-1, batch.focusColumn); return true;
    case VK_DOWN: FocusRelative(+1, batch.focusColumn); return true;
    case VK_SPACE: batch.editing = true; return true;
    default: return false;
    }
}

bool HandleKey(WPARAM key) {
    const bool back = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_TAB: back ? FocusLeft(-1) : FocusRight(+1); return true;
    case VK_RETURN:
        back ? FocusRelative(-1, batch.focusColumn) : FocusNextRow(batch.focusColumn);
        return true;
    case VK_DELETE: DeleteSelectedRows(); return true;
    default: return !batch.editing && HandleKeyUnlessEditing(key);
    }
}

} // namespace

// A Delete typed into the seek field must not delete rows.
bool HandleGridKey(const MSG& message) {
    if (IsSeekField(message.hwnd))
        return false;
    if (message.message == WM_KEYDOWN)
        return HandleKey(message.wParam);
    return (message.message == WM_KEYUP || message.message == WM_CHAR) &&
           message.wParam == VK_RETURN;
}
