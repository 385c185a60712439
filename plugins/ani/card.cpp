// ANIMVF: animations and stills on the drives of a PAR or PVR disk-recorder card.

#include "card.h"

#include "common/message_box.h"
#include "common/profile.h"
#include "common/text.h"

#include <utility>

CardState card;

namespace {

constexpr char caption[] = "Anim file Reader/Writer";

bool StartLibrary() {
    const ProfileSection section = SettingsSection(settingsSectionName);
    card.cardType = ReadNumber(section, "CardType", CARD_PVR);
    while (!DdrInit(card.cardType)) {
        ShowCardError();
        const int answer = ShowBox(nullptr,
                                   "Unable to initialize the driver.\n"
                                   "Do you have a PVR card? Press YES.\n"
                                   "Do You have a PAR card? Press NO",
                                   caption, MB_YESNOCANCEL | MB_ICONWARNING);
        if (answer != IDYES && answer != IDNO)
            return false;
        card.cardType = answer == IDYES ? CARD_PVR : CARD_PAR;
        WriteNumber(section, "CardType", card.cardType);
    }
    return true;
}

} // namespace

bool InitCard() {
    if (card.cardReady)
        return true;
    if (!StartLibrary())
        return false;
    DdrGetInfoData(&card.cardInfo);
    ShowCardError();
    ChangeConfig([](ParConfig& config) {
        config.cardOutput = config.flag23 = config.flag24 = 1;
        config.flag1F = config.flag20 = config.fieldMode = config.fieldIndex = 0;
        config.film = config.mono = config.flag39 = 0;
    });
    card.cardReady = true;
    return true;
}

void ShowCardWarning(const std::string& text) {
    ShowWarning(nullptr, text, caption);
}

bool ShowCardError() {
    char text[1000]{};
    if (DdrGetLastError(text, sizeof text) <= 0)
        return false;
    ShowCardWarning(FieldText(text));
    return true;
}

bool Succeeded(bool success) {
    if (!success)
        ShowCardError();
    return success;
}

bool AccessDrive(int32_t drive) {
    if (DdrChangeDrive(drive) == drive)
        return true;
    ShowCardWarning(Format("Unable to access drive %i:\\", drive));
    return false;
}

ParConfig ReadConfig() {
    ParConfig config{};
    DdrGetConfig(&config);
    ShowCardError();
    return config;
}

void WriteConfig(const ParConfig& config) {
    DdrSetConfig(&config);
    ShowCardError();
}

void SetVideoStandard(ParConfig& config) {
    config.pal[0] = config.pal[1] = IsPal();
}

// Without a working card the plug-in does not load, and the host goes on without its file types.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) try {
    if (reason == DLL_PROCESS_ATTACH)
        return InitCard();
    if (reason == DLL_PROCESS_DETACH && std::exchange(card.cardReady, false))
        DdrExit();
    return TRUE;
} catch (const std::exception&) {
    return FALSE;
}
