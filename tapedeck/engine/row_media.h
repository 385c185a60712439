// The media of the row that is being run: a recording, a file's play list, or the composition's.
// A call that fails is reported to the user here.
#pragma once

#include "mavek/media_types.h"
#include "tapedeck/engine/rows.h"

#include <optional>

// What the editor gave with its list. It does not change while the window is open.
struct BatchSetup {
    std::string fileType;
    std::string captureFolder;
    VideoFormat videoFormat{};
    CompressorSettings compressor{};
    std::optional<WAVEFORMATEX> waveFormat;
    // The composition, when it is to be printed. The list stays the editor's.
    HMODULE projectPlayModule = nullptr;
    MediaHandle projectPlayList = nullptr;
    int32_t projectStart = 0;
};
extern BatchSetup given;

// The thread on which a plug-in may be asking whether a row's file is to be written over, or 0.
// Any thread may ask.
DWORD QuestionThread();

// Both leave the media ready to start at once, or nothing open.
bool QueueRowPlaying(const BatchRow& row);
bool QueueRowRecording(const BatchRow& row);

void StartRowPlaying();
// A player learns that it has reached its end by being asked for its position.
void PollRowPlayList();
void StopRowPlaying();

void StartRowRecording();
// Waits for the recorder to take its last frames. Only a file that is complete makes its row done.
void StopRowRecording();

// Stops and closes whatever a row that was broken off has left.
void ReleaseRowMedia();
