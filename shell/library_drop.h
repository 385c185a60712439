// A library item being dragged over the composition, and dropped on it.
#pragma once

#include <windows.h>

// False for a message that is none of the Library's three.
bool TakeDragMessage(UINT message, WPARAM tag);
