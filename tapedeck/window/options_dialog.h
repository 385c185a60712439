// The Deck Options dialog.
#pragma once

#include "tapedeck/engine/settings.h"

#include <windows.h>

// True after OK: the settings have then been changed and written to the settings file.
bool RunDeckOptionsDialog(HWND owner, DeckSettings& settings);
