/*
 * Moves the settings between three places: the profile section, CardSettings in memory and the
 * card's ParConfig. One table of member pointers drives the loading, saving and applying of the
 * byte-sized settings, while the block limit and the wave folder are handled by hand. LoadSettings
 * reads and applies in a single change of the configuration, and the Apply functions each write
 * the group that one kind of work needs. MVFILE_SetCompressorSettings is the way in for the host:
 * it either loads the saved settings or runs the dialog and saves what was accepted.
 */
#include "settings.h"

#include "card.h"

#include "common/modules.h"
#include "common/profile.h"
#include "common/text.h"
#include "mavek/media_plugin.h"

#include <bit>

namespace {

// The settings that are one byte of the card's configuration.
constexpr struct {
    // The key in the profile section.
    const char* name;
    // Pointers to members let one loop serve all the rows. The setting is 32 bits wide in memory
    // but a single byte on the card, so only values from 0 to 255 survive the trip.
    int32_t CardSettings::*setting;
    uint8_t ParConfig::*onCard;
} byteKeys[] = {
    {"QFactor", &CardSettings::quality, &ParConfig::qFactor},
    {"FieldMode", &CardSettings::fieldMode, &ParConfig::fieldMode},
    {"Film", &CardSettings::film, &ParConfig::film},
    {"Mono", &CardSettings::mono, &ParConfig::mono},
    {"CAVMode", &CardSettings::cavMode, &ParConfig::cavMode},
    {"SrcField", &CardSettings::srcField, &ParConfig::srcField},
    {"DynaQ", &CardSettings::dynaQ, &ParConfig::dynaQ},
    {"GenlockMode", &CardSettings::genlockMode, &ParConfig::genlockMode},
    {"Source", &CardSettings::source, &ParConfig::source},
    {"ChromaFilter", &CardSettings::chromaFilter, &ParConfig::chromaFilter},
    {"Setup", &CardSettings::setup, &ParConfig::setup},
};

void SaveSettings(const CardSettings& settings) {
    const ProfileSection section = SettingsSection(settingsSectionName);
    for (const auto& key : byteKeys)
        WriteNumber(section, key.name, settings.*key.setting);
    // Outside the table because the card keeps it as 16 bits for each drive.
    WriteNumber(section, "BlockLimit", settings.blockLimit);
    WriteText(section, "WavDirectory", FieldText(settings.wavDirectory));
}

void ApplyCompression(ParConfig& config, const CardSettings& settings) {
    ApplyFieldMode(config, settings.fieldMode);
    if (settings.srcField)
        config.recordsField = 1;
    // The card's configuration holds this value twice, and both must agree.
    config.dynaQ = config.dynaQCopy = uint8_t(settings.dynaQ);
    config.genlockMode = uint8_t(settings.genlockMode);
    config.chromaFilter = uint8_t(settings.chromaFilter);
    config.setup = uint8_t(settings.setup);
}

} // namespace

// Touches only the members that describe the codec, so the user's choices survive a call. Rate
// divided by scale gives the frames per second.
void DescribeCodec(CardSettings& settings) {
    settings.fccHandler = aniCodec;
    settings.rate = CardFrameRate();
    settings.scale = cardRateScale;
    settings.flags = 0;
    settings.keyFrameRate = 1;
    CopyText(settings.compressorName, "DPS Animation compression");
}

void LoadSettings(CardSettings& settings) {
    const ProfileSection section = SettingsSection(settingsSectionName);
    DescribeCodec(settings);
    CopyText(settings.wavDirectory, SavedWavDirectory());
    // Within one change the configuration first supplies the value for any key that was never
    // saved, then receives the result. On a first run the card therefore keeps what it had.
    ChangeConfig([&](ParConfig& config) {
        for (const auto& key : byteKeys)
            settings.*key.setting = ReadNumber(section, key.name, config.*key.onCard);
        settings.blockLimit = ReadNumber(section, "BlockLimit", config.blockLimit[0]);
        // Has to follow the loop and the block limit's reading, as it works from the settings they
        // fill in.
        ApplyAllButBlockLimit(config, settings);
        // Sets the entry of drive 0 only; ApplyForWriting sets the entry of the drive it is given.
        config.blockLimit[0] = int16_t(settings.blockLimit);
    });
}

// Falls back on the folder of this module if nothing was saved.
std::string SavedWavDirectory() {
    return ReadText(SettingsSection(settingsSectionName), "WavDirectory",
                    ModuleFolder(ThisModule()));
}

void ApplyFieldMode(ParConfig& config, int32_t fieldMode) {
    config.fieldMode = uint8_t(fieldMode);
    // Fields count from 1 in the setting but from 0 in the index: mode 1 gives index 0, mode 2
    // gives index 1. Mode 0, whole frames, has no field and leaves the index alone.
    if (fieldMode)
        config.fieldIndex = uint8_t(config.fieldMode - 1);
}

void ApplyAllButBlockLimit(ParConfig& config, const CardSettings& settings) {
    for (const auto& key : byteKeys)
        config.*key.onCard = uint8_t(settings.*key.setting);
    // The table covers single bytes only; this adds the values derived from them, such as
    // fieldIndex and dynaQCopy.
    ApplyCompression(config, settings);
}

void ApplyForWriting(ParConfig& config, const CardSettings& settings, int32_t drive) {
    ApplyCompression(config, settings);
    config.blockLimit[drive] = int16_t(settings.blockLimit);
    config.flag24 = 1;
    config.qFactor = uint8_t(settings.quality);
    config.srcField = uint8_t(settings.srcField);
    config.source = uint8_t(settings.source);
    SetVideoStandard(config);
}

// Leaves the Q factor, the block limit and the recording source as they are.
void ApplyForPlaying(ParConfig& config, const CardSettings& settings) {
    config.cardOutput = 1;
    config.flag2D = 0;
    ApplyFieldMode(config, settings.fieldMode);
    config.film = uint8_t(settings.film);
    config.mono = uint8_t(settings.mono);
    config.cavMode = uint8_t(settings.cavMode);
    config.genlockMode = uint8_t(settings.genlockMode);
}

void ApplyForStill(ParConfig& config, const CardSettings& settings) {
    ApplyCompression(config, settings);
    // Stills ignore the chosen quality and take this fixed value, 27.
    config.qFactor = maxPvrQFactor;
    config.mono = uint8_t(settings.mono);
    config.cavMode = uint8_t(settings.cavMode);
    config.cardOutput = 1;
    SetVideoStandard(config);
}

MAVEK_EXPORT int MVFILE_SetCompressorSettings(HWND owner, CompressorSettings* block,
                                              uint32_t flags) try {
    if (!block || !InitCard())
        return 0;
    // Works on a copy. The dialog writes to it only on OK, so after Cancel the block gets its own
    // bytes back, and the result is still 1.
    auto settings = std::bit_cast<CardSettings>(*block);
    if (!(flags & COMPRESSOR_SHOW_DIALOG)) {
        LoadSettings(settings);
    } else if (RunParSettingsDialog(owner, settings)) {
        // The dialog doesn't edit the codec members, and the caller's block may not have them
        // filled in.
        DescribeCodec(settings);
        SaveSettings(settings);
    }
    *block = std::bit_cast<CompressorSettings>(settings);
    return 1;
} catch (const std::exception&) {
    return 0;
}
