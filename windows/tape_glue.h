// The editor's side of batch capture and print to tape: the lists that go to tapedeck.dll and what
// becomes of them when its batch window closes.
#pragma once

#include "mavek/batch.h"

#include <string>

struct Source;

// --- The commands

// True when there is a batch window, which is then in front. There is only one at a time, so the
// batch commands ask this before they do anything else; so does the main window when activated.
bool BringBatchWindowToFront();

// Opens the batch window on the Library's entries from tape, to capture with the active settings.
// wave is NULL for no sound. False only when tapedeck cannot capture.
bool StartBatchCapture(const VideoFormat& format, const WAVEFORMATEX* wave);

// Opens the batch window to print the play list that has just been built in the playback slot. The
// list leaves the slot, and is closed when the window is.
void StartPrintToTape();

// Takes the entries from tape that the composition does not use out of the next batch.
void UpdateCaptureList();

// --- The end of a batch window

// Once the window has closed, brings its rows into the project. For every turn of the main message
// loop, and nowhere else: only there is no render or dialog under way.
void TakeBackBatchList();

// True from the start of a batch capture until its rows have come into the project: until then they
// are work that is not in the project yet.
bool BatchCaptureIsOpen();

// Closes the batch window, if there is one, waits for its thread and brings its rows into the
// project. Comes before the project is saved on its way out, but after the user has been asked.
void CloseBatchWindow();

// --- Library entries

// The entry for a capture's file in the active variant, made or opened anew; NULL on failure.
// Without `captured` the file does not exist yet.
Source* AddCapturedSource(const std::string& fileType, const std::string& path, bool captured);
