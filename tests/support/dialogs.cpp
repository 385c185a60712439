/*
 * Answers the dialogs of a thread through a hook that sees each WM_INITDIALOG after the dialog has
 * handled it. A DialogSpy makes itself the thread's current spy and sets the hook; the hook passes
 * the dialog to Attend, which ends message boxes and leaves others to onDialog or cancels them.
 * Spies may be nested, and must end in the reverse order, since each puts back the one before it.
 * The remaining functions place the mouse pointer and convert positions.
 */
#include "tests/support/dialogs.h"

#include "common/text.h"
#include "tests/support/scratch.h"

namespace {

thread_local DialogSpy* currentSpy = nullptr;

bool IsMessageBox(HWND dialog) {
    MEMORY_BASIC_INFORMATION code{};
    VirtualQuery(reinterpret_cast<void*>(GetWindowLongPtrW(dialog, DWLP_DLGPROC)), &code,
                 sizeof code);
    // A message box has its dialog procedure inside user32, and the allocation base of a module's
    // code is its module handle.
    return code.AllocationBase == GetModuleHandleA("user32");
}

std::string BoxText(HWND box) {
    const HWND icon = FindWindowExA(box, nullptr, "Static", nullptr);
    return WindowText(FindWindowExA(box, icon, "Static", nullptr));
}

void Attend(DialogSpy& spy, HWND dialog) {
    if (IsMessageBox(dialog)) {
        spy.boxes.push_back({WindowText(dialog), BoxText(dialog)});
        EndDialog(dialog, spy.answer);
    } else if (spy.onDialog) {
        spy.onDialog(dialog);
    } else {
        // Posted rather than sent, so that the dialog finishes starting up before it is cancelled.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code != HC_ACTION || call.message != WM_INITDIALOG)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    // The call is not passed on, so the hook of an outer spy does not attend to the same dialog
    // again.
    Attend(*currentSpy, call.hwnd);
    return 0;
}

} // namespace

// Wine may go on reporting the old place for a moment.
void PointAt(HWND window, POINT at) {
    ClientToScreen(window, &at);
    int agreements = 0;
    WaitUntil([&] {
        POINT now{};
        GetCursorPos(&now);
        // Three readings in a row must agree, and one that differs starts the count again. The
        // step to the next pixel makes the second call a real move.
        agreements = now.x == at.x && now.y == at.y ? agreements + 1 : 0;
        if (agreements == 0) {
            SetCursorPos(at.x + 1, at.y);
            SetCursorPos(at.x, at.y);
        }
        return agreements == 3;
    });
}

// As the system makes a control, each figure for itself.
Corners FromDialogUnits(HWND dialog, int x, int y, int width, int height) {
    RECT units{x, y, width, height};
    MapDialogRect(dialog, &units);
    return {units.left, units.top, units.left + units.right, units.top + units.bottom};
}

Corners PlaceInDialog(HWND control) {
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return {rect.left, rect.top, rect.right, rect.bottom};
}

std::pair<LONG, LONG> CornerInOwner(HWND dialog) {
    POINT corner{};
    ClientToScreen(dialog, &corner);
    ScreenToClient(GetWindow(dialog, GW_OWNER), &corner);
    return {corner.x, corner.y};
}

DialogSpy::DialogSpy(int answer)
    : answer(answer), outer(std::exchange(currentSpy, this)),
      hook(SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId())) {}

DialogSpy::~DialogSpy() {
    // The hook goes first, so it cannot run for a spy that is no longer current.
    UnhookWindowsHookEx(hook);
    currentSpy = outer;
}
