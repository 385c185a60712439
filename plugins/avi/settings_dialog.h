// The "AVI Compression Setup" dialog.
#pragma once

#include "mavek/media_types.h"

// The settings change only when the user confirms.
bool EditSettings(HWND owner, CompressorSettings& settings);
