/*
 * Reads and writes the settings file through the system's profile calls; numbers travel as decimal
 * text through the text functions.
 */
#include "common/profile.h"

#include "common/modules.h"

#include <cstdlib>

ProfileSection SettingsSection(const char* name) {
    return {ModuleFolder(ThisModule()) + "mavek.ini", name};
}

std::string ReadText(const ProfileSection& section, const char* key, const std::string& fallback) {
    char text[1000];
    // The returned count is the text's length; a longer value is cut to what the buffer holds.
    return {text, GetPrivateProfileStringA(section.name, key, fallback.c_str(), text, sizeof text,
                                           section.file.c_str())};
}

int32_t ReadNumber(const ProfileSection& section, const char* key, int32_t fallback, int32_t least,
                   int32_t most) {
    // The empty fallback makes a missing key look like text without a number: end then stays at
    // the start.
    const std::string text = ReadText(section, key, "");
    char* end = nullptr;
    // Parsing in 64 bits lets 3000000000 fail the range check instead of wrapping into it.
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() && value >= least && value <= most ? int32_t(value) : fallback;
}

bool WriteText(const ProfileSection& section, const char* key, const std::string& value) {
    return WritePrivateProfileStringA(section.name, key, value.c_str(), section.file.c_str());
}

bool WriteNumber(const ProfileSection& section, const char* key, int64_t value) {
    return WriteText(section, key, std::to_string(value));
}
