// The commands of the 9-pin remote protocol. Each writes its message, and hands the next turn back
// to SendTimeSense.
#pragma once

#include <cstdint>

void SendTimeSense();

void CmdPlay();
void CmdStop();
void CmdRewind();
void CmdFastForward();
void CmdEject();
void CmdPause();
void CmdCueUp(); // to deck.seekTimeCode

// deck.presetFlags: what an edit records.
enum : uint8_t {
    PRESET_AUDIO_1 = 0x01,
    PRESET_AUDIO_2 = 0x02,
    PRESET_VIDEO = 0x10,
    PRESET_INSERT = 0x40,
};

void CmdEditPreset();
void CmdEditOn();
void CmdEditOff();

// At a multiple of play speed.
void CmdJogFwdTenth();
void CmdJogFwdThird();
void CmdJogFwd1();
void CmdJogFwd3();
void CmdJogFwd10();
void CmdJogRevTenth();
void CmdJogRevThird();
void CmdJogRev1();
void CmdJogRev3();
void CmdJogRev10();
