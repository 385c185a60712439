// The command engine. The deck is asked for its time without pause, each reply prompting the next
// question; any other command takes the place of one question. A step that is armed for a tape time
// runs at the reply that reports it, and usually sends a command and arms the next step.
//
// Everything in the engine but the rows and the time conversions needs the lock of deck_link.cpp.
#pragma once

#include "common/files.h"
#include "mavek/serial.h"
#include "tapedeck/engine/settings.h"
#include "tapedeck/engine/time_code.h"

// TTYInfo::watchMode: when the armed step runs.
enum WatchMode : int32_t {
    WATCH_BEFORE = -1,
    WATCH_EXACTLY = 0,
    WATCH_REACHED = 1, // at the target or past it
    WATCH_IDLE = 2,    // at any time
};

struct DeckState {
    TTYInfo* link = nullptr; // with the commands and the armed step
    DeckSettings settings;
    Bytes received; // the beginning of a reply
    bool timeReplySeen = false;
    int32_t silentTicks = 0; // watchdog ticks in a row that have had no time reply
    // The line has been drained, or a message sent, out of turn since the last reply.
    bool outOfTurn = false;
    int32_t lastTime = -1;
    int32_t seekTarget = 0;
    TimeCode seekTimeCode = 0;
    uint8_t presetFlags = 0;
    int32_t servoState = 0;
};
extern DeckState deck;

// After the connection has been opened. The watchdog's next tick asks the first question.
void StartEngine();

// For whenever characters have arrived.
void DeckReplyProc();

// Starts the questions again when no time has come in since the last tick. When the deck has not
// answered that question either, the run hears of it.
void WatchdogTick();

// Sends the command after the next question, and forgets the armed step.
void QueueCommand(TTYRoutine command);

void ArmStep(TTYRoutine step, WatchMode mode, int32_t target = 0);

// Sends a command out of turn, and waits for the deck to take it. Gives up after a few tries.
void SendAtOnce(TTYRoutine command);
