/*
 * Holds the engine to the deck's serial protocol, one exchange at a time. The earlier tests hand
 * it raw reply bytes or watchdog ticks and compare the next message, as hex digits, or the time it
 * has read. The last two let Run answer like a deck and compare the commands noted on the way with
 * their tape frames. The fixture already has a message on the line when a test begins, so a queued
 * command has to wait for its turn.
 */
#include "scripted_deck.h"

#include "tapedeck/engine/commands.h"
#include "tapedeck/engine/seeking.h"

namespace {

using Protocol = ScriptedDeck;

const std::string question = "610C016E";
const std::string play = "200121";
const Bytes ack{0x10, 0x01, 0x11};

TEST_F(Protocol, AQueuedCommandTakesTheSecondTurn) {
    const std::pair<TTYRoutine, const char*> cases[] = {{CmdEject, "200F2F"},
                                                        {CmdJogFwdThird, "21113062"},
                                                        {CmdJogFwd3, "21114F81"},
                                                        {CmdJogFwd10, "21116092"},
                                                        {CmdJogRevThird, "21213072"},
                                                        {CmdJogRev3, "21214F91"},
                                                        {CmdJogRev10, "212160A2"},
                                                        {CmdCueUp, "243129595923"
                                                                   "53"}};
    // The cue message carries this lowest byte first, 29 59 59 23, and ends with the sum of its
    // other bytes modulo 256: 24+31+29+59+59+23 is 153 in hex, hence 53.
    deck.seekTimeCode = 0x23595929;
    for (const auto& [command, message] : cases) {
        QueueCommand(command);
        EXPECT_EQ(Reply(TimeReply(0)), question);
        EXPECT_EQ(Reply(TimeReply(0)), message);
        EXPECT_EQ(Reply(ack), question);
    }
    deck.settings.vitc = true;
    EXPECT_EQ(Reply(TimeReply(0)), "610C026F");
}

TEST_F(Protocol, ARefusedOrGarbledCommandIsRepeatedBeforeTheNext) {
    QueueCommand(CmdPlay);
    // After two answers PLAY is on the line unacknowledged, so STOP has to wait behind it.
    Run(2);
    QueueCommand(CmdStop);
    EXPECT_EQ(Reply({0x11, 0x12, 0x23}), play);
    EXPECT_EQ(Reply({0xFF, 0x74}), play);
    EXPECT_EQ(Reply({0x10, 0x02, 0x12}), play);
    EXPECT_EQ(Reply(ack), "200020");
}

TEST_F(Protocol, TheWatchdogAsksOnlyAfterSilenceAndRepeatsWhatWasLost) {
    EXPECT_EQ(Tick(), question);
    QueueCommand(CmdPlay);
    Run(2);
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(Tick(), question);
    EXPECT_EQ(Tick(), question);
    ArmStep([] { FAIL() << "the step has overtaken the command"; }, WATCH_IDLE);
    EXPECT_EQ(Reply(TimeReply(0)), play);
}

TEST_F(Protocol, AReplyInPiecesCountsOnlyWhenItIsWhole) {
    // The data contain 10 01 11, the bytes of an acknowledgement, and the last byte is 74, which
    // also opens a time reply; neither may be taken for a new message.
    const Bytes reply{0x74, 0x04, 0x10, 0x01, 0x11, 0x01, 0x74};
    for (size_t cut = 1; cut < reply.size(); ++cut) {
        deck.lastTime = -1;
        EXPECT_EQ(Reply({reply.begin(), reply.begin() + cut}), "");
        EXPECT_EQ(deck.lastTime, -1);
        EXPECT_EQ(Reply({reply.begin() + cut, reply.end()}), question);
        EXPECT_EQ(deck.lastTime, (71 * 60 + 1) * 30 + 10);
    }
    // The last byte comes after the watchdog has given the reply up.
    Reply({reply.begin(), reply.end() - 1});
    Tick();
    Tick();
    Reply({reply.back()});
    // The late byte stands in front of this reply, so frame 5 is not taken and lastTime keeps the
    // loop's value.
    Reply(TimeReply(5));
    EXPECT_EQ(deck.lastTime, (71 * 60 + 1) * 30 + 10);
}

// Unless the watchdog has drained the line and asked a question of its own meanwhile.
TEST_F(Protocol, AReadThatFindsNothingIsTriedAgainAndThenRepeatsTheCommand) {
    QueueCommand(CmdPlay);
    Run(2);
    EXPECT_EQ(Reply({}), play);
    answersAtOnce = true; // the acknowledgement comes during the second try
    // Called directly because Reply would clear unanswered, and PauseEngine needs the repeated
    // PLAY there to answer it.
    DeckReplyProc();
    EXPECT_EQ(unanswered, question);
    answersAtOnce = false;
    Run(1);
    EXPECT_EQ(Tick(), "");
    EXPECT_EQ(Tick(), question);
    EXPECT_EQ(Reply({}), "");
}

TEST_F(Protocol, TheEveningIsBeforeZero) {
    Reply({0x74, 0x04, 0, 0, 0, 0x12, 0});
    // Hour 12 counts as 12 - 24 = -12 hours of 108000 frames, while hour 11 stays positive.
    EXPECT_EQ(deck.lastTime, -12 * 108000);
    Reply({0x74, 0x04, 0, 0, 0, 0x11, 0});
    EXPECT_EQ(deck.lastTime, 11 * 108000);
}

TEST_F(Protocol, TheServoLandsOnItsFrameFromBothSides) {
    Run(1);
    deck.seekTarget = 600;
    NonSeekServo();
    // Enough for the slowest stretch: the last 15 frames at a tenth of a frame per question take
    // 150 questions, after about 345 at JOG 1.
    Run(600);
    deck.seekTarget = -5;
    NonSeekServo();
    Run(600);
    EXPECT_EQ(events, (Lines{"0 FF", "240 JOG 1", "585 JOG 1/10", "600 PAUSE", "600 REW",
                             "340 JOG -1", "10 JOG -1/10", "-5 PAUSE"}));
}

TEST_F(Protocol, AFrameStepCuesOrJogsAsTheDeckCan) {
    Run(1);
    StepFrames(-1);
    Run(5);
    deck.settings.nonSeek = true;
    StepFrames(+1);
    Run(3);
    QueueCommand(CmdStop); // breaks the servo off, which must start afresh
    Run(3);
    // The broken-off jog moved the tape by tenths only, so it still reads -1 and the step aims at
    // 0 again.
    StepFrames(+1);
    Run(20);
    EXPECT_EQ(events,
              (Lines{"0 CUE 23595929", "-1 JOG 1/10", "-1 STOP", "-1 JOG 1/10", "0 PAUSE"}));
}

} // namespace
