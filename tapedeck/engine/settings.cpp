/*
 * Loads and stores the deck's settings in one profile section, under keys that both functions must
 * spell alike.
 */
#include "tapedeck/engine/settings.h"

#include "common/profile.h"

namespace {

constexpr char sectionName[] = "DeckControl";

} // namespace

DeckSettings ReadDeckSettings() {
    const ProfileSection section = SettingsSection(sectionName);
    const DeckSettings usual;
    // Numbers are checked against the ranges that the rest of the program indexes or offers. Of
    // the frame rates only 25 is taken besides the default, so a stored 24 reads as 30.
    return {
        .model = ReadNumber(section, "Model", usual.model, 0, deckModels.size() - 1),
        .editDelay = ReadNumber(section, "EditDelay", usual.editDelay, 0, longestEditDelay),
        .comPort = ReadNumber(section, "ComPort", usual.comPort, 0, comPortCount - 1),
        .nonSeek = ReadNumber(section, "Seek", usual.nonSeek) != 0,
        .vitc = ReadNumber(section, "LTC", usual.vitc) != 0,
        .frameRate = ReadNumber(section, "FrameRate", usual.frameRate) == 25 ? 25 : usual.frameRate,
    };
}

void WriteDeckSettings(const DeckSettings& settings) {
    const ProfileSection section = SettingsSection(sectionName);
    WriteNumber(section, "Model", settings.model);
    WriteNumber(section, "EditDelay", settings.editDelay);
    WriteNumber(section, "ComPort", settings.comPort);
    // Holds nonSeek as it is: 1 stands for a deck that cannot seek. LTC likewise holds 1 for VITC.
    WriteNumber(section, "Seek", settings.nonSeek);
    WriteNumber(section, "LTC", settings.vitc);
    WriteNumber(section, "FrameRate", settings.frameRate);
}
