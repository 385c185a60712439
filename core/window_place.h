// A window's place on the screen, as the settings file keeps it.
#pragma once

#include "common/profile.h"

#include <windows.h>

inline constexpr int32_t maxWindowPixels = 32767;

// The keys are the prefix followed by XPosition, YPosition, Width and Height.
RECT ReadWindowRect(const ProfileSection& section, const RECT& fallback,
                    const std::string& prefix = "Initial");
void WriteWindowRect(const ProfileSection& section, const RECT& rect,
                     const std::string& prefix = "Initial");

// Moves a rectangle whose top left corner is off the screen back to where it can be grabbed.
RECT KeptOnScreen(const RECT& rect);
