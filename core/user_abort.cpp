/*
 * Looks into the calling thread's message queue for signs that the user wants the running
 * operation to stop, and sets userAbort when it finds one. CheckUserAbort limits how often that
 * happens, then tries the Esc key in one of two ways, and after it the pointer.
 */
#include "core/user_abort.h"

#include "common/geometry.h"
#include "core/time_scale.h"
#include "core/upcalls.h"
#include "core/view.h"

namespace {

// A look at the queue costs as much as composing several rows.
constexpr DWORD msBetweenLooks = 4;

DWORD lastLook = 0;

// Removes key messages up to and including the first press of Esc; later ones stay in the queue.
bool TakeEscapeKey() {
    MSG message;
    while (PeekMessageA(&message, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) {
        if (message.message == WM_QUIT) { // it gets past every filter, and is not ours to take
            PostQuitMessage(int(message.wParam));
            break;
        }
        if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE)
            return true;
    }
    return false;
}

bool IsWaiting(UINT kind, MSG& message) {
    // The second test keeps out WM_QUIT, which the filter lets through.
    return PeekMessageA(&message, nullptr, kind, kind, PM_NOREMOVE) && message.message == kind;
}

// Peeks before it removes, so another key waiting in front of Esc stays, and hides the Esc until
// it is taken.
bool TakeEscapeKeyIfNext() {
    MSG message;
    return IsWaiting(WM_KEYDOWN, message) && message.wParam == VK_ESCAPE &&
           PeekMessageA(&message, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE);
}

bool HasPointerMovedOn() {
    MSG message;
    // A move within the same tick does not count, nor does any move once the button's release is
    // waiting.
    return (view.rulerScrubbing || IsItemDragUnderWay()) && IsWaiting(WM_MOUSEMOVE, message) &&
           SnapXToTick(PointFrom(message.lParam).x).frame != view.position &&
           !IsWaiting(WM_LBUTTONUP, message);
}

} // namespace

bool CheckUserAbort() {
    const DWORD now = GetTickCount();
    // Between looks the flag is still answered, so a stop set by another thread is seen at once.
    if (watchesForAbort && now - lastLook >= msBetweenLooks) {
        lastLook = now;
        if ((keepTypedKeys ? TakeEscapeKeyIfNext() : TakeEscapeKey()) || HasPointerMovedOn())
            userAbort = true;
    }
    return userAbort;
}
