// From tape into the Library and from the composition back onto tape, with a deck and a card.

#include "common/profile.h"
#include "common/text.h"
#include "tests/journeys/editor.h"
#include "tests/support/batch_window.h"
#include "tests/support/media.h"
#include "tests/support/simulated_card.h"
#include "tests/support/simulated_deck.h"

#include <map>

namespace {

using Lines = std::vector<std::string>;

struct RealTimeTape : testing::Test, BatchDriver {
    RealTimeTape() {
        // Thumbnails go to the card as well, so that a second set of takes can be captured.
        for (const char* set : {"OUTPUT_SETTINGS", "THUMBNAIL_SETTINGS"}) {
            const ProfileSection settings{editor.folder / "mavek.ini", set};
            WriteText(settings, "FileType", "ani");
            WriteText(settings, "FileName", "0:\\ROOT\\");
            WriteNumber(settings, "Width", 128);
            WriteNumber(settings, "Height", 96);
            WriteNumber(settings, "MicroSecondsPerFrame", 33366);
            WriteNumber(settings, "HasAudio", 0);
        }
        WriteNumber({editor.folder / "mavek.ini", "COMPOSITION"}, "EnableThumbnails", 1);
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

    // A take of 45 frames, captured and laid at the start of the composition.
    void PlaceAFirstTake() {
        OpenBatch(IDM_BATCH_CAPTURE);
        FillRow(0, "harbour", "2.00", "3.15");
        Press("GO");
        ASSERT_TRUE(deck.WaitFor("STOP"));
        CloseBatch();
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    }

    // As the deck's time shows it; before zero, and before the deck has answered, none.
    int SecondsOnTape() const {
        int hours = 0, minutes = 0, seconds = 0, frames = 0;
        const std::string time = TextOf(TimeButton());
        return time.starts_with(' ') && std::sscanf(time.c_str(), " %d:%d:%d.%d", &hours, &minutes,
                                                    &seconds, &frames) == 4
                   ? (hours * 60 + minutes) * 60 + seconds
                   : -1;
    }

    // The files that the card has recorded into, each with its frames in the order of recording.
    std::map<std::string, std::vector<int32_t>> RecordedTakes() const {
        std::map<std::string, std::vector<int32_t>> takes;
        for (const CardFrame& frame : card.Recorded())
            takes[frame.file].push_back(frame.frame);
        return takes;
    }

    SimulatedCard card;
    SimulatedDeck deck;
    Editor editor;
};

// As the batch window and the print row show a length.
std::string TapeLength(int frames) {
    return Format(" 0:00:%02d.%02d ", frames / 30, frames % 30);
}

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

// Until their first capture, the entries have no thumbnail files; none may capture over another's.
TEST_F(RealTimeTape, EntriesWithoutAFileEachGetOneOfTheirOwn) {
    CaptureTwoRows();
    CloseBatch();
    editor.Command(IDM_USE_THUMBNAIL_SETTINGS);
    OpenBatch(IDM_BATCH_CAPTURE);
    ASSERT_EQ(RowCount(), 2);
    EXPECT_NE(Text(0, File), Text(1, File));
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("STOP", 4));
    CloseBatch();
    EXPECT_EQ(editor.Find("#32770"), nullptr) << "a capture asked to overwrite another's";
    std::vector<size_t> lengths;
    for (const auto& [file, frames] : RecordedTakes())
        lengths.push_back(frames.size());
    EXPECT_EQ(lengths.size(), 4u);
}

// Leaving the project with the batch window open asks first, and Cancel leaves the capture at work.
TEST_F(RealTimeTape, CancelAtTheSaveQuestionKeepsTheBatchAtWork) {
    OpenBatch(IDM_BATCH_CAPTURE);
    FillRow(0, "harbour", "2.00", "2.20");
    Press("GO");
    for (const int command : {IDM_EXIT, IDM_NEW, IDM_OPEN, IDM_CLOSE}) {
        editor.Command(command);
        EXPECT_EQ(editor.Answer(IDCANCEL), "Save changes to project?") << command;
        ASSERT_TRUE(IsWindow(window)) << command;
    }
    ASSERT_TRUE(deck.WaitFor("STOP"));
    const auto takes = RecordedTakes();
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes.begin()->second.size(), 20u);

    editor.Command(IDM_EXIT);
    EXPECT_EQ(editor.Answer(IDNO), "Save changes to project?");
    EXPECT_EQ(editor.WaitForEnd(), 0u);
}

// Stopped part-way, a capture over an earlier take leaves the Library and the composition no frame
// that its file does not have.
TEST_F(RealTimeTape, AStoppedRecaptureLeavesTheEntryTrueToItsFile) {
    ASSERT_NO_FATAL_FAILURE(PlaceAFirstTake());

    OpenBatch(IDM_BATCH_CAPTURE);
    Type(0, Out, "12.00"); // long enough to be stopped well before its end
    Press("GO");
    EXPECT_NE(editor.Answer(IDYES).find("overwrite"), std::string::npos);
    ASSERT_TRUE(deck.WaitFor("PLAY", 2));
    // Once the recording has begun on time, the tape stops at 2.05 and goes no further.
    ASSERT_TRUE(WaitUntil([&] {
        const auto takes = RecordedTakes();
        return takes.size() == 1 && takes.begin()->second.size() > 45;
    }));
    deck.Order("park 65");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(TimeButton()).find("2.05") != std::string::npos; }));
    CloseBatch();
    const auto takes = RecordedTakes();
    ASSERT_EQ(takes.size(), 1u);
    const int kept = int(takes.begin()->second.size()) - 45;
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, 300);

    OpenBatch(IDM_PRINT_TO_TAPE);
    EXPECT_EQ(Text(0, Out), TapeLength(std::min(kept, 45))) << "of the composition";
    CloseBatch();
    editor.Command(IDM_UNDO);
    EXPECT_EQ(PrintedLengthOfCell(0), TapeLength(kept)) << "of the Library entry";
    CloseBatch();
}

// Stopped from the bar, a capture ends at once: the card records no frame more, and the Library
// entry is as long as its file.
TEST_F(RealTimeTape, StopInMidCaptureEndsTheRowWithWhatItsFileHolds) {
    OpenBatch(IDM_BATCH_CAPTURE);
    FillRow(0, "harbour", "2.00", "1:00:00.00"); // far beyond what the tape reaches meanwhile
    Press("GO");
    // The card's frames are logged only once it stops, so the tape tells that it records.
    ASSERT_TRUE(WaitUntil([&] { return SecondsOnTape() >= 20; }));
    Post("stop");
    EXPECT_EQ(editor.Answer(IDOK),
              "The run was stopped: the row from 0:00:02.00 to 1:00:00.00 is not done");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    CloseBatch();
    const auto takes = RecordedTakes();
    ASSERT_EQ(takes.size(), 1u);
    const int held = int(takes.begin()->second.size());
    ASSERT_GT(held, 0);
    EXPECT_EQ(PrintedLengthOfCell(0), TapeLength(held));
    CloseBatch();
}

// On the card, a capture replaces the earlier take as it begins. One that the deck starts too late
// takes no frame, and leaves the entry to be captured, not a file to look for.
TEST_F(RealTimeTape, ARecaptureThatFailsBeforeItsFirstFrameLeavesTheRowToBeCaptured) {
    ASSERT_NO_FATAL_FAILURE(PlaceAFirstTake());

    OpenBatch(IDM_BATCH_CAPTURE);
    deck.Order("freeze PLAY 140 1"); // thawed past the in point
    Press("GO");
    EXPECT_NE(editor.Answer(IDYES).find("overwrite"), std::string::npos);
    EXPECT_EQ(editor.Answer(IDOK), "The deck answered too late to start on time: the row from "
                                   "0:00:02.00 to 0:00:03.15 is not done");
    ASSERT_TRUE(deck.WaitFor("STOP", 2));
    CloseBatch();
    EXPECT_EQ(editor.Find("#32770"), nullptr) << "asked for the take that the capture replaced";
    ASSERT_EQ(RecordedTakes().begin()->second.size(), 45u);

    OpenBatch(IDM_BATCH_CAPTURE);
    ASSERT_EQ(RowCount(), 1);
    EXPECT_EQ(SendMessageA(Cell(0, Include), BM_GETCHECK, 0, 0), BST_CHECKED);
    CloseBatch();
    EXPECT_EQ(editor.Find("#32770"), nullptr);
}

} // namespace
