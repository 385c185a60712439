// From tape into the Library and from the composition back onto tape, with a deck and a card.

#include "common/profile.h"
#include "tests/journeys/editor.h"
#include "tests/support/batch_window.h"
#include "tests/support/media.h"
#include "tests/support/simulated_card.h"
#include "tests/support/simulated_deck.h"

namespace {

using Lines = std::vector<std::string>;

struct RealTimeTape : testing::Test, BatchDriver {
    RealTimeTape() {
        const ProfileSection settings{editor.folder / "mavek.ini", "OUTPUT_SETTINGS"};
        WriteText(settings, "FileType", "ani");
        WriteText(settings, "FileName", "0:\\ROOT\\");
        WriteNumber(settings, "Width", 128);
        WriteNumber(settings, "Height", 96);
        WriteNumber(settings, "MicroSecondsPerFrame", 33366);
        WriteNumber(settings, "HasAudio", 0);
        editor.Start();
    }

    void OpenBatch(int command) {
        editor.Command(command);
        window = editor.WaitFor("topclass");
    }

    void CloseBatch() {
        Close();
        editor.Settle();
    }

    void FillRow(int row, const char* reel, const char* in, const char* out) const {
        Type(row, Tape, reel);
        Type(row, In, in);
        Type(row, Out, out);
    }

    void CaptureTwoRows() {
        OpenBatch(IDM_BATCH_CAPTURE);
        FillRow(0, "harbour", "2.00", "2.20");
        Press("Add");
        FillRow(1, "market", "1:00.00", "+12");
        Type(1, Notes, "fish");
        Press("GO");
        ASSERT_TRUE(deck.WaitFor("STOP", 2));
    }

    Lines Rows() const {
        Lines rows(RowCount());
        for (int row = 0; row < std::ssize(rows); ++row)
            for (const Column column : {Tape, In, Out, File, Notes})
                rows[row] += Text(row, column) + "|";
        return rows;
    }

    // Of the composition, once the Library's cell has been dragged into it.
    std::string PrintedLengthOfCell(size_t cell) {
        editor.DragFromLibrary(cell, IDC_VIDEO_AREA, {1, 30});
        OpenBatch(IDM_PRINT_TO_TAPE);
        return Text(0, Out);
    }

    SimulatedCard card;
    SimulatedDeck deck;
    Editor editor;
};

TEST_F(RealTimeTape, CapturedRowsAreKeptInTheProjectAndPrintedBack) {
    const std::string project = editor.folder / "reels.MVK";
    editor.SaveAs(project);
    CaptureTwoRows();
    const Lines rows = Rows();
    editor.Command(IDM_EXIT); // with the batch window still open
    EXPECT_EQ(editor.Answer(IDYES), "Save changes to project?");
    ASSERT_EQ(editor.WaitForEnd(), 0u);

    // A batch that captures nothing leaves the entries their files.
    editor.Start();
    editor.Open(project);
    OpenBatch(IDM_BATCH_CAPTURE);
    EXPECT_EQ(Rows(), rows);
    CloseBatch();

    EXPECT_EQ(PrintedLengthOfCell(1), " 0:00:00.12 ");
    CloseBatch();
    editor.Command(IDM_UNDO);
    EXPECT_EQ(PrintedLengthOfCell(0), " 0:00:00.20 ");
    ASSERT_EQ(RowCount(), 1) << "the first print run's project row came back as a file";

    editor.Command(IDM_PLAY_PROJECT); // must not take the player from the print
    const size_t before = deck.Texts().size();
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("STOP", 3));
    const Lines texts = deck.Texts();
    EXPECT_EQ(Lines(texts.begin() + before, texts.end()),
              (Lines{"CUE_UP 00555923", "PLAY", "EDIT_PRESET 51", "EDIT_ON", "EDIT_OFF",
                     "EDIT_PRESET 00", "STOP"}));
    EXPECT_FALSE(card.Played().empty());
    EXPECT_EQ(editor.Find("#32770"), nullptr);
}

TEST_F(RealTimeTape, LaterBatchesDropUnmarkAndRecaptureRows) {
    CaptureTwoRows();
    CloseBatch();
    OpenBatch(IDM_BATCH_CAPTURE);
    Click(0, Number);
    Press("Del");
    CloseBatch();

    EXPECT_EQ(PrintedLengthOfCell(0), " 0:00:00.20 ");
    CloseBatch();
    editor.Command(IDM_UPDATE_CAPTURE_LIST);
    OpenBatch(IDM_BATCH_CAPTURE);
    EXPECT_EQ(Rows(), Lines{"market| 0:01:00.00 | 0:01:00.12 |0:\\ROOT\\file002.ani|fish|"});
    EXPECT_EQ(SendMessageA(Cell(0, Include), BM_GETCHECK, 0, 0), BST_UNCHECKED);

    // Captured again, the scene has its new length in the Library.
    Click(0, Include);
    Type(0, Out, "+25");
    Press("GO");
    editor.Answer(IDYES);
    ASSERT_TRUE(deck.WaitFor("STOP", 3));
    CloseBatch();
    editor.Command(IDM_UNDO);
    EXPECT_EQ(PrintedLengthOfCell(1), " 0:00:00.25 ");
}

// A row that has not been captured yet stays in the batch, its bare name placed in the output
// folder.
TEST_F(RealTimeTape, ARowLeftForLaterComesBackInTheOutputFolder) {
    OpenBatch(IDM_BATCH_CAPTURE);
    FillRow(0, "pier", "3.00", "3.10");
    Type(0, File, "later.ani");
    Click(0, Include);
    CloseBatch();
    OpenBatch(IDM_BATCH_CAPTURE);
    EXPECT_EQ(Rows(), Lines{"pier| 0:00:03.00 | 0:00:03.10 |0:\\ROOT\\later.ani||"});
    EXPECT_EQ(SendMessageA(Cell(0, Include), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    CloseBatch();
    EXPECT_EQ(deck.Texts(), Lines{});
}

} // namespace
