// A user who tries everything: menu commands, clicks, drags and keys at random, on a composition
// with clips and a transition, while every dialog that comes up is answered at random too. The
// editor must neither end nor stop taking messages.
//
// The same seed gives the same steps: --gtest_random_seed picks another stream, and the
// environment variable MAVEK_RANDOM_STEPS sets how many steps it runs.

#include "common/modules.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"

#include <gtest/gtest.h>

#include <random>

namespace {

constexpr int defaultSteps = 150;

// Of the menu bar, all of them.
constexpr int menusToUse = 10;

// How far a drag goes at most, each way, and in how many moves.
constexpr SIZE dragReach{100, 40};
constexpr int dragSteps = 4;

constexpr int areas[] = {IDC_VIDEO_AREA, IDC_SOUND_AREA, IDC_RULER};
constexpr UINT keys[] = {VK_DELETE, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_SPACE, VK_ESCAPE,
                         VK_UP,     VK_DOWN, VK_PRIOR, VK_NEXT, 'S',    'R',      'Z'};
constexpr int answers[] = {IDCANCEL, IDNO, IDOK, IDYES};

const char* const lastingWindows[] = {"StudioMain", "LibraryWindow", "Preview", "ItemFloater"};

int StepCount() {
    const char* steps = std::getenv("MAVEK_RANDOM_STEPS");
    return steps ? std::atoi(steps) : defaultSteps;
}

std::string ClassOf(HWND window) {
    char name[100] = "";
    GetClassNameA(window, name, sizeof name);
    return name;
}

struct RandomUse : testing::Test {
    Editor editor;
    std::mt19937 random{uint32_t(GTEST_FLAG_GET(random_seed))};
    std::string history;

    int Below(size_t count) { return int(random() % count); }
    auto Pick(const auto& choices) { return choices[Below(std::size(choices))]; }
    POINT PointIn(HWND window) {
        RECT area{};
        GetClientRect(window, &area);
        return {Below(std::max<LONG>(area.right, 1)), Below(std::max<LONG>(area.bottom, 1))};
    }

    void PlaceClips() {
        LoadAllFileDlls();
        editor.AddFile(
            MakeClip(editor.folder / "one", {.frames = 40, .sound = MakeWaveFormat(22050, 16, 1)}));
        editor.AddFile(MakeClip(editor.folder / "two", {.frames = 30, .mark = 5}));
        editor.AddFile(ModuleFolder(nullptr) + "dissolve.tra", IDM_ADD_TRANSITION);
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
        editor.DragFromLibrary(1, IDC_VIDEO_AREA, {60, 90});
    }

    // Answers a dialog, or closes a window that only lasts while it is used.
    bool AnswerWhatIsOnTop() {
        for (const HWND window : editor.Windows()) {
            const std::string name = ClassOf(window);
            if (std::ranges::count(lastingWindows, name))
                continue;
            if (name == "AboutMAVEK") { // goes with a click
                history += " click About";
                PostMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
                PostMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
                return true;
            }
            int button = Pick(answers);
            if (!IsWindowEnabled(GetDlgItem(window, button)))
                button = IDCANCEL;
            history += " answer " + std::to_string(button);
            if (const HWND control = GetDlgItem(window, button); IsWindowEnabled(control))
                PostMessageA(control, BM_CLICK, 0, 0);
            else
                PostMessageA(window, WM_CLOSE, 0, 0);
            return true;
        }
        return false;
    }

    // Through the menu bar by keyboard, as the menus are another process's: grey items do not
    // take the Enter, and submenus open with it.
    void GiveACommand() {
        const HWND main = editor.MainWindow();
        // The menu takes each key only once it is tracking.
        const auto press = [&](UINT key, int times = 1) {
            for (int time = 0; time < times; ++time)
                PostMessageA(main, WM_KEYDOWN, key, 0);
            editor.Settle();
        };
        const int menu = Below(menusToUse);
        history += " menu " + std::to_string(menu);
        PostMessageA(main, WM_SYSCOMMAND, SC_KEYMENU, 0);
        editor.Settle();
        press(VK_RIGHT, menu);
        press(VK_DOWN);
        for (int level = 0; level < 2; ++level) {
            const int downs = Below(12);
            history += " " + std::to_string(downs);
            press(VK_DOWN, downs);
            press(VK_RETURN);
        }
        press(VK_ESCAPE, 3);
    }

    // A click, a double click, a right click or a drag, at a random place of a random area or of
    // a window in it.
    void UseTheMouse() {
        HWND window = GetDlgItem(editor.MainWindow(), Pick(areas));
        POINT at = PointIn(window);
        if (const HWND child = ChildWindowFromPointEx(window, at, CWP_SKIPINVISIBLE);
            child && child != window && Below(2)) {
            MapWindowPoints(window, child, &at, 1);
            window = child;
        }
        const int gesture = Below(4);
        history += " mouse " + std::to_string(gesture) + " at " + std::to_string(at.x) + "," +
                   std::to_string(at.y);
        const auto post = [&](UINT message, WPARAM keys, POINT point) {
            PostMessageA(window, message, keys, MAKELPARAM(point.x, point.y));
        };
        const auto click = [&](UINT down, WPARAM keys, UINT up) {
            post(down, keys, at);
            post(up, 0, at);
        };
        switch (gesture) {
        case 0: click(WM_LBUTTONDOWN, MK_LBUTTON, WM_LBUTTONUP); break;
        case 1:
            click(WM_LBUTTONDOWN, MK_LBUTTON, WM_LBUTTONUP);
            click(WM_LBUTTONDBLCLK, MK_LBUTTON, WM_LBUTTONUP);
            break;
        case 2: click(WM_RBUTTONDOWN, MK_RBUTTON, WM_RBUTTONUP); break;
        default: {
            post(WM_LBUTTONDOWN, MK_LBUTTON, at);
            const POINT to{at.x + Below(2 * dragReach.cx) - dragReach.cx,
                           at.y + Below(2 * dragReach.cy) - dragReach.cy};
            for (int step = 1; step <= dragSteps; ++step)
                post(WM_MOUSEMOVE, MK_LBUTTON,
                     {at.x + (to.x - at.x) * step / dragSteps,
                      at.y + (to.y - at.y) * step / dragSteps});
            post(WM_LBUTTONUP, 0, to);
        }
        }
    }

    void PressAKey() {
        const UINT key = Pick(keys);
        history += " key " + std::to_string(key);
        PostMessageA(editor.MainWindow(), WM_KEYDOWN, key, 0);
        PostMessageA(editor.MainWindow(), WM_KEYUP, key, 0);
    }
};

TEST_F(RandomUse, TheEditorSurvivesAnythingAUserMightDo) {
    editor.Start();
    PlaceClips();
    for (int step = 0, steps = StepCount(); step < steps && !HasFailure(); ++step) {
        SCOPED_TRACE("after" + history);
        if (!AnswerWhatIsOnTop()) {
            switch (Below(5)) {
            case 0:
            case 1: GiveACommand(); break;
            case 2:
            case 3: UseTheMouse(); break;
            default: PressAKey();
            }
        }
        ASSERT_NO_THROW(editor.Settle());
        if (editor.HasEnded()) { // by Exit, from the menu
            ASSERT_EQ(editor.WaitForEnd(), 0u);
            editor.Start();
            PlaceClips();
        }
    }
    // Leaves without saving, through whatever is still open.
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_EXIT, 0);
    ASSERT_TRUE(WaitUntil([&] {
        for (const HWND window : editor.Windows()) {
            if (ClassOf(window) == "#32770")
                PostMessageA(window, WM_COMMAND,
                             IsWindow(GetDlgItem(window, IDNO)) ? IDNO : IDCANCEL, 0);
        }
        return editor.Windows().empty();
    })) << history;
    EXPECT_EQ(editor.WaitForEnd(), 0u);
}

} // namespace
