/*
 * Starts a script on the host as the tape deck and talks to it through files in a scratch folder:
 * orders are appended to one, and the deck's log is read from another. The log is read afresh at
 * each question, and the waiting methods poll it until the expected lines are there.
 */
#include "tests/support/simulated_deck.h"

#include "common/modules.h"
#include "common/text.h"
#include "tests/support/ffmpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

// The deck ends when its folder goes, which the runner sees to even after a crash.
SimulatedDeck::SimulatedDeck(Pace pace, int comNumber) {
    const std::string script = ModuleFolder(nullptr) + "fixtures\\simulated_deck.py";
    // The final & lets the shell return while the deck goes on running. Its complaints go to a
    // file, to be quoted if it does not start.
    RunOnHost(folder,
              Format("/usr/bin/python3 '%s' \"$PWD\" com%d %s 2>errors &", HostPath(script).c_str(),
                     comNumber, pace == Lockstep ? "--lockstep" : ""));
    // The first line in the log is the sign that the deck is up.
    if (!WaitUntil([&] { return !Log().empty(); }))
        throw std::runtime_error((std::ostringstream() << "the simulated deck did not start: "
                                                       << std::ifstream(folder / "errors").rdbuf())
                                     .str());
}

void SimulatedDeck::Order(const std::string& order) {
    std::ofstream(folder / "orders", std::ios::app) << order + "\n";
    // Counted because the log keeps earlier answers: the third order has been taken only when
    // "ordered" stands there three times.
    ++orders;
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::count(Log(), "ordered", &DeckCommand::text) == orders; }));
}

std::vector<DeckCommand> SimulatedDeck::Log() const {
    std::vector<DeckCommand> lines;
    std::ifstream log(folder / "log");
    for (DeckCommand line; std::getline(log >> line.frame >> std::ws, line.text);)
        lines.push_back(line);
    return lines;
}

std::vector<DeckCommand> SimulatedDeck::Commands() const {
    std::vector<DeckCommand> commands = Log();
    // These two lines are the script's own answers and not commands that came over the port.
    std::erase_if(commands, [](const DeckCommand& line) {
        return line.text == "ready" || line.text == "ordered";
    });
    return commands;
}

std::vector<std::string> SimulatedDeck::Texts() const {
    std::vector<std::string> texts;
    // PLAY, PLAY, STOP becomes PLAY, STOP, while PLAY, STOP, PLAY stays as it is.
    for (const DeckCommand& command : Commands())
        if (texts.empty() || texts.back() != command.text)
            texts.push_back(command.text);
    return texts;
}

bool SimulatedDeck::WaitFor(const std::string& text, int times) const {
    // Counts from the deck's start, so a text that came earlier satisfies it at once. Repeats in
    // direct succession count as one here too.
    return WaitUntil([&] { return std::ranges::count(Texts(), text) >= times; });
}
