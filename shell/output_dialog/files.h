// The settings that come from a file or folder that the user picks. Each changes the set only when
// it succeeds.
#pragma once

#include "core/output_settings.h"

void ChooseOutputFolder(HWND dialog, OutputSet& set);

// Accepts a palette file or an 8-bit media file.
bool ChoosePaletteFile(HWND dialog, OutputSet& set);
bool CheckPaletteSource(HWND dialog, const std::string& path);

// Takes the type, size, rate, depth, compressor and sound format of a media file.
bool LoadSettingsFromFile(HWND dialog, OutputSet& set);
bool TakeSettingsOfFile(HWND dialog, const std::string& path, const std::string& fileType,
                        OutputSet& set);
