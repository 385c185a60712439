/*
 * Finds, sets, loads, stores and draws the points of a graph whose ends lie at time 0 and at
 * paramTimeSpan. Reaches are given in pixels and converted to times and values through the size at
 * which the graph is drawn. Keying leaves the order of the points to the general graph operations,
 * while loading rebuilds the list itself and has to sort it.
 */
#include "render/params/param_graph.h"

#include "common/geometry.h"
#include "core/ui.h"

namespace {

constexpr int reachPixels = 10;
constexpr int borderWidth = 3;

// In a graph 200 pixels wide, ten pixels are a twentieth of the time span. The lower bound of 1
// prevents a division by zero.
int32_t TimeReach(int width) {
    return reachPixels * paramTimeSpan / std::max(width, 1);
}

// Passes over the ends, which cannot move in time. The nearest has no neighbour in its way.
std::optional<size_t> NearestInnerPoint(const ParamGraph& graph, int32_t time, int32_t reach) {
    std::optional<size_t> nearest;
    const size_t next = FindGraphPoint(graph, time);
    // When `next` is 0, `next - 1` wraps round to a huge index, so IsInnerGraphPoint has to be
    // asked before the graph is indexed.
    for (const size_t point : {next, next - 1}) {
        if (IsInnerGraphPoint(graph, point) && std::abs(graph[point].time - time) <= reach) {
            nearest = point;
            // The reach shrinks to the distance just found, so the second candidate wins only if
            // it is at least as near.
            reach = std::abs(graph[point].time - time);
        }
    }
    return nearest;
}

HBRUSH StockBrush(int which) {
    return static_cast<HBRUSH>(GetStockObject(which));
}

void DrawHandle(HDC dc, POINT at, HBRUSH inside) {
    RECT square = RectAt(at.x - 2, at.y - 2, 5, 5);
    FillRect(dc, &square, ui.navyBrush);
    InflateRect(&square, -1, -1);
    FillRect(dc, &square, inside);
}

void DrawSunkenBorder(HDC dc, SIZE size) {
    const LONG right = size.cx - 1, bottom = size.cy - 1;
    DrawBevel(dc, {0, 0, size.cx, size.cy}, BlackPen(), BlackPen());
    DrawBevel(dc, {1, 1, right, bottom}, ui.darkGreyPen, WhitePen());
    DrawLines(dc, ui.darkGreyPen, {{2, bottom - 2}, {2, 2}, {right - 1, 2}});
}

} // namespace

void ClampParamGraph(ParamGraph& graph, ParamRange range) {
    for (auto& point : graph)
        point.value = range.Clamp(point.value);
}

std::optional<size_t> HitParamGraphPoint(const ParamGraph& graph, int32_t time, double value,
                                         SIZE size, ParamRange range) {
    const int32_t timeReach = TimeReach(size.cx - 1);
    // With a range of 0 to 255 and a height of 51, ten pixels are worth 50.
    const double valueReach = reachPixels * range.Span() / std::max<LONG>(size.cy, 1);
    for (size_t point = 0; point < graph.size(); ++point)
        if (std::abs(graph[point].time - time) <= timeReach &&
            std::abs(graph[point].value - value) <= valueReach)
            return point;
    return std::nullopt;
}

// A point at exactly this time, even an end, just takes the value. Moving a near point before
// thinking of adding one keeps small changes of time from leaving a trail of points.
void KeyParamGraph(ParamGraph& graph, int32_t time, float value, int width) {
    if (auto& next = graph[FindGraphPoint(graph, time)]; next.time == time)
        next.value = value;
    else if (const auto point = NearestInnerPoint(graph, time, TimeReach(width - 1)))
        MoveParamGraphPoint(graph, *point, time, value);
    else
        SetParamGraphPoint(graph, time, value);
}

// The graph must already have its ends, and its own inner points stay. A single stored point gives
// its value to both ends, and an empty graph changes nothing.
void LoadParamGraph(ParamGraph& graph, const StoredGraph& stored, bool real) {
    if (stored.empty())
        return;
    graph.front().value = ValueOfStored(stored.front().value, real);
    const BasicGraphPoint<float> last{paramTimeSpan, ValueOfStored(stored.back().value, real)};
    graph.pop_back();
    for (size_t point = 1; point + 1 < stored.size(); ++point)
        graph.push_back({stored[point].time, ValueOfStored(stored[point].value, real)});
    graph.push_back(last);
    // The added points may lie among those already there. A stable sort keeps the end last, as it
    // was pushed last, even when another point shares its time.
    std::ranges::stable_sort(graph, {}, &BasicGraphPoint<float>::time);
}

StoredGraph StoreParamGraph(const ParamGraph& graph, bool real) {
    StoredGraph stored;
    for (const auto& point : graph)
        stored.push_back({point.time, StoredValue(point.value, real)});
    return stored;
}

void DrawParamGraph(const ParamGraph& graph, HDC dc, SIZE size, ParamRange range, bool real,
                    bool disabled) {
    const RECT inside{borderWidth, borderWidth, size.cx - 2, size.cy - 2};
    FillRect(dc, &inside, StockBrush(LTGRAY_BRUSH));

    const int across = size.cx - 2 * borderWidth, up = size.cy - 2 * borderWidth - 1;
    std::vector<POINT> places;
    for (const auto& [time, value] : graph) {
        // An integer row is drawn at the whole number that it stores. At a height of 57, `up` is
        // 50, so 100 in a range of 0 to 200 rises 25 pixels; a range without span gives a flat
        // line at the bottom.
        const double above = double(real ? value : std::trunc(value)) - range.minimum;
        const int rise = range.Span() > 0 ? int(above * up / range.Span()) : 0;
        places.push_back({borderWidth + time * across / paramTimeSpan, borderWidth + up - rise});
    }
    DrawKeyLine(dc, places, disabled);
    DrawSunkenBorder(dc, size);
}

void DrawKeyLine(HDC dc, std::span<const POINT> points, bool disabled) {
    const HBRUSH grey = StockBrush(GRAY_BRUSH);
    // Each handle is drawn after the lines on both sides of it, so that it lies on top. The last
    // one follows the loop, and there must be at least one point for it.
    for (size_t next = 1; next < points.size(); ++next) {
        const POINT from = points[next - 1], to = points[next];
        DrawLines(dc, ui.bluePen, {{from.x, from.y + 1}, {to.x, to.y + 1}});
        DrawLines(dc, ui.skyBluePen, {from, to});
        DrawHandle(dc, from, disabled ? grey : ui.skyBlueBrush);
    }
    DrawHandle(dc, points.back(), disabled ? grey : StockBrush(WHITE_BRUSH));
}
