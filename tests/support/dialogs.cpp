#include "tests/support/dialogs.h"

#include "common/text.h"

namespace {

thread_local DialogSpy* currentSpy = nullptr;

bool IsMessageBox(HWND dialog) {
    MEMORY_BASIC_INFORMATION code{};
    VirtualQuery(reinterpret_cast<void*>(GetWindowLongPtrW(dialog, DWLP_DLGPROC)), &code,
                 sizeof code);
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
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

LRESULT CALLBACK AfterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const auto& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code != HC_ACTION || call.message != WM_INITDIALOG)
        return CallNextHookEx(nullptr, code, wParam, lParam);
    Attend(*currentSpy, call.hwnd);
    return 0;
}

} // namespace

DialogSpy::DialogSpy(int answer)
    : answer(answer), outer(std::exchange(currentSpy, this)),
      hook(SetWindowsHookExA(WH_CALLWNDPROCRET, AfterMessage, nullptr, GetCurrentThreadId())) {}

DialogSpy::~DialogSpy() {
    UnhookWindowsHookEx(hook);
    currentSpy = outer;
}
