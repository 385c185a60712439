#include "tapedeck/engine/deck.h"

#include "tapedeck/engine/commands.h"
#include "tapedeck/engine/runs.h"
#include "tapedeck/engine/upcalls.h"

#include <algorithm>
#include <cstring>

DeckState deck;

namespace {

constexpr uint8_t timeData = 0x74;
constexpr uint8_t ack[] = {0x10, 0x01};
constexpr uint8_t nak[] = {0x11, 0x12};
constexpr size_t headerBytes = 2;
constexpr size_t ackBytes = 3;
constexpr size_t timeReplyBytes = 7;

constexpr size_t readBytes = 80;
constexpr int settleMs = 30; // a reply that has begun is over by then
constexpr int answerPolls = 7;
constexpr int sendAtOnceTries = 3;
// One silent tick is a message lost, which the watchdog repeats. Silence after that is the deck's.
constexpr int silentTicksOfADeadDeck = 2;

enum class Reply { Incomplete, Time, Ack, Nak, Garbled };

// Checksums are not verified. Two time marks in a row are the end of a reply that was given up and
// the beginning of the next.
Reply FirstReply(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return Reply::Incomplete;
    if (bytes[0] != timeData && bytes[0] != ack[0] && bytes[0] != nak[0])
        return Reply::Garbled;
    if (bytes.size() < ackBytes)
        return Reply::Incomplete;
    if (bytes[0] == timeData && bytes[1] != timeData)
        return bytes.size() < timeReplyBytes ? Reply::Incomplete : Reply::Time;
    const auto header = bytes.first(headerBytes);
    if (std::ranges::equal(header, ack))
        return Reply::Ack;
    return std::ranges::equal(header, nak) ? Reply::Nak : Reply::Garbled;
}

bool Receive() {
    uint8_t bytes[readBytes];
    const int count = ReadCommBlock(deck.link, bytes, 0, sizeof bytes);
    Append(deck.received, {bytes, size_t(count)});
    return count > 0;
}

void Drain() {
    do
        deck.received.clear();
    while (Receive());
}

void Consume(size_t count) {
    deck.received.erase(deck.received.begin(), deck.received.begin() + count);
}

// Has the last command sent again, and keeps a queued one queued.
void Rearm() {
    TTYInfo& link = *deck.link;
    link.currentCommand = link.previousCommand;
    if (!link.pendingCommand)
        link.pendingCommand = link.savedCommand;
}

// A step waits for the commands before it. Otherwise its own would replace one that is due to be
// repeated, or overtake the cue of a deck that happens to stand on the cue frame.
bool IsStepDue(int32_t time) {
    const TTYInfo& link = *deck.link;
    if (!link.onReach || link.pendingCommand || link.currentCommand != SendTimeSense)
        return false;
    const int32_t past = WithinHalfADay(time - link.watchTarget);
    switch (link.watchMode) {
    case WATCH_BEFORE: return past < 0;
    case WATCH_EXACTLY: return past == 0;
    case WATCH_REACHED: return past >= 0;
    default: return true;
    }
}

void TakeTimeReply() {
    TimeCode word = 0;
    std::memcpy(&word, &deck.received[headerBytes], sizeof word);
    Consume(timeReplyBytes);
    const int32_t time = WithinHalfADay(FramesFromTimeCode(word));
    deck.timeReplySeen = true;
    if (std::exchange(deck.lastTime, time) != time)
        ShowDeckTime(time);
    if (IsStepDue(time))
        deck.link->onReach();
}

// False when the rest of a reply is still to come.
bool TakeReplies() {
    while (!deck.received.empty()) {
        switch (FirstReply(deck.received)) {
        case Reply::Incomplete: return false;
        case Reply::Time: TakeTimeReply(); break;
        case Reply::Ack: Consume(ackBytes); break;
        case Reply::Garbled: PauseEngine(settleMs); [[fallthrough]];
        case Reply::Nak:
            Drain();
            Rearm();
            break;
        }
    }
    return true;
}

void FinishTurn() {
    TTYInfo& link = *deck.link;
    deck.outOfTurn = false;
    link.previousCommand = link.currentCommand;
    link.savedCommand = std::exchange(link.pendingCommand, nullptr);
    link.currentCommand();
    if (link.savedCommand)
        link.currentCommand = link.savedCommand;
}

bool AwaitAck() {
    for (int poll = 0; poll < answerPolls && FirstReply(deck.received) == Reply::Incomplete;
         ++poll) {
        PauseEngine(settleMs);
        Receive();
    }
    return FirstReply(deck.received) == Reply::Ack;
}

} // namespace

void StartEngine() {
    TTYInfo& link = *deck.link;
    link.currentCommand = link.previousCommand = SendTimeSense;
    link.savedCommand = nullptr;
    deck.lastTime = -1;
    deck.timeReplySeen = false;
    Drain();
    deck.outOfTurn = true;
}

// A read that finds nothing is tried once more, and then counts as a reply that was lost: the last
// command goes again at once. Unless the characters were drained while this call waited for the
// lock, by whoever then sent a message of its own: asking again would put two on the line.
void DeckReplyProc() {
    if (!deck.link->connected)
        return;
    if (!Receive()) {
        PauseEngine(settleMs);
        if (!Receive()) {
            if (deck.outOfTurn)
                return;
            Drain();
            Rearm();
            return FinishTurn();
        }
    }
    if (TakeReplies())
        FinishTurn();
}

void WatchdogTick() {
    TTYInfo& link = *deck.link;
    if (std::exchange(deck.timeReplySeen, false) || !link.connected) {
        deck.silentTicks = 0;
        return;
    }
    if (link.pendingCommand) {
        link.currentCommand = link.savedCommand = link.previousCommand =
            std::exchange(link.pendingCommand, nullptr);
    } else {
        link.currentCommand = link.savedCommand ? link.savedCommand : link.previousCommand;
        link.pendingCommand = link.savedCommand;
    }
    Drain();
    SendTimeSense();
    deck.outOfTurn = true;
    if (++deck.silentTicks == silentTicksOfADeadDeck)
        DeckFellSilent();
}

void QueueCommand(TTYRoutine command) {
    TTYInfo& link = *deck.link;
    link.pendingCommand = command;
    link.onReach = link.afterSeek = nullptr;
    deck.servoState = 0;
}

void ArmStep(TTYRoutine step, WatchMode mode, int32_t target) {
    deck.link->onReach = step;
    deck.link->watchMode = mode;
    deck.link->watchTarget = target;
}

// The answer to the last question is let in and thrown away first. The watchdog then resumes the
// questions, with nothing left over to repeat.
void SendAtOnce(TTYRoutine command) {
    TTYInfo& link = *deck.link;
    link.currentCommand = link.previousCommand = SendTimeSense;
    link.pendingCommand = link.savedCommand = nullptr;
    for (int attempt = 0; attempt < sendAtOnceTries && link.connected; ++attempt) {
        PauseEngine(settleMs);
        Drain();
        command();
        if (AwaitAck())
            break;
    }
    deck.received.clear();
    deck.outOfTurn = true;
}
