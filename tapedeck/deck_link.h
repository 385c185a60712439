// The engine's threads, its lock and its serial connection.
//
// The read thread and the watchdog thread take turns at the engine, and may stay in it for long: a
// plug-in asks before it overwrites a file. So the window's thread never takes the lock. It hands
// its wishes to the watchdog thread, and hears from the engine through posted messages.
#pragma once

#include "tapedeck/engine/settings.h"

#include <windows.h>

#include <functional>

// Without a port the window is told so, and the engine takes requests all the same. False when
// there is no memory for the link.
bool OpenDeckLink(HWND window, const DeckSettings& settings);

// Has the work done under the engine's lock, soon and in the order asked.
void AskEngine(std::function<void()> work);

// For a deck button: a run under way ends first, at once, even while a plug-in asks a question.
void AskEngineForButton(std::function<void()> work);

// Moves to another port when the settings name one.
void ApplyDeckSettings(const DeckSettings& settings);

// Breaks off a run, and returns when both threads are done.
void CloseDeckLink();
