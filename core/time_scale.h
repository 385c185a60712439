// The one time scale of the ruler and the rows: between times, ticks and pixels, and time texts.
// x counts from the left edge of the ruler and of both areas.
#pragma once

#include <cstdint>
#include <string>

// The zoom table gives the seconds that fit into this many pixels.
inline constexpr int zoomUnitPixels = 80;

// Window coordinates have 16 bits.
inline constexpr int maxCoordinate = 32000;
int ClampCoordinate(int x);

// Takes the zoom level and fits the ticks to it, to the frame rate and to the ruler's width.
void SetZoomScale(int level);

// The frames that fit into so many pixels, by the zoom table rather than by the fitted ticks.
int32_t FramesInPixels(int pixels);

// Both may lie far beyond maxCoordinate.
int MsToX(int32_t ms);
int MsToWidth(int32_t duration);

struct TickSnap {
    int x;
    int32_t frame;
};

// The nearest tick; never one before time 0.
TickSnap SnapXToTick(int x);
int32_t TickTimeAt(int x);

// Whether the ruler's tick at this frame carries a time text.
bool IsLabelTick(int32_t frame);

// A frame number, or a time code with a blank after it, as the view asks.
std::string FormatTimeString(int32_t ms);
