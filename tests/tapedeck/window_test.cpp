// The batch window by itself: no deck is connected.

#include "batch_fixture.h"

#include "common/dialog_controls.h"
#include "tapedeck/window/options_ids.h"
#include "tests/support/clips.h"

namespace {

// Drives the window through its cells and buttons, and reads rows back as short strings that a
// test can compare in one line.
struct BatchWindow : BatchTest {
    void OpenWithRows(int count) {
        OpenCapture({});
        EXPECT_EQ(DismissNotice(), "Unable to open Comm Port");
        // The window opens with one row already there, so one press fewer than count is needed.
        while (--count > 0)
            Press("Add");
    }

    // Key state belongs to a thread's input queue. The queues are joined first, so that the state
    // set here is the one the window's thread sees, and the key is released before they part. The
    // action has to be finished when it returns, or the key is already up.
    void Holding(int modifier, const std::function<void()>& action) const {
        const DWORD thread = GetWindowThreadProcessId(window, nullptr);
        BYTE keys[256]{};
        AttachThreadInput(GetCurrentThreadId(), thread, TRUE);
        keys[modifier] = 0x80;
        SetKeyboardState(keys);
        action();
        keys[modifier] = 0;
        SetKeyboardState(keys);
        AttachThreadInput(GetCurrentThreadId(), thread, FALSE);
    }

    bool KeyLeadsTo(int key, int row, Column column) const {
        PostMessageA(window, WM_KEYDOWN, key, 0);
        // The key is posted, so the focus moves some time later. A cell that does not exist yet
        // must not match a missing focus, hence the first test.
        return WaitUntil([&] { return Focus() && Focus() == Cell(row, column); });
    }

    // As "1011".
    std::string Included() const {
        std::string boxes;
        for (int row = 0; row < RowCount(); ++row)
            boxes += std::to_string(SendMessageA(Cell(row, Include), BM_GETCHECK, 0, 0));
        return boxes;
    }

    // The last digits of the rows' file names.
    std::string Files() const {
        std::string digits;
        for (int row = 0; row < RowCount(); ++row)
            digits += WithoutExtension(Text(row, File)).back();
        return digits;
    }
};

TEST_F(BatchWindow, RowsGoBackToTheCallerAndReturnInASecondWindow) {
    OpenWithRows(1);
    Type(0, Tape, "reel 7");
    Type(0, In, "1:00.00");
    // A signed Out counts from the row's In: 1800 + 60 gives the 1860 expected below.
    Type(0, Out, "+2.00");
    Type(0, Notes, "sunrise");
    Click(0, Audio2);
    // The new row takes over the reel name but not the notes, as the second expected item shows.
    Press("Add");
    Click(1, Include);
    Type(1, In, "-1.00");
    std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 2u);
    BatchItem first{"D:\\capture\\file001.AVI", "AVI", "reel 7", "sunrise", 1, 1, 1, 1800, 1860};
    first.capture = {.include = 1};
    const BatchItem second{"D:\\capture\\file002.AVI", "AVI", "reel 7", "", 1, 1, 1, -30, 0};
    // Whole records are compared byte by byte, so fields that the initialisers leave at zero are
    // checked as well.
    EXPECT_EQ(std::memcmp(&list[0], &first, sizeof first), 0);
    EXPECT_EQ(std::memcmp(&list[1], &second, sizeof second), 0);

    const Bytes trace = Contents("debug2.txt");
    EXPECT_EQ(std::string(trace.begin(), trace.end()),
              "before messageloop\r\nbefore CloseConnection\r\nafter CloseConnection\r\n"
              "before FromTapeCall loop\r\nbefore fromtapecall. actual call\r\n"
              "after fromtapecall. actual call\r\nbefore fclose\r\n");

    // This time the window is closed under its message box, with a time still being typed.
    OpenCapture(list);
    AwaitDialog("deck Sample");
    EXPECT_EQ(Text(1, In), "-0:00:01.00 ");
    Type(1, Out, "9");
    // The text is set without leaving the cell, so closing has to read it by itself: 63 seconds of
    // 30 frames are 1890.
    SetWindowTextA(Cell(0, Out), "1:03.00");
    list = Close();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].tapeOut, 1890);
    EXPECT_EQ(list[1].tapeIn, -30);
}

TEST_F(BatchWindow, APrintListCarriesLengths) {
    BatchItem item{"a.ani", "ANI", "reel", "", 1, 0, 1, 300};
    item.print = {.length = 45, .include = 1};
    OpenPrint({item});
    // 300 + 45 = 345 frames, or 11 seconds and 15 frames. The end is worked out for display; the
    // item that comes back still has no tapeOut.
    EXPECT_EQ(Text(0, Out), " 0:00:11.15 ");
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(std::memcmp(&list[0], &item, sizeof item), 0);
}

// The composition's row is made from its play list at every run, and is no file to hand back.
TEST_F(BatchWindow, TheProjectRowComesFromThePlayListEachTime) {
    const MediaFile project = OpenMediaFile(MakeClip(folder / "project"), "AVI");
    BatchItem item{"a.ani", "ANI", "reel", "", 1, 0, 1, 300};
    item.print = {.length = 45, .include = 1};
    std::vector<BatchItem> list{item};
    // The second run gets the list the first one returned, so a project row handed back would show
    // up as a third row.
    for (int run = 0; run < 2; ++run) {
        OpenPrint(list, project, 90);
        ASSERT_EQ(RowCount(), 2);
        EXPECT_EQ(Text(0, File), "No File");
        EXPECT_EQ(Text(0, Out), " 0:00:03.10 ");
        list = Close();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(std::memcmp(&list[0], &item, sizeof item), 0);
    }
}

TEST_F(BatchWindow, ClicksSelectAndLeaveOutRows) {
    OpenWithRows(6);
    Click(0, Include);
    Click(1, Include);
    // Shift leaves out the rows from the last click to this one, 1 to 3, and takes in the others,
    // even row 0, which was clicked off before.
    Holding(VK_SHIFT, [&] { Click(3, Include); });
    EXPECT_EQ(Included(), "100011");
    // Control leaves out just this row and takes in the others.
    Holding(VK_CONTROL, [&] { Click(4, Include); });
    EXPECT_EQ(Included(), "111101");

    // No number has been clicked yet, so Shift has no row to start from, nothing is selected and
    // Del removes nothing.
    Holding(VK_SHIFT, [&] { Click(2, Number); });
    Press("Del");
    EXPECT_EQ(Files(), "123456");
    Click(3, Number);
    Holding(VK_SHIFT, [&] { Click(1, Number); });
    // Rows 1 to 3 are selected, and Control takes row 2 out again. Del removes files 2 and 4; the
    // rest keep their boxes and are numbered anew.
    Holding(VK_CONTROL, [&] { Click(2, Number); });
    Press("Del");
    EXPECT_EQ(Files(), "1356");
    EXPECT_EQ(Included(), "1101");
    EXPECT_EQ(Text(3, Number), "4");

    Click(0, Number);
    Holding(VK_SHIFT, [&] { Click(3, Number); });
    // With all four rows selected, the first one still stays.
    Press("Del");
    EXPECT_EQ(Files(), "1");
}

TEST_F(BatchWindow, KeysMoveAboutTheGrid) {
    OpenWithRows(1);
    // Return in the last row makes a new one. Left from the first column goes to the last column
    // of the same row, and Tab from the very last cell to the first.
    ASSERT_TRUE(KeyLeadsTo(VK_RETURN, 1, Tape));
    ASSERT_TRUE(KeyLeadsTo(VK_LEFT, 1, Include));
    ASSERT_TRUE(KeyLeadsTo(VK_LEFT, 1, Notes));
    ASSERT_TRUE(KeyLeadsTo(VK_TAB, 0, Include));
    Holding(VK_SHIFT, [&] {
        ASSERT_TRUE(KeyLeadsTo(VK_TAB, 1, Notes));
        ASSERT_TRUE(KeyLeadsTo(VK_RETURN, 0, Notes));
    });
    ASSERT_TRUE(KeyLeadsTo(VK_UP, 1, Notes));
    // After a space the arrows are the cell's, until the focus moves.
    PostMessageA(window, WM_KEYDOWN, VK_SPACE, 0);
    // Had this moved the focus up to row 0, the Tab below would lead to row 1 instead.
    PostMessageA(window, WM_KEYDOWN, VK_UP, 0);
    ASSERT_TRUE(KeyLeadsTo(VK_TAB, 0, Include));
    ASSERT_TRUE(KeyLeadsTo(VK_RIGHT, 0, Tape));
    EXPECT_EQ(Background(0, Tape), RGB(160, 160, 164));
    EXPECT_EQ(Background(1, Tape), RGB(153, 153, 102));
}

TEST_F(BatchWindow, KeysTypedIntoTheSeekFieldAreItsOwn) {
    OpenWithRows(2);
    // Selects the row, so that a Delete reaching the grid would remove it. Likewise Right or
    // Return would make the Tab below end somewhere other than In.
    Click(0, Number);
    for (const int key : {VK_DELETE, VK_RIGHT, VK_RETURN})
        PostMessageA(SeekField(), WM_KEYDOWN, key, 0);
    ASSERT_TRUE(KeyLeadsTo(VK_TAB, 0, In));
    EXPECT_EQ(RowCount(), 2);
}

TEST_F(BatchWindow, MarkingFillsRowAfterRow) {
    OpenWithRows(1);
    // The presses fill In, then Out, then In of a second row that the marking itself adds. 12.05
    // is 12 * 30 + 5 = 365 frames.
    for (const char* time : {" 0:00:10.00 ", " 0:00:12.05 ", " 0:00:20.00 "}) {
        SetWindowTextA(TimeButton(), time);
        Press(time);
    }
    EXPECT_EQ(Focus(), Cell(1, Out));
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(std::tie(list[0].tapeIn, list[0].tapeOut, list[1].tapeIn), std::tuple(300, 365, 600));
}

TEST_F(BatchWindow, OptionsFallBackFollowTheModelAndAreSavedOnOk) {
    for (const char* key : {"Model", "EditDelay", "ComPort", "FrameRate"})
        WriteNumber(settings, key, 17);
    OpenWithRows(1);
    Type(0, In, "1.00");
    // Cancel comes first: the second pass must find 17 still stored and the same fallbacks shown,
    // so neither opening nor cancelling may write.
    for (const int button : {IDCANCEL, IDOK}) {
        EXPECT_EQ(ReadNumber(settings, "Model", -1), 17);
        Post("Options");
        const HWND dialog = AwaitDialog("Deck Options");
        EXPECT_EQ(ComboSelection(dialog, IDC_MODEL), 0);
        EXPECT_EQ(ControlText(dialog, IDC_EDIT_DELAY), "6  frames");
        EXPECT_EQ(ControlText(dialog, IDC_COM_PORT), "COM 2");
        EXPECT_TRUE(IsChecked(dialog, IDC_30_FRAMES));
        SelectInCombo(dialog, IDC_MODEL, 4);
        // A selection made by code sends no notification, so the dialog has to be told of it.
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_MODEL, CBN_SELCHANGE), 0);
        CheckRadioButton(dialog, IDC_30_FRAMES, IDC_25_FRAMES, IDC_25_FRAMES);
        EndWith(dialog, button);
    }
    // The row keeps its 30 frames and shows them anew: at 25 a second they are one second and five
    // frames.
    EXPECT_TRUE(WaitUntil([&] { return Text(0, In) == " 0:00:01.05 "; }));
    std::string saved;
    for (const char* key : {"Model", "EditDelay", "ComPort", "Seek", "LTC", "FrameRate"})
        saved += ReadText(settings, key, "?") + " ";
    EXPECT_EQ(saved, "4 4 1 1 0 25 ");
}

} // namespace
