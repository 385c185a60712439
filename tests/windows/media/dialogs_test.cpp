/*
 * Runs the export and speed dialogs as a user would, and checks where four dialog templates
 * appear. The dialogs are modal, so the typing and clicking is done by spy.onDialog, set before
 * each call. It posts the closing command instead of sending it, so that the dialog ends after the
 * hook has returned.
 */
#include "common/dialog_controls.h"
#include "core/time.h"
#include "model/undo.h"
#include "tests/windows/editor_test.h"
#include "windows/dialog_ids.h"
#include "windows/export_dialog.h"
#include "windows/speed_dialog.h"

namespace {

using MediaDialogs = EditorTest;

TEST_F(MediaDialogs, ExportPutsABareNameIntoTheFolderAndRefusesAnUnusableOne) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"take1.avi", "E:\\clips\\take1.avi"},
        {"F:\\out\\final.avi", "F:\\out\\final.avi"},
        {"", std::nullopt},
        {std::string(999, 'x'), std::nullopt},
    };
    for (const auto& [typed, expected] : cases) {
        spy.onDialog = [&](HWND dialog) {
            EXPECT_EQ(ControlText(dialog, IDC_EXPORT_NAME), "E:\\clips\\OUTPUT");
            SetControlText(dialog, IDC_EXPORT_NAME, typed);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
            // A refused name leaves the dialog open, so without this Cancel the call would not
            // return.
            if (!expected)
                PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        EXPECT_EQ(RunExportFileDialog(app.mainWindow, "AVI", "E:\\clips\\"), expected);
    }
    EXPECT_EQ(spy.boxes.size(), 2u);
}

TEST_F(MediaDialogs, DoublingTheSpeedHalvesTheClipUntilItIsUndone) {
    // 30 frames at 15 a second last 2000 ms, and at 30 a second 1000 ms.
    Item& clip = Place(AddClip("clip", {.frames = 30, .rate = 15}));
    EXPECT_FALSE(ChangeItemSpeed(clip));

    spy.onDialog = [](HWND dialog) {
        SetControlText(dialog, IDC_NEW_RATE, "30");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    ASSERT_TRUE(ChangeItemSpeed(clip));
    // 1,000,000 / 30, rounded down.
    EXPECT_EQ(clip.rateScale, 33333u);
    EXPECT_EQ(clip.sourceLength, 1000);
    EXPECT_EQ(WholeFrameTime(clip.outPoint), 1000);
    UndoToEntry(0);
    EXPECT_EQ(clip.sourceLength, 2000);
}

TEST_F(MediaDialogs, TheSpeedEditKnowsNamesAndLimits) {
    spy.onDialog = [](HWND dialog) {
        EXPECT_EQ(ControlText(dialog, IDC_SOURCE_RATE), "25.000000"); // 50 fields
        // A known name turns into its rate, an unfinished one is left alone while it is typed, and
        // numbers are held between 1 and 32000.
        const std::pair<const char*, const char*> cases[] = {
            {"original rate", "50.000000"}, {"FILM", "24"},   {"Fil", "Fil"},
            {"40000", "32000.000000"},      {"12.5", "12.5"}, {"0", "1.000000"}};
        for (const auto& [typed, shown] : cases) {
            SetControlText(dialog, IDC_NEW_RATE, typed);
            // Setting the text by code does not notify the dialog as typing would.
            SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_NEW_RATE, CBN_EDITCHANGE), 0);
            EXPECT_EQ(ControlText(dialog, IDC_NEW_RATE), shown);
        }
        // The rate stands at its minimum of 1, so down changes nothing and up gives 2. Had it gone
        // to 0, up would show 1.
        SendMessageA(dialog, WM_VSCROLL, SB_LINEDOWN, 0);
        SendMessageA(dialog, WM_VSCROLL, SB_LINEUP, 0);
        EXPECT_EQ(ControlText(dialog, IDC_NEW_RATE), "2.000000");
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    EXPECT_TRUE(ChangeItemSpeed(AddClip("fields", {.rate = 50})));
}

// Stands in for the dialogs' own procedures, so that the template alone decides the position.
INT_PTR CALLBACK EndAtCommand(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_COMMAND)
        EndDialog(dialog, 0);
    return message == WM_INITDIALOG;
}

TEST_F(MediaDialogs, StandWhereTheirTemplatesSayInTheMainWindow) {
    const std::tuple<const char*, int, int> cases[] = {{"EXPORTFILEDIALOG", 0, 0},
                                                       {"CHANGEVIDEOSPEED", 20, 20},
                                                       {"CREATETHUMBNAILS", 0, 0},
                                                       {"CAPUTRE", 0, 0}};
    // Away from the screen's corner, a dialog placed by screen coordinates would not match.
    MoveWindow(app.mainWindow, 30, 40, 100, 100, FALSE);
    for (const auto& [name, x, y] : cases) {
        spy.onDialog = [&](HWND dialog) {
            const auto [left, top, right, bottom] = FromDialogUnits(dialog, x, y, 0, 0);
            EXPECT_EQ(CornerInOwner(dialog), std::pair(left, top)) << name;
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        // A template that cannot be found makes DialogBoxA return -1.
        EXPECT_EQ(DialogBoxA(app.appInstance, name, app.mainWindow, EndAtCommand), 0) << name;
    }
}

} // namespace
