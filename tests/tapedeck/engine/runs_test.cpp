#include "scripted_deck.h"

#include "common/text.h"
#include "tapedeck/engine/commands.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/engine/runs.h"

namespace {

struct Runs : ScriptedDeck {
    void Go(std::initializer_list<BatchRow> rows, int questions = 1000) {
        ClearRows();
        events.clear();
        failures.clear();
        for (const BatchRow& row : rows)
            AppendRow(row);
        StartBatch();
        Run(questions);
    }

    bool Saw(const std::string& event) const { return std::ranges::count(events, event) > 0; }

    int32_t FrameOf(const std::string& event) const {
        const auto found = std::ranges::find_if(
            events, [&](const std::string& line) { return line.ends_with(" " + event); });
        return found == events.end() ? INT32_MIN : std::stoi(*found);
    }
};

const BatchRow take{.inPoint = 300, .outPoint = 330, .fileName = "take"};
const BatchRow clip{.inPoint = 300, .outPoint = 330, .fileName = "clip", .printRow = true};

// The deck stands on the first cue frame to begin with, which must not let PLAY overtake the cue.
TEST_F(Runs, PrintsTheProjectAndThenAFileToTheFrame) {
    tenths = -1500;
    fileFrames = 20;
    given.projectPlayModule = GetModuleHandleA(nullptr);
    BatchRow file = clip;
    file.video = file.audio1 = false;
    file.audio2 = true;
    Go({{.outPoint = 60, .printRow = true, .projectRow = true}, file});
    EXPECT_EQ(events,
              (Lines{"-150 queue", "-150 CUE 23595500", "-150 PLAY", "-149 PRESET 51", "-7 EDIT ON",
                     "-1 start", "53 EDIT OFF", "59 PRESET 00", "60 stop", "60 STOP",
                     // the second row
                     "60 read clip", "60 list", "60 add 0-20", "60 queue", "60 CUE 00000500",
                     "150 PLAY", "151 PRESET 42", "293 EDIT ON", "299 start", "323 EDIT OFF",
                     "329 PRESET 00", "330 stop", "330 close", "330 close", "330 STOP"}));
    EXPECT_EQ(failures, Lines{});
}

// The deck acts on EDIT ON and EDIT OFF as many frames after it has taken them as the edit delay
// says, and the player puts out its first frame at the start. The tape then holds exactly the
// frames played, the last one too.
// With no delay, EDIT ON goes out in the same turn as the start, and before it.
TEST_F(Runs, AnEditRecordsEveryFrameThatIsPlayed) {
    for (const int32_t delay : {0, 1, 6, 16}) {
        SCOPED_TRACE(delay);
        deck.settings.editDelay = delay;
        Go({clip});
        const int32_t start = FrameOf(delay == 0 ? "start behind EDIT ON" : "start");
        EXPECT_EQ(FrameOf("EDIT ON") + delay, start);
        EXPECT_EQ(FrameOf("EDIT OFF") + delay, start + clip.outPoint - clip.inPoint);
    }
}

// The deck refuses the EDIT ON that went out with the start; only EDIT ON goes again.
TEST_F(Runs, ARefusedEditOnIsSentAgainWithoutASecondStart) {
    deck.settings.editDelay = 0;
    Go({clip}, 0);
    const std::string editOn = "206585";
    for (int patience = 1000; unanswered != editOn && patience > 0; --patience)
        Run(1);
    EXPECT_EQ(Reply({0x11, 0x12, 0x23}), editOn);
    Run(1000);
    EXPECT_EQ(
        std::ranges::count_if(
            events, [](const std::string& event) { return event.find("start") != event.npos; }),
        1);
    EXPECT_EQ(failures, Lines{});
}

TEST_F(Runs, AnEditAcrossNoonEnds) {
    constexpr int32_t noon = 12 * 108000;
    Go({{.inPoint = noon - 10, .outPoint = noon + 20, .printRow = true}});
    EXPECT_TRUE(Saw(std::to_string(noon - 17) + " EDIT ON"));
    EXPECT_TRUE(Saw(std::to_string(noon + 13) + " EDIT OFF"));
}

TEST_F(Runs, CapturesTheIncludedRowsThatHaveALength) {
    Go({{.inPoint = 330, .outPoint = 300, .fileName = "take"},
        {.inPoint = 9, .outPoint = 99, .include = false},
        {.inPoint = 9, .outPoint = 9},
        {.inPoint = 600, .outPoint = 610, .fileName = "2:\\b"}},
       10);
    EXPECT_TRUE(RowAt(0).inProgress);
    Run(1000);
    EXPECT_EQ(events, (Lines{"0 write 1:\\reel\\take 30", "0 queue", "0 CUE 00000500", "150 PLAY",
                             "299 start", "329 stop", "329 close", "329 STOP", "329 write 2:\\b 10",
                             "329 queue", "329 CUE 00001500", "450 PLAY", "599 start", "609 stop",
                             "609 close", "609 STOP"}));
    EXPECT_EQ(RowAt(0).inPoint, 300);
    EXPECT_EQ(RowAt(0).fileName, "1:\\reel\\take");
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(RowAt(index).done, index == 0 || index == 3);
        EXPECT_FALSE(RowAt(index).inProgress);
    }
}

TEST_F(Runs, AFailedCallIsReportedAndTheRunGoesOn) {
    const struct {
        const BatchRow& row;
        const char* call;
        const char* message;
    } cases[] = {
        {take, "write", nullptr},
        {take, "queue", "FILE_QueueRecording : unable to queue 0"},
        {take, "start", nullptr},
        {take, "end", "FILE_Stop : unable to stop Media"},
        {take, "stop", "FILE_Stop : unable to stop Media"},
        {take, "close", "FILE_CloseMediaFile : unable to close Media"},
        {clip, "read", "FILE_OpenFileForRead : trouble opening clip 0"},
        {clip, "list", "FILE_OpenPlayList : trouble opening list 0"},
        {clip, "add", "FILE_AddItemToPlayList : unable to add 0"},
        {clip, "queue", "FILE_QueuePlaying : unable to queue 0"},
        {clip, "stop", "FILE_Stop : unable to stop PList"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.call);
        failing = {each.call};
        Go({each.row, each.row});
        EXPECT_EQ(failures, each.message ? Lines(2, each.message) : Lines{});
        EXPECT_FALSE(RowAt(0).done || RowAt(0).inProgress);
        EXPECT_EQ(openFiles, 0);
        EXPECT_EQ(speed, 0);
    }
}

// The recorder keeps a clock of its own. At the out point it may owe more frames than it could
// take in the time that a recorder which counts no more is given; one that counts past the row's
// length is given up.
TEST_F(Runs, ARecorderThatIsBehindTheTapeIsWaitedForAsLongAsItCounts) {
    const BatchRow row{.inPoint = 300, .outPoint = 1500, .fileName = "take"};
    for (const bool runsOn : {false, true}) {
        SCOPED_TRACE(runsOn);
        recorderRunsOn = runsOn;
        recorderBehind = 900; // nine seconds
        Go({row}, 2000);
        EXPECT_EQ(recorderBehind, runsOn ? 901 : 0);
        EXPECT_EQ(failures, runsOn ? Lines{"FILE_Stop : unable to stop Media"} : Lines{});
        EXPECT_EQ(RowAt(0).done, !runsOn);
    }
}

// The deck answers nothing for a few watchdog ticks, while the tape runs on.
TEST_F(Runs, ARowThatTheDeckFailsIsReportedAndNotDone) {
    const std::string late = "The deck answered too late to start on time";
    const std::string silent = "The deck stopped answering";
    const struct {
        const BatchRow& row;
        int32_t from;
        int ticks;
        std::string failure;
        Lines events;
    } cases[] = {
        {take, 290, 3, late, {"301 stop", "301 close", "302 STOP"}},
        {take, 310, 3, silent, {"310 stop", "310 close", "321 STOP"}},
        {take, 310, 2, "", {"329 stop", "329 close", "329 STOP"}},
        {clip, 285, 3, late, {"296 stop", "296 close", "296 close", "297 PRESET 00", "298 STOP"}},
        {clip,
         295,
         3,
         silent,
         {"295 stop", "295 close", "295 close", "306 EDIT OFF", "307 PRESET 00", "308 STOP"}},
        {clip,
         310,
         3,
         silent,
         {"310 stop", "310 close", "310 close", "321 EDIT OFF", "322 PRESET 00", "323 STOP"}},
        {clip,
         310,
         2,
         "",
         {"323 EDIT OFF", "329 PRESET 00", "330 stop", "330 close", "330 close", "330 STOP"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(Format("%s from %d", each.row.fileName.c_str(), each.from));
        Go({each.row}, 0);
        RunTo(each.from);
        events.clear();
        for (int tick = 0; tick < each.ticks; ++tick)
            Tick();
        tenths += 10 * speed; // ten frames
        Run(1000);
        EXPECT_EQ(failures, each.failure.empty()
                                ? Lines{}
                                : Lines{each.failure +
                                        ": the row from 0:00:10.00 to 0:00:11.00 is not done"});
        EXPECT_EQ(events, each.events);
        EXPECT_EQ(RowAt(0).done, each.failure.empty() && !each.row.printRow);
        EXPECT_EQ(openFiles, 0);
        EXPECT_EQ(speed, 0);
    }
}

TEST_F(Runs, PreviewOnlyPlaysTheSelectedRows) {
    AppendRow(take);
    AppendRow({.inPoint = 600, .outPoint = 610, .selected = true, .include = false});
    StartPreview();
    Run(1000);
    EXPECT_EQ(events, (Lines{"0 CUE 00001500", "450 PLAY", "609 STOP"}));
}

TEST_F(Runs, DeletingTheRowInMidEditEndsTheEdit) {
    Go({take, clip, clip}, 0);
    RunTo(329);
    EraseRow(0);
    Run(10);
    RunTo(310);
    events.clear();
    EraseRow(1);
    AbandonRunOfDeletedRow();
    EXPECT_EQ(events, Lines{});

    answersAtOnce = true;
    EraseRow(0);
    AbandonRunOfDeletedRow();
    EXPECT_EQ(events, (Lines{"311 EDIT OFF", "311 STOP", "311 stop", "311 close", "311 close"}));
    EXPECT_EQ(link.onReach, nullptr);
}

// As the bar's work for it.
void PressStop() {
    EndRunForButton();
    QueueCommand(CmdStop);
}

// The media stop with what they hold at the press, and the second row is never begun.
TEST_F(Runs, AButtonEndsTheRowUnderWayAtOnceAndTheRun) {
    const std::string stopped = "The run was stopped: the row from 0:00:10.00 to 0:00:11.00 is not "
                                "done";
    const struct {
        const BatchRow& row;
        int32_t at;
        Lines failures;
        Lines events;
    } cases[] = {
        {take, 200, {stopped}, {"200 stop", "200 close", "202 STOP"}},
        {take, 310, {stopped}, {"310 stop", "310 close", "312 STOP"}},
        {take, 329, {}, {"329 STOP", "329 STOP"}}, // its last frame is in
        {clip, 200, {stopped}, {"200 stop", "200 close", "200 close", "202 STOP"}},
        {clip, 310, {stopped}, {"311 EDIT OFF", "311 stop", "311 close", "311 close", "312 STOP"}},
    };
    answersAtOnce = true;
    for (const auto& each : cases) {
        SCOPED_TRACE(Format("%s at %d", each.row.fileName.c_str(), each.at));
        Go({each.row, each.row}, 0);
        RunTo(each.at);
        events.clear();
        PressStop();
        while (unanswered.empty()) // after EDIT OFF, sent out of turn
            Tick();
        Run(1000);
        EXPECT_EQ(failures, each.failures);
        EXPECT_EQ(events, each.events);
        EXPECT_EQ(RowAt(0).done, each.failures.empty() && !each.row.printRow);
        EXPECT_FALSE(RowAt(0).inProgress || RowAt(1).done || RowAt(1).inProgress);
        EXPECT_EQ(openFiles, 0);
        EXPECT_EQ(speed, 0);
    }
}

// The press comes while the engine is held up by a question about the first row's file; the
// second row, which comes up before the press's work, is not begun.
TEST_F(Runs, NoRowStartsWhileAButtonIsOnItsWay) {
    Go({take, take}, 0);
    RunTo(310);
    buttonOnItsWay = true;
    Run(1000);
    EXPECT_EQ(
        std::ranges::count_if(
            events, [](const std::string& event) { return event.find("write") != event.npos; }),
        1);
    EXPECT_TRUE(RowAt(0).done);
    buttonOnItsWay = false;
    EndRunForButton();
    QueueCommand(CmdStop);
    Run(10);
    EXPECT_FALSE(RowAt(1).done || RowAt(1).inProgress);
    EXPECT_EQ(failures, Lines{});
    EXPECT_EQ(openFiles, 0);
}

TEST_F(Runs, APreviewStoppedByAButtonSaysNothing) {
    AppendRow({.inPoint = 600, .outPoint = 610, .selected = true});
    StartPreview();
    RunTo(500);
    PressStop();
    Run(100);
    EXPECT_EQ(events, (Lines{"0 CUE 00001500", "450 PLAY", "502 STOP"}));
    EXPECT_EQ(failures, Lines{});
}

TEST(Rows, ProposedFileNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"D:\\c\\file009.avi", "D:\\c\\file010.avi"},
        {"file999.avi", "file1000.avi"},
        {"99", "100"},
        {"a1b07c.avi", "a1b08c.avi"},
        {"take.avi", "take001.avi"},
        {"1:\\project\\take", "1:\\project\\take001.ANI"},
        {"D:\\reel.2\\take", "D:\\reel.2\\take001.ANI"},
    };
    for (const auto& [before, next] : cases)
        EXPECT_EQ(NextFileName(before, "ANI"), next);
}

} // namespace
