/*
 * Builds the messages for the tape deck and writes them to the serial link. The Cmd functions go
 * through Send, which makes SendTimeSense the next command, so the questions about tape time
 * resume after each of them. The turns in deck.cpp call these functions through pointers, and may
 * call one again when a reply is lost.
 */
#include "tapedeck/engine/commands.h"

#include "tapedeck/engine/deck.h"
#include "tapedeck/engine/row_media.h"

namespace {

// The first two bytes of a message. The second hexadecimal digit counts the data bytes.
enum Command : uint16_t {
    STOP = 0x2000,
    PLAY = 0x2001,
    EJECT = 0x200F,
    FAST_FORWARD = 0x2010,
    REWIND = 0x2020,
    EDIT_OFF = 0x2064,
    EDIT_ON = 0x2065,
    JOG_FORWARD = 0x2111,
    JOG_REVERSE = 0x2121,
    CUE_UP_WITH_DATA = 0x2431,
    EDIT_PRESET = 0x4130,
    CURRENT_TIME_SENSE = 0x610C,
};

// From 0x20 up, each further 0x20 multiplies the speed by ten, so 0x30 lies at about 0.32.
enum JogSpeed : uint8_t {
    STILL = 0x00,
    TENTH = 0x20,
    THIRD = 0x30,
    NORMAL = 0x40,
    THREEFOLD = 0x4F,
    TENFOLD = 0x60,
};

enum TimeSource : uint8_t { LTC = 0x01, VITC = 0x02 };

// The data goes lowest byte first.
void WriteMessage(Command command, uint32_t data) {
    uint8_t checksum = 0;
    const auto write = [&](uint8_t byte) {
        WriteCommByte(deck.link, byte);
        checksum += byte;
    };
    write(HIBYTE(command));
    write(LOBYTE(command));
    // The digit for CUE_UP_WITH_DATA is 4, so four bytes follow; for STOP it is 0 and the data is
    // ignored.
    for (int left = HIBYTE(command) & 0xF; left > 0; --left, data >>= 8)
        write(uint8_t(data));
    // The sum modulo 256, without itself: a pause sends 0x21, 0x11, 0x00 and then 0x32.
    WriteCommByte(deck.link, checksum);
}

void Send(Command command, uint32_t data = 0) {
    WriteMessage(command, data);
    deck.link->currentCommand = SendTimeSense;
}

} // namespace

void SendTimeSense() {
    // The play list is polled along with each time question, including those from WatchdogTick.
    PollRowPlayList();
    WriteMessage(CURRENT_TIME_SENSE, deck.settings.vitc ? VITC : LTC);
}

void CmdPlay() {
    Send(PLAY);
}

void CmdStop() {
    Send(STOP);
}

void CmdRewind() {
    Send(REWIND);
}

void CmdFastForward() {
    Send(FAST_FORWARD);
}

void CmdEject() {
    Send(EJECT);
}

void CmdPause() {
    Send(JOG_FORWARD, STILL);
}

void CmdCueUp() {
    // Read when the message is sent, not when it is queued, so the time must be in place by then
    // and stay for a repeat.
    Send(CUE_UP_WITH_DATA, deck.seekTimeCode);
}

void CmdEditPreset() {
    Send(EDIT_PRESET, deck.presetFlags);
}

void CmdEditOn() {
    Send(EDIT_ON);
}

void CmdEditOff() {
    Send(EDIT_OFF);
}

void CmdJogFwdTenth() {
    Send(JOG_FORWARD, TENTH);
}

void CmdJogFwdThird() {
    Send(JOG_FORWARD, THIRD);
}

void CmdJogFwd1() {
    Send(JOG_FORWARD, NORMAL);
}

void CmdJogFwd3() {
    Send(JOG_FORWARD, THREEFOLD);
}

void CmdJogFwd10() {
    Send(JOG_FORWARD, TENFOLD);
}

// The direction lies in the command, and the speed byte is the same as for forward.
void CmdJogRevTenth() {
    Send(JOG_REVERSE, TENTH);
}

void CmdJogRevThird() {
    Send(JOG_REVERSE, THIRD);
}

void CmdJogRev1() {
    Send(JOG_REVERSE, NORMAL);
}

void CmdJogRev3() {
    Send(JOG_REVERSE, THREEFOLD);
}

void CmdJogRev10() {
    Send(JOG_REVERSE, TENFOLD);
}
