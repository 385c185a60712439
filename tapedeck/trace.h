// debug2.txt in the current folder: how far the last batch window got.
#pragma once

void OpenTrace();
// On disk at once. Does nothing when the file could not be made.
void Trace(const char* line);
void CloseTrace();
