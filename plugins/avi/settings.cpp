/*
 * Keeps the default compressor choice in one section of the settings file, one function reading it
 * and the other writing it. Both go through the same keys, so a field added to one has to be added
 * to the other. Fields without a key, such as the frame rate and the recompression options, are
 * not kept and load as zero.
 */
#include "settings.h"

#include "common/profile.h"
#include "common/text.h"

namespace {

constexpr const char* sectionName = "AviCompressor";

} // namespace

CompressorSettings LoadDefaultSettings() {
    const ProfileSection section = SettingsSection(sectionName);
    CompressorSettings settings{};
    // The file drops the blank at the end of a code such as "DIB ".
    std::string code = ReadText(section, "fccHandler", "MSVC");
    // Exactly four bytes make up the code, so a short entry is filled with blanks and a longer one
    // is cut.
    code.resize(sizeof settings.fccHandler, ' ');
    std::memcpy(&settings.fccHandler, code.data(), code.size());
    // The default of 7500 shows as 75 percent in the setup dialog.
    settings.quality = ReadNumber(section, "Quality", 7500);
    settings.flags = ReadNumber(section, "dwFlags", 0);
    settings.paddingSize = ReadNumber(section, "PaddingSize", 0, 0);
    settings.keyFrameRate = ReadNumber(section, "KeyFrameRate", 4, 0);
    settings.dataRate = ReadNumber(section, "DataRate", 800, 0);
    CopyText(settings.compressorName,
             ReadText(section, "CompressorName", "Unknown Compressor Name"));
    return settings;
}

void SaveDefaultSettings(const CompressorSettings& settings) {
    const ProfileSection section = SettingsSection(sectionName);
    const auto* code = reinterpret_cast<const char*>(&settings.fccHandler);
    WriteText(section, "fccHandler", FieldText({code, sizeof settings.fccHandler}));
    WriteNumber(section, "Quality", settings.quality);
    WriteNumber(section, "dwFlags", int32_t(settings.flags));
    WriteNumber(section, "PaddingSize", settings.paddingSize);
    WriteNumber(section, "KeyFrameRate", settings.keyFrameRate);
    WriteNumber(section, "DataRate", settings.dataRate);
    WriteText(section, "CompressorName", FieldText(settings.compressorName));
}
