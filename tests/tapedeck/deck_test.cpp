// The batch window with everything behind it: its threads, serial.dll, a deck and the plug-ins.

#include "batch_fixture.h"

#include "common/dialog_controls.h"
#include "tapedeck/window/options_ids.h"
#include "tests/support/clips.h"
#include "tests/support/simulated_deck.h"

namespace {

constexpr COLORREF doneColor = RGB(0, 255, 0);
constexpr COLORREF inProgressColor = RGB(204, 68, 68);
constexpr int32_t anHour = 108000;

struct Connected {
    SimulatedDeck deck;
};

struct RealTimeDeck : Connected, BatchTest {
    BatchItem PrintItem(int32_t in, int32_t length) const {
        BatchItem item{"", "AVI", "", "", 1, 0, 1, in};
        CopyText(item.fileName, MakeClip(folder / "clip", {.paddingSize = 4096}));
        item.print = {.length = length, .include = 1};
        return item;
    }

    static BatchItem CaptureItem(const char* name, int32_t in, int32_t out) {
        BatchItem item{"", "ani", "", "", 1, 0, 1, in, out};
        CopyText(item.fileName, name);
        item.capture = {.include = 1};
        return item;
    }

    bool Shows(const char* time) const {
        return WaitUntil([&] { return TextOf(TimeButton()) == time; });
    }

    const VideoFormat cardFormat{MakeBitmapHeader(128, 96, 24)};
};

TEST_F(RealTimeDeck, APrintRecoversFromARefusalASilenceAndNoise) {
    for (const char* order : {"refuse CUE_UP", "ignore PLAY", "garble EDIT_ON", "ignore EDIT_OFF"})
        deck.Order(order);
    OpenPrint({PrintItem(30, 60)});
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    EXPECT_EQ(deck.Texts(), (Lines{"refuse-CUE_UP", "CUE_UP 00565923", "ignore-PLAY", "PLAY",
                                   "EDIT_PRESET 51", "garble-EDIT_ON", "EDIT_ON", "ignore-EDIT_OFF",
                                   "EDIT_OFF", "EDIT_PRESET 00", "STOP"}));
}

// The deck is silent from a second after EDIT ON until well past the out point.
TEST_F(RealTimeDeck, APrintDuringWhichTheDeckFallsSilentIsReportedWhileItIsSilent) {
    deck.Order("freeze EDIT_ON 30 3");
    OpenPrint({PrintItem(30, 60)});
    Press("GO");
    EXPECT_EQ(DismissNotice(),
              "The deck stopped answering: the row from 0:00:01.00 to 0:00:03.00 is not done");
    EXPECT_EQ(deck.Texts().back(), "frozen");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    EXPECT_EQ(deck.Texts(), (Lines{"CUE_UP 00565923", "PLAY", "EDIT_PRESET 51", "EDIT_ON", "frozen",
                                   "thawed", "EDIT_OFF", "EDIT_PRESET 00", "STOP"}));
}

// The deck falls silent at PLAY, and answers again only after the in point has gone by.
TEST_F(RealTimeDeck, ACaptureThatTheDeckStartsLateFailsAndTakesNoFrames) {
    deck.Order("freeze PLAY 140 1");
    OpenCapture({CaptureItem("0:\\ROOT\\Late", 300, 320)}, "ani", &cardFormat);
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    EXPECT_EQ(DismissNotice(), "The deck answered too late to start on time: the row from "
                               "0:00:10.00 to 0:00:10.20 is not done");
    EXPECT_NE(Background(0, File), doneColor);
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].capture.done);
    EXPECT_EQ(card.Recorded(), std::vector<CardFrame>{});
}

// AVI files take no recording, so a capture into one fails once the file has been made anew. The
// second name that an editor ending in mid-capture left beside the take is no hindrance. A take
// that is read-only cannot be made anew, so that its row is passed over, and nothing may be left
// beside it.
TEST_F(RealTimeDeck, ACaptureThatFailsGivesTheEarlierTakeBack) {
    enum class Before { Alone, LeftBehind, ReadOnly };
    const struct {
        Before before;
        const char* notice;
    } cases[] = {
        {Before::Alone, "FILE_QueueRecording : unable to queue 0"},
        {Before::LeftBehind, "FILE_QueueRecording : unable to queue 0"},
        {Before::ReadOnly, nullptr},
    };
    for (const auto& [before, notice] : cases) {
        const ClipRecipe recipe{.frames = 7};
        const std::string take = MakeClip(folder / "take.avi", recipe);
        if (before == Before::LeftBehind) {
            const std::string older = MakeClip(folder / "older.avi", {.frames = 3});
            ASSERT_TRUE(MoveFileA(older.c_str(), (take + ".kept").c_str()));
        }
        if (before == Before::ReadOnly) {
            ASSERT_TRUE(SetFileAttributesA(take.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        BatchItem item{};
        CopyText(item.fileName, take);
        CopyText(item.fileType, "AVI");
        item.video = 1;
        item.tapeIn = 300;
        item.tapeOut = 330;
        item.capture = {.include = 1};
        const VideoFormat format = ClipFormat(recipe);
        OpenCapture({item}, "AVI", &format, ClipSettings(recipe));
        Post("GO");
        EndWith(AwaitDialog("AVI file Reader/Writer"), IDYES);
        if (notice) {
            EXPECT_EQ(DismissNotice(), notice);
        }
        const std::vector<BatchItem> list = Close();
        ASSERT_EQ(list.size(), 1u);
        EXPECT_FALSE(list[0].capture.done);
        EXPECT_EQ(FrameCount(OpenMediaFile(take, "avi")), 7) << int(before);
        EXPECT_EQ(ListFiles(folder / "*"), Lines{"take.AVI"}) << int(before);
        SetFileAttributesA(take.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

TEST_F(RealTimeDeck, ClosingInMidEditEndsTheEditEvenUnderAMessageBox) {
    BatchItem missing = PrintItem(300, 30);
    CopyText(missing.fileName, folder / "missing.avi");
    OpenPrint({missing, PrintItem(300, anHour)});
    Press("GO");
    AwaitDialog("deck Sample");
    ASSERT_TRUE(deck.WaitFor("EDIT_ON"));
    deck.Order("refuse EDIT_OFF");
    EXPECT_EQ(Close().size(), 2u);
    EXPECT_EQ(deck.Texts(), (Lines{"CUE_UP 00050000", "PLAY", "EDIT_PRESET 51", "EDIT_ON",
                                   "refuse-EDIT_OFF", "EDIT_OFF", "STOP"}));
    EXPECT_EQ(GetModuleHandleA("AVIMVF.mvf"), nullptr) << "media are still open";
}

// The second row has the first one's name, so the plug-in asks on the read thread.
TEST_F(RealTimeDeck, TheWindowLivesAndClosesWhileAPlugInAsksAQuestion) {
    OpenCapture({CaptureItem("0:\\ROOT\\Take", 300, 312), CaptureItem("0:\\ROOT\\Take", 600, 605)},
                "ani", &cardFormat);
    Press("GO");
    AwaitDialog(nullptr);
    EXPECT_EQ(Background(0, File), doneColor);
    Press("Add");
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].capture.done);
    EXPECT_FALSE(list[1].capture.done);
    EXPECT_EQ(FrameCount(OpenMediaFile(list[0].fileName, "ani")), 12);
}

// A row that was left without a name is captured into one of the plug-in's own, which the row then
// hands back.
TEST_F(RealTimeDeck, ARowWithoutANameIsCapturedIntoANameOfItsOwn) {
    OpenCapture({CaptureItem("", 300, 312)}, "ani", &cardFormat, std::nullopt, "0:\\ROOT\\");
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0].capture.done);
    EXPECT_TRUE(FieldText(list[0].fileName).starts_with("0:\\ROOT\\")) << list[0].fileName;
    EXPECT_EQ(FrameCount(OpenMediaFile(list[0].fileName, "ani")), 12);
}

// The edit ends before the tape stops, and the file's player with it.
TEST_F(RealTimeDeck, StopInMidPrintEndsTheEditAtOnce) {
    OpenPrint({PrintItem(30, anHour), PrintItem(30, 60)});
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("EDIT_ON"));
    Press("stop");
    EXPECT_EQ(DismissNotice(),
              "The run was stopped: the row from 0:00:01.00 to 1:00:01.00 is not done");
    ASSERT_TRUE(deck.WaitFor("STOP"));
    EXPECT_EQ(deck.Texts(),
              (Lines{"CUE_UP 00565923", "PLAY", "EDIT_PRESET 51", "EDIT_ON", "EDIT_OFF", "STOP"}));
    EXPECT_EQ(Close().size(), 2u);
    EXPECT_EQ(deck.Texts().size(), 6u) << "the second row was printed";
}

// The second row would write over the first one's take. A deck button answers the plug-in's
// question No for the user, and the run ends there.
TEST_F(RealTimeDeck, AButtonWithdrawsTheQuestionBeforeARowAndKeepsTheEarlierTake) {
    OpenCapture({CaptureItem("0:\\ROOT\\Take", 300, 312), CaptureItem("0:\\ROOT\\Take", 600, 605),
                 CaptureItem("0:\\ROOT\\B", 900, 905)},
                "ani", &cardFormat);
    Press("GO");
    const HWND question = AwaitDialog(nullptr);
    Press("stop");
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(question); }));
    // The capture's own STOP, and the button's behind it.
    ASSERT_TRUE(WaitUntil(
        [&] { return std::ranges::count(deck.Commands(), "STOP", &DeckCommand::text) >= 2; }));
    EXPECT_EQ(FindWindowA("#32770", nullptr), nullptr);
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0].capture.done);
    EXPECT_FALSE(list[1].capture.done || list[2].capture.done);
    EXPECT_EQ(FrameCount(OpenMediaFile(list[0].fileName, "ani")), 12);
    EXPECT_EQ(card.Recorded().size(), 12u);
    EXPECT_EQ(deck.Texts(), (Lines{"CUE_UP 00050000", "PLAY", "STOP"}));
}

TEST_F(RealTimeDeck, DeletingTheRowBeingCapturedStopsTheDeck) {
    OpenCapture({CaptureItem("0:\\ROOT\\Long", 300, anHour), CaptureItem("0:\\ROOT\\B", 0, 9)},
                "ani", &cardFormat);
    Press("GO");
    ASSERT_TRUE(deck.WaitFor("PLAY"));
    EXPECT_EQ(Background(0, File), inProgressColor);
    Click(0, Number);
    Press("Del");
    EXPECT_TRUE(deck.WaitFor("STOP"));
    const std::vector<BatchItem> list = Close();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FALSE(list[0].capture.done);
}

TEST_F(RealTimeDeck, AfterAPortChangeTheServoStepsBothWaysOnSplitReplies) {
    WriteNumber(settings, "ComPort", 3);
    WriteNumber(settings, "Seek", 1);
    deck.Order("park 111110");
    deck.Order("split");
    OpenCapture({});
    DismissNotice();
    Post("Options");
    const HWND dialog = AwaitDialog("Deck Options");
    SelectInCombo(dialog, IDC_COM_PORT, 1);
    EndWith(dialog, IDOK);
    ASSERT_TRUE(Shows(" 1:01:43.20 "));

    Press("+1");
    ASSERT_TRUE(deck.WaitFor("JOG_FORWARD 00"));
    EXPECT_EQ(deck.Commands().back().frame, 111111);
    Press("-1");
    ASSERT_TRUE(deck.WaitFor("JOG_FORWARD 00", 2));
    EXPECT_EQ(deck.Commands().back().frame, 111110);

    SetWindowTextA(SeekField(), "1:01:00.00");
    Press("Seek");
    EXPECT_TRUE(Shows(" 1:01:00.00 "));
}

} // namespace
