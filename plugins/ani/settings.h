// The card's settings: inside a CompressorSettings, in the settings file and on the card.
#pragma once

#include "mavek/card.h"
#include "mavek/media_types.h"

#include <string>

// This plug-in's view of a CompressorSettings. Project files store it byte for byte.
struct CardSettings {
    uint32_t fccHandler;
    int32_t quality; // the Q factor
    uint32_t rate;
    uint32_t scale;
    uint32_t flags;
    int32_t paddingSize;
    int32_t keyFrameRate;
    int32_t dataRate;
    char compressorName[100];
    int32_t blockLimit; // the most data for one frame
    int32_t fieldMode;  // of playback: 0 for frames, or the field 1 or 2
    int32_t film;
    int32_t mono;
    int32_t cavMode;
    int32_t srcField; // of recording, as fieldMode
    int32_t dynaQ;
    int32_t genlockMode;
    int32_t source;
    int32_t chromaFilter;
    int32_t setup; // super black
    int32_t reserved;
    char wavDirectory[1000]; // holds the companion WAVE files
};
static_assert(sizeof(CardSettings) == sizeof(CompressorSettings));
static_assert(offsetof(CardSettings, blockLimit) == 132);
static_assert(offsetof(CardSettings, wavDirectory) == 180);

inline constexpr uint32_t aniCodec = FourCC("ANI ");
inline constexpr int maxPvrQFactor = 27;
inline constexpr int maxParQFactor = 23;

// Fills in the codec and the card's frame rate.
void DescribeCodec(CardSettings& settings);

// Fills in the saved settings, and puts them into effect on the card.
void LoadSettings(CardSettings& settings);
std::string SavedWavDirectory();

// The card is given its settings in groups, each before the work that needs it.
void ApplyFieldMode(ParConfig& config, int32_t fieldMode);
void ApplyAllButBlockLimit(ParConfig& config, const CardSettings& settings);
void ApplyForWriting(ParConfig& config, const CardSettings& settings, int32_t drive);
void ApplyForPlaying(ParConfig& config, const CardSettings& settings);
void ApplyForStill(ParConfig& config, const CardSettings& settings);

// Some choices reach the card while the dialog is up; Cancel takes them back.
bool RunParSettingsDialog(HWND owner, CardSettings& settings);
