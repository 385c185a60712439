/*
 * Checks the main window of the running editor: grey commands, exported procedures, the layout of
 * the video and sound areas, zoom, mode buttons, fonts and the library's state during a dialog.
 * Tests act through commands and window messages and compare the controls with the shared state in
 * app, view, prefs and ui. The window outlives each test, so settings that are switched or sizes
 * that are changed are brought back at the end. The swap file test needs no window and hands
 * made-up host facts straight to its function.
 */
#include "running_editor.h"

#include "common/geometry.h"
#include "common/modules.h"
#include "common/profile.h"
#include "common/text.h"
#include "core/ui.h"
#include "shell/swap_file.h"
#include "windows/timeline/splitter.h"

namespace {

using MainWindow = RunningEditor;

TEST_F(MainWindow, WithoutTapedeckItsCommandsAreGrey) {
    EXPECT_TRUE(spy.boxes.empty());
    for (const int id : {IDM_BATCH_CAPTURE, IDM_PRINT_TO_TAPE, IDM_PRINT_TO_TAPE_SELECTION})
        EXPECT_FALSE(IsEnabled(id)) << id;
    // A command that does not depend on the DLL shows that the menu is not grey as a whole.
    EXPECT_TRUE(IsEnabled(IDM_MAKE_FILE));
}

TEST_F(MainWindow, TheProceduresAreExportedByName) {
    // A null module stands for the running program, so these exact, undecorated names must be in
    // its own export table.
    for (const char* name : {"MainWndProc", "AboutWndProc", "ItemMediaWndProc", "PreviewWndProc",
                             "CThumbnailsThread", "VEffGetFrameProc", "TestAbort"})
        EXPECT_TRUE(GetProcAddress(nullptr, name)) << name;
}

TEST_F(MainWindow, TheSplitterCollapsesAnAreaNearEitherEndAndKeepsThatThroughAResize) {
    RECT limits;
    SendMessageA(app.mainWindow, SPLITTER_GETLIMITS, IDC_SPLITTER, LPARAM(&limits));
    // The video area goes when the splitter is less than 60 pixels below the upper limit, so top +
    // 59 hides it and top + 60 keeps it. The sound area goes when it is less than 30 above the
    // lower limit, so bottom - 30 keeps it and bottom - 29 hides it.
    const struct {
        LONG y;
        bool video, sound;
    } cases[] = {{limits.top + 59, false, true},
                 {limits.top + 60, true, true},
                 {limits.bottom - 30, true, true},
                 {limits.bottom - 29, true, false}};
    for (const auto& [y, video, sound] : cases) {
        SendMessageA(app.mainWindow, SPLITTER_SETPOSITION, IDC_SPLITTER, y);
        // The window grows and shrinks again, ending at the 500 it was started with.
        for (const int height : {600, 500}) {
            MoveWindow(app.mainWindow, 0, 0, 1000, height, true);
            EXPECT_EQ(bool(GetDlgItem(app.mainWindow, IDC_VIDEO_ROW_SCROLL)), video) << y;
            EXPECT_EQ(bool(GetDlgItem(app.mainWindow, IDC_SOUND_ROW_SCROLL)), sound) << y;
            // The splitter has to stand exactly at y only while both areas are shown.
            EXPECT_TRUE(!video || !sound || app.splitY == y) << y;
        }
    }
}

TEST_F(MainWindow, TheRowsKeepTheirSizeWhenTheStatusBarComesAndGoes) {
    const RECT area = ScreenRect(app.soundArea);
    const int height = app.clientHeight;
    // The window gives way and not the rows: hiding the bar shortens the client area by the bar's
    // height, showing it restores that, and the sound area's lower edge stays put on the screen.
    for (const int change : {-app.statusBarHeight, 0}) {
        Do(IDM_SHOW_STATUS_BAR);
        EXPECT_EQ(app.clientHeight, height + change);
        EXPECT_EQ(ScreenRect(app.soundArea).bottom, area.bottom);
    }
}

TEST_F(MainWindow, TheZoomSpinReachesBeyondTheMenuAndStopsAtTheLastLevel) {
    // Twenty steps are more than there are levels, so the last ones must have no effect. Level 14
    // lies beyond the menu, so its last entry must not be checked.
    for (int step = 0; step < 20; ++step)
        SendMessageA(app.mainWindow, WM_VSCROLL, SB_LINEUP, LPARAM(app.zoomSpin));
    EXPECT_EQ(view.zoomLevel, 14);
    EXPECT_FALSE(IsCommandChecked(IDM_ZOOM_LAST));
    Do(IDM_ZOOM_1_SECOND);
    EXPECT_EQ(view.zoomLevel, 3);
    EXPECT_TRUE(IsCommandChecked(IDM_ZOOM_1_SECOND));
}

TEST_F(MainWindow, TheModeButtonsSwitchTheirModeOnAndOffAgain) {
    // Each mode has two neighbouring ids, firstId for on and firstId + 1 for off. The button
    // carries the one that a click should send next, while the menu's check mark stays with
    // firstId.
    for (const auto& [button, mode] : {std::pair(app.relativeButton, &prefs.relativeMode),
                                       std::pair(app.splitToolButton, &prefs.splitTool)}) {
        const int firstId = GetDlgCtrlID(button);
        Do(firstId);
        EXPECT_TRUE(*mode && IsCommandChecked(firstId));
        EXPECT_EQ(GetDlgCtrlID(button), firstId + 1);
        Do(firstId + 1);
        EXPECT_FALSE(*mode || IsCommandChecked(firstId));
    }
}

TEST_F(MainWindow, TheLibraryRestsWhileADialogIsOpen) {
    // Starting with true makes the test fail as well when no dialog opens.
    bool enabled = true;
    spy.onDialog = [&](HWND dialog) {
        enabled = IsWindowEnabled(app.libraryWindow);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    Do(IDM_MAKE_FILE);
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(IsWindowEnabled(app.libraryWindow));
}

TEST_F(MainWindow, TheFontDialogsTakeTheFontInUseBackUnchanged) {
    spy.onDialog = [](HWND dialog) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); // for a dialog that refused its OK
    };
    const auto height = [](HFONT font) {
        const WindowDC dc(app.mainWindow);
        const Selected selected(dc, font);
        TEXTMETRICA metrics{};
        GetTextMetricsA(dc, &metrics);
        return metrics.tmHeight;
    };
    for (const auto& [command, font] : {std::pair(IDM_INTERFACE_FONT, &ui.interfaceFont),
                                        std::pair(IDM_NOTES_FONT, &ui.notesFont)}) {
        SCOPED_TRACE(command);
        const HFONT before = *font;
        const int heightBefore = height(before);
        Do(command);
        EXPECT_TRUE(spy.boxes.empty()) << spy.boxes.at(0).text;
        // A new handle shows that the font was made again from the dialog's reply, and the equal
        // height that its size survived the way there and back.
        EXPECT_NE(*font, before);
        EXPECT_EQ(height(*font), heightBefore);
    }
}

TEST(SwapFile, OnlyAnOldHostWithALargeSwapFileIsOfferedASmallerOne) {
    constexpr uint64_t megabyte = 1 << 20;
    const ProfileSection section = {"system.ini", "386Enh"};
    // The first three rows ask nothing and go on. The last two differ only in the answer: IDCANCEL
    // goes on and leaves the setting at 0, while IDNO stops and writes 922.
    const struct {
        HostFacts host;
        int answer;
        bool asks, goesOn;
    } cases[] = {{{4, 0, megabyte, 2 * megabyte}, IDNO, false, true},
                 {{3, 51, megabyte, 2 * megabyte}, IDNO, false, true},
                 {{3, 1, 2 * megabyte, megabyte}, IDNO, false, true},
                 {{3, 1, megabyte, 2 * megabyte}, IDCANCEL, true, true},
                 {{3, 1, megabyte, 2 * megabyte}, IDNO, true, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        const DialogSpy spy(row.answer);
        WriteNumber(section, "MaxPagingFileSize", 0);
        EXPECT_EQ(CheckSwapFileSize(row.host), row.goesOn);
        EXPECT_EQ(spy.boxes.size(), row.asks ? 1u : 0u);
        EXPECT_EQ(ReadNumber(section, "MaxPagingFileSize", 0), row.goesOn ? 0 : 922);
    }
}

TEST_F(MainWindow, PaintingAFilmstripSwallowsNoKey) {
    const Item& item = Place(0, 0, 30);
    // The key waits in the queue while UpdateWindow has the item painted at once. Painting code
    // that took messages from the queue would remove it, and the search below would find nothing.
    PostMessageA(app.mainWindow, WM_KEYDOWN, VK_RIGHT, 0);
    UpdateWindow(item.window);
    MSG key;
    EXPECT_TRUE(PeekMessageA(&key, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
}

} // namespace
