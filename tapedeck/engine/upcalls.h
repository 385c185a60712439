// What the engine needs from the rest of the library. The engine's lock is held during these calls,
// so none of them waits for the window.
#pragma once

#include <cstdint>
#include <string>

void ShowDeckTime(int32_t frames);
void ShowSeekTarget(int32_t frames);

// The row's file name or progress has changed.
void ShowRowFile(int32_t rowId);
// Its in and out points have.
void ShowRowPoints(int32_t rowId);

void ReportFailure(const std::string& text);

void PauseEngine(int milliseconds);

// A deck button has been pressed, and its work has not yet begun. No row starts meanwhile.
bool IsButtonOnItsWay();
