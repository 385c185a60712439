// What part of the composition is in view, and what the user is doing with it.
#pragma once

#include <windows.h>

#include <cstdint>

struct Item;
enum class SourceKind : int32_t { None = 0, Effect = 1, Transition = 2, Media = 3 };

inline constexpr int zoomLevelCount = 15;

struct CompositionView {
    Item* currentItem = nullptr; // the one whose window was clicked last
    SourceKind currentKind = SourceKind::None;
    int32_t previewStart = 0; // ms
    int32_t previewEnd = 1000;
    int32_t position = 0; // of the play marker, in frames

    int32_t firstVisibleVideoRow = 0;
    int32_t lastVisibleVideoRow = 0;
    int32_t firstVisibleSoundRow = 0;
    int32_t lastVisibleSoundRow = 0;

    int32_t firstVisibleFrame = 0;
    int32_t tickCount = 0; // across the ruler
    int32_t pixelsPerTick = 0;
    int32_t framesPerTick = 1;
    int32_t framesAcross = 1;
    int32_t zoomLevel = 3;
    // Seconds per 80 pixels. The first entry follows the frame rate.
    float zoomTable[zoomLevelCount] = {0.1f, 0.25f, 0.5f, 1,  2,   4,   6,  10,
                                       15,   20,    30,   60, 120, 180, 300};
    bool videoInSmpte = true; // otherwise times are shown as frame numbers

    HBITMAP rulerBitmap = nullptr;
    int32_t rulerWidth = 0; // of that bitmap
    int32_t rulerHeight = 0;
    int32_t markerX = -1;
    bool markerDrawn = false;
    bool bandSelecting = false;
    bool rulerScrubbing = false;
    RECT previewBand{};        // as it is inverted on the ruler
    bool bandReversed = false; // the selection began at previewEnd

    // The next click picks a source for the current item.
    int32_t modeChooseInput = 0;
    int32_t modeChooseOutput = 0;
    int32_t modeChooseSource = 0;
};

inline CompositionView view;
