// Moving about the grid by keyboard.
#pragma once

#include <windows.h>

// For every message of the loop. True when it was a key of the grid's, which no control may see.
bool HandleGridKey(const MSG& message);
