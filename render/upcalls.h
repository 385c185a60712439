// What the render engine needs from the windows above it. Times are in ms.
#pragma once

#include "mavek/media_types.h"

struct Item;

// Moves the ruler's play marker.
void DrawPositionMarker(HDC rulerDC, int32_t time);

// The item's window must make its waveform picture anew when it is next painted.
void DiscardWaveBitmap(Item& item);

void PreviewItemFrame(Item& item, int32_t sourceTime);

// A render has shown frames of its own: the Preview is to show the frame under the play marker.
void RefreshPreview();

// The player is free again: the pictures that waited for it are made.
void PaintWaitingPictures();
void DisplayPreviewFrame(HWND window, HDC dc, void* bits, const VideoFormat& format);
