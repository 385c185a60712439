/*
 * Thin helpers over the shared app record: they find items by command id in its main menu, reach
 * two popups by position, and start window timers.
 */
#include "core/app_state.h"

#include "core/messages.h"

void CheckCommand(UINT command, bool checked) {
    CheckMenuItem(app.mainMenu, command, checked ? MF_CHECKED : MF_UNCHECKED);
}

bool IsCommandChecked(UINT command) {
    const UINT state = GetMenuState(app.mainMenu, command, MF_BYCOMMAND);
    // GetMenuState answers -1 for a missing item; as that has all bits set, it would otherwise
    // pass for checked.
    return state != UINT(-1) && (state & MF_CHECKED);
}

void EnableCommand(UINT command, bool enabled) {
    EnableMenuItem(app.mainMenu, command, enabled ? MF_ENABLED : MF_GRAYED);
}

HMENU UndoMenu() {
    // Counted from 0, so inserting a menu before this one means changing the number.
    constexpr int editMenuPosition = 1;
    return GetSubMenu(GetSubMenu(app.mainMenu, editMenuPosition), 0);
}

HMENU AddItemMenu() {
    constexpr int libraryMenuPosition = 7;
    return GetSubMenu(GetSubMenu(app.mainMenu, libraryMenuPosition), 0);
}

bool StartTimer(HWND window, UINT_PTR id, UINT milliseconds) {
    // Each Retry asks the system again; any other answer ends the loop with false and no timer.
    while (!SetTimer(window, id, milliseconds, nullptr)) {
        if (ShowMessage(window, MessageCode::TooManyTimers, {}, {},
                        MB_ICONWARNING | MB_RETRYCANCEL) != IDRETRY)
            return false;
    }
    return true;
}
