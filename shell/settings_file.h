// The editor's sections of mavek.ini.
#pragma once

#include "common/profile.h"

// Fills the shared records, makes the two fonts and sets the menu's check marks. A value that is
// missing or out of range falls back to its default.
void ReadSettings();

// False when the file cannot be written; then nothing more is tried.
bool WriteSettings();

// For the keys that are read or written on their own.
ProfileSection CompositionSection();
