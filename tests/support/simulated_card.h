// A disk-recorder card for a test. The test program needs the targets ANIMVF and PARDDR.
#pragma once

#include "mavek/card.h"
#include "tests/support/scratch.h"

// A frame that passed the card's video output or input.
struct CardFrame {
    std::string file; // "0:\ROOT\Take.PVD"
    int32_t frame = 0;
    DWORD tick = 0; // GetTickCount at its start

    bool operator==(const CardFrame& other) const {
        return file == other.file && frame == other.frame;
    }
};
std::ostream& operator<<(std::ostream& out, const CardFrame& frame);

// While it lives, this program and those that it starts find a new NTSC PVR card of 128 x 96
// pixels, with the project ROOT on the drives 0 and 1. The manager looks for plug-ins only once, so
// the first LoadAllFileDlls of the program must come while there is a card.
class SimulatedCard : Pinned {
public:
    SimulatedCard();
    ~SimulatedCard();

    // A key of card.ini: see standins/card/README.md.
    void Set(const char* key, const std::string& value) const;
    // Adds the drive too, if it is new.
    void AddProject(int drive, const std::string& project) const;

    ParConfig Config() const;
    // Complete once the playing or recording has been stopped.
    std::vector<CardFrame> Played() const { return Logged("play"); }
    std::vector<CardFrame> Recorded() const { return Logged("record"); }
    // Single frames and stills.
    std::vector<CardFrame> Shown() const { return Logged("show"); }

    const ScratchFolder storage;

private:
    std::vector<CardFrame> Logged(const std::string& event) const;

    std::string searchPath;
};

// The number that a frame of the card's video input carries, read from one of its lowest rows.
int32_t CardInputNumber(std::span<const uint8_t> row, int bytesPerPixel);
