// From tape into the Library and from the composition back onto tape, with a deck and a card.

#include "common/files.h"
#include "common/profile.h"
#include "common/text.h"
#include "model/project_format.h"
#include "tests/journeys/editor.h"
#include "tests/support/batch_window.h"
#include "tests/support/clips.h"
#include "tests/support/media.h"
#include "tests/support/simulated_card.h"
#include "tests/support/simulated_deck.h"

#include <algorithm>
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

    // The first clip of the video area, in the area's pixels.
    RECT FirstClip() const {
        const HWND area = GetDlgItem(editor.MainWindow(), IDC_VIDEO_AREA);
        RECT clip{};
        GetWindowRect(editor.ItemWindows(IDC_VIDEO_AREA).at(0), &clip);
        MapWindowPoints(nullptr, area, reinterpret_cast<POINT*>(&clip), 2);
        return clip;
    }

    // With the real pointer along, as the system reports on it whenever windows move. The points
    // are in the video area's pixels.
    void Drag(POINT from, POINT to) {
        const HWND area = GetDlgItem(editor.MainWindow(), IDC_VIDEO_AREA);
        const HWND item = ChildWindowFromPoint(area, from);
        for (auto [message, at] :
             {std::pair{WM_LBUTTONDOWN, from}, {WM_MOUSEMOVE, to}, {WM_LBUTTONUP, to}}) {
            ClientToScreen(area, &at);
            SetCursorPos(at.x, at.y);
            editor.Settle();
            ScreenToClient(item, &at);
            PostMessageA(item, message, message == WM_MOUSEMOVE ? MK_LBUTTON : 0,
                         MAKELPARAM(at.x, at.y));
            editor.Settle();
        }
    }

    std::string CompositionLength() {
        OpenBatch(IDM_PRINT_TO_TAPE);
        const std::string length = Text(0, Out);
        CloseBatch();
        return length;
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

// The tape times of a row that was left without a name are not lost: captured, the row gets a
// name of the card's own; left for later, a name of its own in the output folder.
TEST_F(RealTimeTape, RowsLeftWithoutANameKeepTheirTimes) {
    OpenBatch(IDM_BATCH_CAPTURE);
    FillRow(0, "harbour", "2.00", "2.20");
    Type(0, File, "");
    Press("Add");
    FillRow(1, "market", "1:00.00", "+12");
    Type(1, File, "");
    Click(1, Include);
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    CloseBatch();

    OpenBatch(IDM_BATCH_CAPTURE);
    ASSERT_EQ(RowCount(), 2);
    const auto takes = RecordedTakes();
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes.begin()->second.size(), 20u);
    EXPECT_EQ(Text(0, In) + Text(0, Out), " 0:00:02.00  0:00:02.20 ");
    EXPECT_EQ(Text(1, In) + Text(1, Out), " 0:01:00.00  0:01:00.12 ");
    for (const int row : {0, 1})
        EXPECT_TRUE(Text(row, File).starts_with("0:\\ROOT\\")) << Text(row, File);
    EXPECT_NE(Text(0, File), Text(1, File));
    CloseBatch();
    EXPECT_EQ(PrintedLengthOfCell(0), " 0:00:00.20 ");
    CloseBatch();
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

// Leaving the project with the batch window open asks first, and Cancel anywhere on the way out,
// the name to save under included, leaves the capture at work.
TEST_F(RealTimeTape, CancelAtTheSaveQuestionKeepsTheBatchAtWork) {
    const std::string taken = editor.folder / "taken.MVK";
    ASSERT_TRUE(ReplaceWholeFile(taken, Bytes{1}));
    OpenBatch(IDM_BATCH_CAPTURE);
    FillRow(0, "harbour", "2.00", "8.00");
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("PLAY"));
    for (const int command : {IDM_EXIT, IDM_NEW, IDM_OPEN, IDM_CLOSE}) {
        editor.Command(command);
        EXPECT_EQ(editor.Answer(IDCANCEL), "Save changes to project?") << command;
        ASSERT_TRUE(IsWindow(window)) << command;
    }
    editor.Command(IDM_EXIT);
    EXPECT_EQ(editor.Answer(IDYES), "Save changes to project?");
    editor.Press(editor.Dialog("Save Project"), IDCANCEL);
    editor.Command(IDM_EXIT);
    EXPECT_EQ(editor.Answer(IDYES), "Save changes to project?");
    editor.ChooseFile(taken);
    EXPECT_EQ(editor.Answer(IDNO), "Write over existing file?\n\n" + taken);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(std::ranges::count(deck.Texts(), "STOP"), 0) << "the capture was stopped";

    ASSERT_TRUE(deck.WaitFor("STOP"));
    const auto takes = RecordedTakes();
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes.begin()->second.size(), 180u);
    editor.Command(IDM_EXIT);
    EXPECT_EQ(editor.Answer(IDNO), "Save changes to project?");
    EXPECT_EQ(editor.WaitForEnd(), 0u);
}

// Stopped part-way, a capture over an earlier take leaves the Library and the composition no frame
// that its file does not have.
TEST_F(RealTimeTape, AStoppedRecaptureLeavesTheEntryTrueToItsFile) {
    ASSERT_NO_FATAL_FAILURE(PlaceAFirstTake());

    OpenBatch(IDM_BATCH_CAPTURE);
    // Far beyond what the tape reaches meanwhile: in lockstep it runs ahead of the card's clock.
    Type(0, Out, "1:00:00.00");
    constexpr int rowFrames = 30 * 60 * 60 - 60; // from 2.00
    Press("GO");
    EXPECT_NE(editor.Answer(IDYES).find("overwrite"), std::string::npos);
    ASSERT_TRUE(deck.WaitFor("PLAY", 2));
    // Once the recording has begun on time, the tape stops at 2.05 and goes no further. The card's
    // frames are logged only once it stops, so the tape tells that it records.
    ASSERT_TRUE(WaitUntil([&] { return SecondsOnTape() >= 3; }));
    deck.Order("park 65");
    ASSERT_TRUE(WaitUntil([&] { return TextOf(TimeButton()).find("2.05") != std::string::npos; }));
    CloseBatch();
    const auto takes = RecordedTakes();
    ASSERT_EQ(takes.size(), 1u);
    const int kept = int(takes.begin()->second.size()) - 45;
    ASSERT_GT(kept, 0);
    ASSERT_LT(kept, rowFrames);

    OpenBatch(IDM_PRINT_TO_TAPE);
    EXPECT_EQ(Text(0, Out), TapeLength(std::min(kept, 45))) << "of the composition";
    CloseBatch();
    editor.Command(IDM_UNDO);
    EXPECT_EQ(PrintedLengthOfCell(0), TapeLength(kept)) << "of the Library entry";
    CloseBatch();
}

// Undo and the clipboard hold a clip for the composition, and a new take into its file leaves it
// the cuts that it had there.
TEST_F(RealTimeTape, AClipTakenOutAndCapturedAnewComesBackWithItsCuts) {
    ASSERT_NO_FATAL_FAILURE(PlaceAFirstTake());
    const RECT clip = FirstClip();
    const int y = (clip.top + clip.bottom) / 2;
    Drag({clip.right - 3, y}, {clip.right - 43, y});
    Drag({clip.left + 2, y}, {clip.left + 22, y});
    const std::string cut = CompositionLength();
    ASSERT_LT(cut, TapeLength(45)) << "the clip was not trimmed";

    const struct {
        int command;
        bool asks;
        const char* out; // of the new take, which starts at 2.00
    } ways[] = {{IDM_DELETE, true, "4.00"}, {IDM_CUT, false, "3.10"}};
    int stops = 1;
    for (const auto& [command, asks, out] : ways) {
        const RECT trimmed = FirstClip();
        Drag({(trimmed.left + trimmed.right) / 2, y}, {(trimmed.left + trimmed.right) / 2, y});
        editor.Command(command);
        if (asks)
            editor.Answer(IDYES);
        ASSERT_TRUE(editor.ItemWindows(IDC_VIDEO_AREA).empty()) << command;
        OpenBatch(IDM_BATCH_CAPTURE);
        Type(0, Out, out);
        Press("GO");
        EXPECT_NE(editor.Answer(IDYES).find("overwrite"), std::string::npos);
        ASSERT_TRUE(deck.WaitFor("STOP", ++stops));
        CloseBatch();
        editor.Command(IDM_UNDO);
        EXPECT_EQ(CompositionLength(), cut) << command;
    }
}

// A take that only cannot be reached is not taken for gone. While finals are kept closed, it is
// not even opened; else the entry is looked for, as any file that does not open, and the user
// says whether to give it up.
TEST_F(RealTimeTape, AnEntryOnADriveThatDoesNotAnswerIsLookedFor) {
    ASSERT_NO_FATAL_FAILURE(PlaceAFirstTake());
    editor.Command(IDM_OPEN_FINALS);
    card.Set("UnreachableDrive", "0");
    OpenBatch(IDM_BATCH_CAPTURE);
    CloseBatch();
    ASSERT_EQ(editor.Find("#32770"), nullptr) << "a final that is kept closed was opened";
    card.Set("UnreachableDrive", "");
    editor.Command(IDM_OPEN_FINALS);

    OpenBatch(IDM_BATCH_CAPTURE);
    Click(0, Include);
    card.Set("UnreachableDrive", "0");
    Close();
    std::vector<std::string> boxes; // of the card, at each place where the file is looked for
    HWND top = nullptr;
    while (TextOf(top = editor.Dialog()) != "Open" && boxes.size() < 8)
        boxes.push_back(editor.Answer(IDOK));
    ASSERT_EQ(TextOf(top), "Open") << testing::PrintToString(boxes);
    editor.Press(top, IDCANCEL);
}

// The same on a disk, where a file is known to be gone when its folder is there and it is not. The
// entry is one that an earlier capture into an AVI file left in a project.
TEST_F(RealTimeTape, AnEntryWhoseFolderIsAwayIsLookedForAndOneWhoseFileIsGoneIsToBeCaptured) {
    LoadAllFileDlls();
    const std::string folder = editor.folder / "takes";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    const std::string take = MakeClip(folder + "\\take.avi", {.frames = 4});
    editor.AddFile(take);
    const std::string project = editor.folder / "reels.MVK";
    editor.SaveAs(project);
    Bytes bytes = ReadWholeFile(project).value();
    const auto header = std::ranges::search(bytes, std::string_view("Ihdr"));
    ASSERT_FALSE(header.empty());
    const auto record = header.begin() + 8;
    const int32_t fromTape = 1;
    std::copy_n(reinterpret_cast<const uint8_t*>(&fromTape), sizeof fromTape,
                record + offsetof(ItemHeaderRecord, fromTape));
    ASSERT_TRUE(ReplaceWholeFile(project, bytes));
    editor.Open(project);

    const std::string away = folder + " away";
    OpenBatch(IDM_BATCH_CAPTURE);
    ASSERT_EQ(Text(0, File), take);
    ASSERT_TRUE(MoveFileA(folder.c_str(), away.c_str()));
    Close();
    editor.ChooseFile(away + "\\take.avi");
    editor.Settle();
    EXPECT_EQ(editor.Find("#32770"), nullptr);
    OpenBatch(IDM_BATCH_CAPTURE);
    EXPECT_EQ(Text(0, File), away + "\\take.avi");

    ASSERT_TRUE(DeleteFileA((away + "\\take.avi").c_str()));
    CloseBatch();
    EXPECT_EQ(editor.Find("#32770"), nullptr) << "asked for a file that is gone";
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
