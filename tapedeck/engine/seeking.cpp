/*
 * Brings the tape to a frame in one of two ways. CueUp gives the deck a time code and leaves the
 * search to it. The servo measures the distance to deck.seekTarget at one reply after another, and
 * chooses a transport command by its size and sign until it is zero.
 */
#include "tapedeck/engine/seeking.h"

#include "tapedeck/engine/commands.h"
#include "tapedeck/engine/deck.h"
#include "tapedeck/engine/upcalls.h"

#include <cstdlib>

namespace {

constexpr int32_t farSeconds = 12;
constexpr int32_t nearFrames = 15;

enum ServoState : int32_t { ARRIVED, FAR_BEFORE, BEFORE, JUST_BEFORE, JUST_PAST, PAST, FAR_PAST };

// Indexed by ServoState, so both lists must keep the same order.
constexpr TTYRoutine servoCommands[] = {CmdPause,       CmdFastForward, CmdJogFwd1, CmdJogFwdTenth,
                                        CmdJogRevTenth, CmdJogRev1,     CmdRewind};

// Negative means short of the target. At 30 frames a second, -400 is beyond the 360 of farSeconds
// and gives FAR_BEFORE, while -100 gives BEFORE.
ServoState RegionOf(int32_t past) {
    const int32_t distance = std::abs(past);
    if (distance > farSeconds * counting.frameRate)
        return past < 0 ? FAR_BEFORE : FAR_PAST;
    if (distance > nearFrames)
        return past < 0 ? BEFORE : PAST;
    if (distance > 0)
        return past < 0 ? JUST_BEFORE : JUST_PAST;
    return ARRIVED;
}

} // namespace

void CueUp(int32_t target) {
    deck.seekTarget = target;
    deck.seekTimeCode = TimeCodeOnTape(target);
    QueueCommand(CmdCueUp);
}

void StepFrames(int32_t distance) {
    const int32_t target = deck.lastTime + distance;
    ShowSeekTarget(target);
    if (!deck.settings.nonSeek)
        return CueUp(target);
    deck.seekTarget = target;
    // Must come before the servo, since it forgets the armed step and would drop the one that the
    // servo arms.
    QueueCommand(nullptr);
    NonSeekServo();
}

void NonSeekServo() {
    TTYInfo& link = *deck.link;
    const ServoState region = RegionOf(WithinHalfADay(deck.lastTime - deck.seekTarget));
    if (region == ARRIVED) {
        ArmStep(nullptr, WATCH_EXACTLY);
        link.currentCommand = link.afterSeek ? link.afterSeek : servoCommands[ARRIVED];
    } else {
        ArmStep(NonSeekServo, WATCH_IDLE);
        // A command goes out only on entering a new region, not at each reply.
        if (region != deck.servoState)
            link.currentCommand = servoCommands[region];
    }
    deck.servoState = region;
}
