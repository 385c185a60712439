// Keys of the settings file.
#pragma once

#include <cstdint>
#include <string>

struct ProfileSection {
    std::string file;
    const char* name;
};

// A section of mavek.ini beside the program or library that asks.
ProfileSection SettingsSection(const char* name);

std::string ReadText(const ProfileSection& section, const char* key, const std::string& fallback);

// The fallback stands in for a key that is missing, is no number or lies outside the range.
int32_t ReadNumber(const ProfileSection& section, const char* key, int32_t fallback,
                   int32_t least = INT32_MIN, int32_t most = INT32_MAX);

bool WriteText(const ProfileSection& section, const char* key, const std::string& value);
bool WriteNumber(const ProfileSection& section, const char* key, int64_t value);
