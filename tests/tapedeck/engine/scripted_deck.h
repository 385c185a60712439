// The engine with no port, clock or plug-in: the serial and media calls end here.
#pragma once

#include "tapedeck/engine/deck.h"

#include <gtest/gtest.h>

#include <set>

using Lines = std::vector<std::string>;

struct ScriptedDeck : testing::Test {
    ScriptedDeck();
    ~ScriptedDeck() override;

    // The bytes arrive. Answers with the message that the engine sends in turn, as "200121".
    std::string Reply(const Bytes& bytes);
    std::string Tick();

    // Answers like a deck for that many questions. In play, the tape moves a frame at each.
    void Run(int questions);
    void RunTo(int32_t frame);
    Bytes Answer();

    TTYInfo link{};
    Bytes incoming;
    std::string unanswered;
    bool answersAtOnce = false; // for commands that are sent out of turn
    bool buttonOnItsWay = false;
    int32_t tenths = 0; // the tape's position, and its speed, in tenths of a frame
    int32_t speed = 0;

    Lines events; // "<tape frame> <command or media call>"
    Lines failures;
    std::set<std::string> failing; // media calls
    // At the out point, the frames that the recorder still owes; it takes one at each look. One that
    // runs on counts past the frames that it was opened for and never ends.
    int recorderBehind = 0;
    bool recorderRunsOn = false;
    int32_t framesToWrite = 0;
    int openFiles = 0;
    int32_t fileFrames = 1000;
};

Bytes TimeReply(int32_t frame);
