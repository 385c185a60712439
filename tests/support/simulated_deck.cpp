#include "tests/support/simulated_deck.h"

#include "common/modules.h"
#include "common/text.h"
#include "tests/support/ffmpeg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

// The folder lies beside the test program, which the runner clears away even after a crash.
SimulatedDeck::SimulatedDeck(Pace pace, int comNumber) {
    static int decks = 0;
    const std::string home = ModuleFolder(nullptr);
    folder = Format("%sdeck%d\\", home.c_str(), ++decks);
    CreateDirectoryA(folder.c_str(), nullptr);
    RunOnHost(ScratchFolder(),
              Format("python3 '%s' '%s' com%d %s &",
                     HostPath(home + "fixtures\\simulated_deck.py").c_str(),
                     HostPath(folder).c_str(), comNumber, pace == Lockstep ? "--lockstep" : ""));
    EXPECT_TRUE(WaitUntil([&] { return !Log().empty(); })) << "the simulated deck did not start";
}

SimulatedDeck::~SimulatedDeck() {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void SimulatedDeck::Order(const std::string& order) {
    std::ofstream(folder + "orders", std::ios::app) << order + "\n";
    ++orders;
    EXPECT_TRUE(WaitUntil(
        [&] { return std::ranges::count(Log(), "ordered", &DeckCommand::text) == orders; }));
}

std::vector<DeckCommand> SimulatedDeck::Log() const {
    std::vector<DeckCommand> lines;
    std::ifstream log(folder + "log");
    for (DeckCommand line; std::getline(log >> line.frame >> std::ws, line.text);)
        lines.push_back(line);
    return lines;
}

std::vector<DeckCommand> SimulatedDeck::Commands() const {
    std::vector<DeckCommand> commands = Log();
    std::erase_if(commands, [](const DeckCommand& line) {
        return line.text == "ready" || line.text == "ordered";
    });
    return commands;
}

std::vector<std::string> SimulatedDeck::Texts() const {
    std::vector<std::string> texts;
    for (const DeckCommand& command : Commands())
        if (texts.empty() || texts.back() != command.text)
            texts.push_back(command.text);
    return texts;
}

bool SimulatedDeck::WaitFor(const std::string& text, int times) const {
    return WaitUntil([&] { return std::ranges::count(Texts(), text) >= times; });
}
