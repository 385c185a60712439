// The deck's settings, and the models whose usual settings are known.
#pragma once

#include <array>
#include <cstdint>

struct DeckSettings {
    int32_t model = 0;     // in deckModels
    int32_t editDelay = 6; // frames that the deck takes to act on EDIT ON and EDIT OFF
    int32_t comPort = 1;   // 0 for COM1
    bool nonSeek = false;  // the deck cannot find a frame by itself
    bool vitc = false;     // rather than LTC
    int32_t frameRate = 30;
};

inline constexpr int32_t longestEditDelay = 16;
inline constexpr int32_t comPortCount = 4;

struct DeckModel {
    const char* name;
    int32_t editDelay;
    bool nonSeek;
    bool vitc;
};

inline constexpr std::array<DeckModel, 5> deckModels{{
    {"Sanyo GVR-S955", 6, true, false},
    {"Panasonic AG7750", 8, false, false},
    {"Sony BVW series", 3, false, false},
    {"Sony PVW series", 3, false, false},
    {"Sony UVW series", 4, true, false},
}};

// A value that the options dialog does not offer gives way to its default.
DeckSettings ReadDeckSettings();
void WriteDeckSettings(const DeckSettings& settings);
