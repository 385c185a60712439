// The user's choice of compressor, which the settings file keeps as the default for next time.
#pragma once

#include "mavek/media_types.h"

CompressorSettings LoadDefaultSettings();
void SaveDefaultSettings(const CompressorSettings& settings);
