// PARDDR: a simulated disk-recorder card. See README.md.

#include "machine.h"

#include "drives.h"

#include "common/bitmaps.h"
#include "common/modules.h"
#include "common/profile.h"
#include "common/text.h"

#include <algorithm>
#include <mutex>

Machine machine;

namespace {

// Attempt holds this lock for as long as a body runs, and it is not recursive, so a body must not
// call an exported function that goes through Attempt itself.
std::mutex callLock;
std::string lastError;

ProfileSection CardSection() {
    return {machine.folder + "card.ini", "Card"};
}

std::string ConfigPath() {
    return machine.folder + "config.bin";
}

std::string StorageFolder() {
    char named[1000];
    const DWORD length = GetEnvironmentVariableA("MAVEK_CARD_FOLDER", named, sizeof named);
    // GetEnvironmentVariableA answers 0 for a missing variable and the size it needs for a value
    // that does not fit, so both cases fall back to the folder beside this module.
    const std::string folder =
        length > 0 && length < sizeof named ? named : ModuleFolder(ThisModule()) + "storage";
    return folder.ends_with('\\') ? folder : folder + '\\';
}

ParInfo ReadInfo() {
    constexpr int thirtySeconds[cardSizeLevels] = {32, 24, 16, 12, 8, 4, 2, 1};
    constexpr int mostPixels = 4096;
    ParInfo info{.pal = EqualIgnoringCase(ReadText(CardSection(), "Standard", "NTSC"), "PAL")};
    const int width = ReadNumber(CardSection(), "Width", info.pal ? 768 : 640, 1, mostPixels);
    const int height = ReadNumber(CardSection(), "Height", info.pal ? 576 : 480, 1, mostPixels);
    for (int level = 0; level < cardSizeLevels; ++level) {
        // Sizes are rounded down to an even number, but not below 2: 480 lines at the last level
        // give 480 * 1 / 32 = 15, which becomes 14.
        const auto scaled = [&](int size) {
            return uint16_t(std::max(size * thirtySeconds[level] / 32 / 2 * 2, 2));
        };
        info.levels[level] = {uint32_t(ImageBytes(scaled(width), scaled(height), 24)),
                              scaled(width), scaled(height)};
    }
    return info;
}

ParConfig FactoryConfig() {
    ParConfig config{.qFactor = 16};
    std::ranges::fill(config.blockLimit, 250);
    return config;
}

} // namespace

// The error text is cleared first, so a success leaves none behind. As the function is noexcept, a
// body may throw only what derives from std::exception; anything else ends the program.
bool Attempt(const char* call, const std::function<void()>& body) noexcept {
    const std::lock_guard lock(callLock);
    lastError.clear();
    try {
        // This has to come before the first look into card.ini, whose path is built from the
        // folder.
        if (machine.folder.empty())
            machine.folder = StorageFolder();
        if (ReadText(CardSection(), "FailingCall", "") == call)
            throw CardFault(Format("The card failed in %s.", call));
        body();
        return true;
    } catch (const std::exception& fault) {
        lastError = fault.what();
        return false;
    }
}

bool IsDriveMarked(const char* key, int32_t drive) {
    // A missing key reads as -1, which matches no drive counted from 0.
    return ReadNumber(CardSection(), key, -1) == drive;
}

Clock::duration FramePeriod() {
    // An NTSC frame lasts 1001/30000 s, here rounded to whole nanoseconds.
    return std::chrono::nanoseconds(machine.info.pal ? 40'000'000 : 33'366'667);
}

std::string LogLine(const char* event, Clock::time_point when, int32_t frame,
                    const std::string& file) {
    // The age carries a time of the steady clock over to the scale of GetTickCount: an event 50 ms
    // old at tick 1000 is logged as 950.
    const auto age = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - when);
    return Format("%s %lu %i %s\n", event, GetTickCount() - DWORD(age.count()), frame,
                  file.c_str());
}

void AppendToLog(const std::string& lines) {
    const HANDLE opened = CreateFileA((machine.folder + "video.log").c_str(), GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // A log that cannot be opened is passed over, so that it does not fail the call being logged.
    if (opened == INVALID_HANDLE_VALUE)
        return;
    const File log(opened);
    WriteAt(log, FileSize(log), lines.data(), lines.size());
}

MAVEK_EXPORT int DdrInit(int32_t cardType) {
    return Attempt(__func__, [&] {
        const char* const type = cardType == CARD_PAR ? "PAR" : "PVR";
        if (!EqualIgnoringCase(ReadText(CardSection(), "Type", "PVR"), type))
            throw CardFault(Format("No %s card was found.", type));
        machine.info = ReadInfo();
        const auto saved = ReadRecordAt<ParConfig>(OpenToKeep(ConfigPath()), 0);
        machine.config = saved.value_or(FactoryConfig());
        if (!saved)
            FormatNewDrives();
    });
}

// Whatever is still open goes with the library's memory.
MAVEK_EXPORT void DdrExit() {}

MAVEK_EXPORT int DdrGetLastError(char* text, int32_t size) {
    // The lock is taken directly because Attempt would clear the very text that is asked for.
    // Reading also empties it, so a second call answers 0.
    const std::lock_guard lock(callLock);
    CopyText({text, size_t(size)}, lastError);
    return int(std::exchange(lastError, {}).size());
}

MAVEK_EXPORT void DdrGetInfoData(ParInfo* info) {
    Attempt(__func__, [&] { *info = machine.info; });
}

MAVEK_EXPORT void DdrGetConfig(ParConfig* config) {
    Attempt(__func__, [&] { *config = machine.config; });
}

MAVEK_EXPORT void DdrSetConfig(const ParConfig* config) {
    Attempt(__func__, [&] {
        // Settings that are the same byte for byte do not touch the file.
        if (std::ranges::equal(BytesOf(*config), BytesOf(machine.config)))
            return;
        machine.config = *config;
        WriteAt(CreateForWriting(ConfigPath()), 0, config, sizeof *config);
    });
}
