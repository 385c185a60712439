// Setting the card up, changing its configuration, and telling the user of its troubles.
#pragma once

#include "mavek/card.h"

#include <cstdint>
#include <string>

struct CardState {
    bool cardReady = false;
    int32_t cardType = CARD_PVR;
    ParInfo cardInfo{};
};
extern CardState card;

inline constexpr char settingsSectionName[] = "AniCompressor";

// Does nothing when the card is ready. Asks for the card's type until it starts or the user gives
// up.
bool InitCard();

inline bool IsPal() {
    return card.cardInfo.pal != 0;
}

// The card's frame rate, as the files that it holds and its play lists give it: this many frames
// in cardRateScale seconds.
inline constexpr uint32_t cardRateScale = 1'000'000;
inline uint32_t CardFrameRate() {
    return IsPal() ? 25'000'000 : 29'970'026;
}

void ShowCardWarning(const std::string& text);

// Shows the library's last error text, and says whether there was one.
bool ShowCardError();

// Passes on a card call's success, having shown the library's text for a failure.
bool Succeeded(bool success);

// Makes the drive the current one, or tells the user that it cannot be reached.
bool AccessDrive(int32_t drive);

ParConfig ReadConfig();
void WriteConfig(const ParConfig& config);

void ChangeConfig(auto change) {
    ParConfig cardConfig = ReadConfig();
    change(cardConfig);
    WriteConfig(cardConfig);
}

void SetVideoStandard(ParConfig& config);
