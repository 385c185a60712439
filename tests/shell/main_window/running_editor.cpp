/*
 * Starts the editor once in the test process, resets it for each test and provides the means to
 * steer it. The constructor calls StartEditor only while there is no main window, so later tests
 * reuse the same editor and rely on the destructor to empty it. Commands go through the message
 * queue, which is then worked off until nothing is left.
 */
#include "running_editor.h"

#include "common/modules.h"
#include "core/time.h"
#include "shell/life_cycle.h"
#include "tests/support/clips.h"
#include "windows/library/entries.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/selection.h"

#include <dlgs.h>

namespace {

constexpr int fps = 30;

void StartEditor() {
    // This has to come before StartUp, since tests count on the tape commands being grey.
    RemoveFile(ModuleFolder(nullptr) + "tapedeck.dll");
    ASSERT_EQ(StartUp(GetModuleHandleA(nullptr), SW_SHOW), std::nullopt);
    DestroyWindow(app.aboutWindow);
    RunningEditor::TakeMessages();
    MoveWindow(app.mainWindow, 0, 0, 1000, 500, true);
}

} // namespace

RunningEditor::RunningEditor() {
    if (!app.mainWindow)
        StartEditor();
    ActiveSet().fps = fps;
    ActiveSet().bitDepth = 24;
    ActiveSet().compressor = {.fccHandler = FourCC("DIB ")};
    prefs.relativeMode = false;
    view.position = view.firstVisibleFrame = 0;
    RefreshTimeline();
    Do(IDM_SPLIT_SCREEN);
}

RunningEditor::~RunningEditor() {
    // With the flag still set, IDM_CLOSE would ask about saving, and a cancelled save would leave
    // the project to the next test.
    app.projectModified = false;
    Do(IDM_CLOSE);
}

void RunningEditor::TakeMessages() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}

void RunningEditor::Do(int command) {
    PostCommand(command);
    TakeMessages();
}

void RunningEditor::WillChoose(const std::string& name) {
    spy.onDialog = [name](HWND dialog) {
        // Child dialogs are passed over, because the name field and OK belong to the dialog around
        // them.
        if (GetWindowLongA(dialog, GWL_STYLE) & WS_CHILD)
            return;
        SetDlgItemTextA(dialog, GetDlgItem(dialog, cmb13) ? cmb13 : edt1, name.c_str());
        // Posted and not sent, so that the dialog can finish opening before it is told to close.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
}

Item& RunningEditor::LibraryClip() {
    // A clip is made only for an empty library; otherwise the first item is returned, whatever a
    // test has put there.
    if (LibrarySources.empty()) {
        const ClipRecipe recipe{.frames = 30, .rate = fps, .sound = MakeWaveFormat(22050, 16, 1)};
        AddFileToLibrary("avi", MakeClip(folder / "clip", recipe), "");
    }
    return *CollectLibraryItems(LibrarySources).at(0);
}

Item& RunningEditor::Place(int startFrame, int in, int out, int row) {
    Item* item = CreateItem(*LibraryClip().source, {.videoRow = row,
                                                    .soundRow = row,
                                                    .start = FramesToMs(startFrame),
                                                    .inPoint = FramesToMs(in),
                                                    .outPoint = FramesToMs(out) - outPointMargin,
                                                    .name = "clip"});
    if (!item)
        throw std::runtime_error("the clip cannot be placed");
    UpdateItemWindows();
    MakeItemCurrent(*item);
    return *item;
}

bool IsEnabled(int command) {
    // GetMenuState gives -1 for a command that the menu lacks, which has the grey bit set, so such
    // a command counts as not enabled.
    return !(GetMenuState(app.mainMenu, command, MF_BYCOMMAND) & MF_GRAYED);
}
