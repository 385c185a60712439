/*
 * Stands in for a recorder card by way of the environment and a scratch folder. The constructor
 * puts the card's fixtures ahead on the PATH and names the folder in a variable; settings, drives
 * and projects are then files and folders in it. What the card did is read back from the
 * configuration and log that it leaves there.
 */
#include "tests/support/simulated_card.h"

#include "common/modules.h"
#include "common/profile.h"
#include "common/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

std::ostream& operator<<(std::ostream& out, const CardFrame& frame) {
    return out << frame.file << " frame " << frame.frame;
}

// Asked with no buffer, Windows answers with the length including the final zero; asked again,
// with the length without it. The second resize thus drops the zero, which would otherwise end up
// inside the string.
SimulatedCard::SimulatedCard() : searchPath(GetEnvironmentVariableA("PATH", nullptr, 0), '\0') {
    searchPath.resize(GetEnvironmentVariableA("PATH", searchPath.data(), DWORD(searchPath.size())));
    SetEnvironmentVariableA("PATH",
                            (ModuleFolder(nullptr) + "fixtures\\card;" + searchPath).c_str());
    SetEnvironmentVariableA("MAVEK_CARD_FOLDER", storage.Path().c_str());
    Set("Width", "128");
    Set("Height", "96");
}

// Runs before the members go, so the variables stop pointing at the storage while it still exists.
SimulatedCard::~SimulatedCard() {
    SetEnvironmentVariableA("PATH", searchPath.c_str());
    SetEnvironmentVariableA("MAVEK_CARD_FOLDER", nullptr);
}

void SimulatedCard::Set(const char* key, const std::string& value) const {
    EXPECT_TRUE(WriteText({storage / "card.ini", "Card"}, key, value));
}

void SimulatedCard::AddProject(int drive, const std::string& project) const {
    std::filesystem::create_directories(storage / (Format("Drive%i\\", drive) + project));
}

ParConfig SimulatedCard::Config() const {
    const auto config = ReadRecordAt<ParConfig>(OpenToKeep(storage / "config.bin"), 0);
    EXPECT_TRUE(config) << "the card has never been set up";
    return config.value_or(ParConfig{});
}

std::vector<CardFrame> SimulatedCard::Logged(const std::string& event) const {
    const File file = OpenToKeep(storage / "video.log"); // the card may be writing to it
    std::string text(size_t(FileSize(file)), '\0');
    EXPECT_TRUE(ReadAt(file, 0, text.data(), text.size()));
    std::istringstream log(text);
    std::vector<CardFrame> frames;
    std::string word;
    CardFrame frame;
    // A line holds the event, the tick, the frame and the file, such as "play 5000 7
    // 0:\ROOT\Take.PVD". The file is the rest of the line, so its name may contain spaces.
    while (std::getline(log >> word >> frame.tick >> frame.frame >> std::ws, frame.file)) {
        if (word == event)
            frames.push_back(frame);
    }
    return frames;
}

int32_t CardInputNumber(std::span<const uint8_t> row, int bytesPerPixel) {
    constexpr size_t cells = 16;
    const size_t width = row.size() / bytesPerPixel;
    int32_t number = 0;
    for (size_t cell = 0; cell < cells; ++cell) {
        // The row is 16 cells of equal width, one bit each, the highest first. In 128 pixels the
        // middles lie at 4, 12 and so on up to 124. If only the last two cells are bright, the
        // number is 3.
        const size_t middle = (2 * cell + 1) * width / (2 * cells);
        number = 2 * number + (row[middle * bytesPerPixel + bytesPerPixel / 2] >= 128);
    }
    return number;
}
