/*
 * Finds a level graph's points under the mouse, turns levels into gain or opacity, and draws the
 * graph. Levels run downwards, so both value functions subtract the interpolated level from
 * maxLevel first. Drawing needs no such turn, because y in the window runs downwards too.
 */
#include "model/level_graph.h"

#include "core/time.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "core/view.h"

#include <cstdlib>

namespace {

constexpr int hitTicks = 2;
constexpr int hitLevels = 15;
constexpr int farthestX = 1600;
constexpr int handleSize = 4;

void FillSquare(HDC dc, int left, int top, int stockBrush) {
    const RECT square{left, top, left + handleSize, top + handleSize};
    FillRect(dc, &square, static_cast<HBRUSH>(GetStockObject(stockBrush)));
}

// Lines and handles are white over a black shadow, to be seen on any picture.
void DrawHandle(HDC dc, POINT at) {
    FillSquare(dc, at.x - 1, at.y - 1, BLACK_BRUSH);
    FillSquare(dc, at.x - 2, at.y - 2, WHITE_BRUSH);
}

void DrawSegment(HDC dc, POINT from, POINT to) {
    DrawLines(dc, BlackPen(), {{from.x, from.y + 1}, {to.x, to.y + 1}});
    DrawLines(dc, WhitePen(), {from, to});
}

} // namespace

// With 40 ms frames and 5 frames to a tick, the reach is 40 * 5 * 2 = 400 ms either way. The sums
// are 64-bit, so that distant times cannot overflow.
std::optional<size_t> HitGraphPoint(const LevelGraph& graph, int32_t time, int32_t value) {
    const int64_t reach = int64_t(FramesToMs(1)) * view.framesPerTick * hitTicks;
    for (size_t point = 0; point < graph.size(); ++point)
        if (std::abs(int64_t(graph[point].time) - time) <= reach &&
            std::abs(graph[point].value - value) <= hitLevels)
            return point;
    return std::nullopt;
}

// Level 100 gives 0 and level 50 gives 1. Above that the slope is steeper: level 40 has height 60
// and gives (60 - 40) / 10 = 2, level 0 gives 6. Both formulas meet at 1.
float GetGraphGainAt(const LevelGraph& graph, int32_t time) {
    const float height = maxLevel - float(GetGraphValueAt(graph, time));
    const float unity = maxLevel - unityGainLevel;
    // Above unity, every ten levels add the sound's own strength once more.
    return height <= unity ? height / unity : (height - (unity - 10)) / 10;
}

float GetGraphOpacityAt(const LevelGraph& graph, int32_t time) {
    return float((maxLevel - GetGraphValueAt(graph, time)) / maxLevel);
}

void DrawGraph(const LevelGraph& graph, HDC dc, int32_t leftTime, int32_t rightTime, int height) {
    if (graph.back().time < leftTime)
        return;
    const auto placeOf = [&](const GraphPoint& point) {
        // Subtracted as double, since the difference of two int32_t times may not fit in one.
        const int x = MsToWidth(Truncate(double(point.time) - leftTime));
        return POINT{std::clamp(x, -farthestX, farthestX), height * point.value / maxLevel};
    };

    // Starts one point before the left edge, so that a line crossing it is drawn. With points at
    // 0, 1000 and 3000 and a window from 1500 to 2500, first is 1 and last is 2.
    const size_t first = std::max<size_t>(FindGraphPoint(graph, leftTime), 1) - 1;
    const size_t last = std::max(FindGraphPoint(graph, rightTime), first + 1);
    DrawHandle(dc, placeOf(graph[first]));
    for (size_t point = first + 1; point <= last; ++point) {
        DrawSegment(dc, placeOf(graph[point - 1]), placeOf(graph[point]));
        DrawHandle(dc, placeOf(graph[point]));
    }
}
