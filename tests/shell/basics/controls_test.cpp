/*
 * Sends mouse messages straight to the button and spin controls and compares what their parent
 * hears. Listen collects the notifications in `heard`, and Gesture hands them over and empties the
 * list for the next gesture. No message loop runs here, so a control must send its notification
 * rather than post it.
 */
#include "core/command_ids.h"
#include "core/ui.h"
#include "shell/controls/button.h"
#include "shell/controls/spin.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Heard = std::vector<std::pair<UINT, WPARAM>>;
Heard heard;

LRESULT CALLBACK Listen(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The whole wParam is kept, so a notification code in its upper half would fail the
    // comparison.
    if (message == WM_COMMAND || message == WM_VSCROLL)
        heard.emplace_back(message, wParam);
    return DefWindowProcA(window, message, wParam, lParam);
}

HWND Create(const char* name, WNDPROC procedure, HWND parent, UINT_PTR id) {
    // Registering a name again fails without harm, since the class from the first call remains.
    // The extra bytes give each window room for one pointer.
    const WNDCLASSA windowClass{
        .lpfnWndProc = procedure, .cbWndExtra = sizeof(void*), .lpszClassName = name};
    RegisterClassA(&windowClass);
    return CreateWindowA(name, "Text", parent ? WS_CHILD : WS_POPUP, 0, 0, 40, 20, parent,
                         reinterpret_cast<HMENU>(id), nullptr, nullptr);
}

// Client points in a control of 40 x 20: y 5 and 15 lie in different halves, and x 50 is beyond
// the right edge.
constexpr LPARAM upper = MAKELPARAM(5, 5), lower = MAKELPARAM(5, 15), outside = MAKELPARAM(50, 5);

Heard Gesture(HWND control, std::initializer_list<std::pair<UINT, LPARAM>> messages) {
    for (const auto& [message, point] : messages)
        SendMessageA(control, message, 0, point);
    return std::exchange(heard, {});
}

struct Controls : testing::Test {
    Owned<HWND, DestroyWindow> parent{Create("Listener", Listen, nullptr, 0)};
};

} // namespace

TEST_F(Controls, AButtonCommandsWhenItIsReleasedWhereItWasPressed) {
    const HWND button = Create(buttonClass, BrevikButtonWndProc, parent.get(), IDM_SEPARATE);
    const Heard once{{WM_COMMAND, IDM_SEPARATE}};
    EXPECT_EQ(Gesture(button, {{WM_LBUTTONDOWN, upper}, {WM_LBUTTONUP, lower}}), once);
    EXPECT_EQ(Gesture(button, {{WM_RBUTTONDOWN, upper}, {WM_RBUTTONUP, lower}}), once);
    EXPECT_EQ(Gesture(button, {{WM_LBUTTONDOWN, upper}, {WM_LBUTTONUP, outside}}), Heard());

    Gesture(button, {{WM_LBUTTONDOWN, upper}});
    // Losing the capture ends the press, so the release that follows commands nothing.
    ReleaseCapture();
    EXPECT_EQ(Gesture(button, {{WM_LBUTTONUP, upper}}), Heard());
    // Windows keeps real input from a disabled window but not sent messages, so the procedure has
    // to refuse them itself.
    EnableWindow(button, FALSE);
    EXPECT_EQ(Gesture(button, {{WM_LBUTTONDOWN, upper}, {WM_LBUTTONUP, upper}}), Heard());

    const HWND undo = Create(buttonClass, BrevikButtonWndProc, parent.get(), IDM_UNDO_POPUP);
    // This button commands at the press, and its release adds nothing.
    EXPECT_EQ(Gesture(undo, {{WM_LBUTTONDOWN, upper}}), (Heard{{WM_COMMAND, IDM_UNDO_POPUP}}));
    EXPECT_EQ(Gesture(undo, {{WM_LBUTTONUP, upper}}), Heard());
}

TEST_F(Controls, ASpinStepsOnceForEachPressOfAHalf) {
    const HWND spin = Create(spinClass, BrevikMicroScrollWndProc, parent.get(), IDC_ZOOM_SPIN);
    // Three presses arrive, the second while the first button is still down, and just two steps
    // may come out.
    EXPECT_EQ(Gesture(spin, {{WM_LBUTTONDOWN, upper},
                             {WM_RBUTTONDOWN, lower},
                             {WM_LBUTTONUP, lower},
                             {WM_LBUTTONDOWN, lower},
                             {WM_LBUTTONUP, outside}}),
              (Heard{{WM_VSCROLL, SB_LINEUP}, {WM_VSCROLL, SB_LINEDOWN}}));
    EnableWindow(spin, FALSE);
    EXPECT_EQ(Gesture(spin, {{WM_LBUTTONDOWN, upper}}), Heard());
}
