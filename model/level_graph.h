// An item's level graph over its source time: the volume of sound, the transparency of video.
#pragma once

#include "model/graph.h"

#include <windows.h>

// A level runs downwards, as in the item's window: 0 is loudest or opaque, 100 silent or unseen.
inline constexpr int32_t maxLevel = 100;
inline constexpr int32_t unityGainLevel = 50;
inline constexpr int32_t opaqueLevel = 0;

using GraphPoint = BasicGraphPoint<int32_t>;
using LevelGraph = BasicGraph<int32_t>;

// The first point within two ruler ticks of the time and 15 levels of the value.
std::optional<size_t> HitGraphPoint(const LevelGraph& graph, int32_t time, int32_t value);

// From 0 to 6.
float GetGraphGainAt(const LevelGraph& graph, int32_t time);

// From 0 to 1.
float GetGraphOpacityAt(const LevelGraph& graph, int32_t time);

// Over an item's window, whose edges show these two source times.
void DrawGraph(const LevelGraph& graph, HDC dc, int32_t leftTime, int32_t rightTime, int height);
