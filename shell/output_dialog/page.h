// The one page of the Output Settings dialog, and the working copy that it shows a set of.
#pragma once

#include "core/output_settings.h"

#include <vector>

inline constexpr float minFrameRate = 1;
inline constexpr float maxFrameRate = 30;
inline constexpr int32_t maxThreshold = 100;

// The gain bar counts tenths of a decibel, from the lowest gain up.
inline constexpr int gainStepsPerDb = 10;
inline constexpr int gainBarCentre = int(maxMasterGain) * gainStepsPerDb;

struct OutputDialogState {
    OutputSet sets[2];
    SettingsIndex dialogIndex = FINAL_SETTINGS; // the set on the page
    std::vector<int32_t> depthTable;            // the bitDepth of each entry of the depth list
    bool listOpen = false;                      // the depth list is dropped down
    bool aspectEcho = false;                    // the size is being written, not typed
};

inline OutputDialogState outputDialog;

inline OutputSet& ShownSet() {
    return outputDialog.sets[outputDialog.dialogIndex];
}

void FillOutputPage(HWND dialog);

// Stores the texts and boxes that do not store themselves, apart from the sound format.
void StoreOutputFields(HWND dialog);

// Stores those and the sound format. False, after a message, when the page cannot be accepted.
bool StoreOutputPage(HWND dialog);

// Offers the depths that the set's file type and compressor can write.
void FillDepthList(HWND dialog);
void SelectDepth(HWND dialog, int32_t bitDepth);

// Takes bitDepth from the list, and shows the palette controls that go with it.
void TakeSelectedDepth(HWND dialog);

void ShowGainOnBar(HWND dialog);
void ShowThresholdOnBar(HWND dialog);

// Makes the Audio and Video boxes, and their controls, follow the set and its file type.
void ShowStreamBoxes(HWND dialog);
void EnableAudioControls(HWND dialog, bool on);
void EnableVideoControls(HWND dialog, bool on);
