// The tape deck of simulated_deck.py, on a COM port for as long as this lives. It is a program of
// the host, so a test that uses it has "RealTime" in its name.
#pragma once

#include "tests/support/scratch.h"

struct DeckCommand {
    int frame;        // of the tape, when the command came
    std::string text; // "PLAY", "EDIT_PRESET 51"
};

class SimulatedDeck : Pinned {
public:
    // In lockstep the tape moves by the questions asked, so that a busy machine changes nothing.
    enum Pace { Lockstep, ByTheClock };

    explicit SimulatedDeck(Pace pace = Lockstep, int comNumber = 2);

    // Returns when the deck has taken the order.
    void Order(const std::string& order);

    std::vector<DeckCommand> Commands() const;
    // A command that is sent again straight away, as the watchdog may, counts once.
    std::vector<std::string> Texts() const;
    bool WaitFor(const std::string& text, int times = 1) const;

private:
    std::vector<DeckCommand> Log() const;

    const ScratchFolder folder;
    int orders = 0;
};
