// Named parameter blocks, kept in one *.pst file beside the plug-in. Names are told apart by case.
//
//   RIFF 'MPST'
//     LIST 'SETT'    one for each preset, the last saved first
//       'NAME'       with its NUL
//       'DATA'       a ParamBlock
#pragma once

#include "common/files.h"

// These three tell the user when they fail. A file that is damaged is never replaced.
bool FillPresetList(const std::string& pluginPath, HWND comboBox);
bool SavePreset(HWND owner, const std::string& pluginPath, const std::string& name,
                std::span<const uint8_t> block);
bool DeletePreset(HWND owner, const std::string& pluginPath, const std::string& name);

std::optional<Bytes> LoadPreset(const std::string& pluginPath, const std::string& name);
