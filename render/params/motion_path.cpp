/*
 * Joins the graphs of two rows into one line of key points over the preview frame, and turns a
 * dragged key point back into a value for each graph. Nothing is kept between calls: each one
 * finds the two graph controls afresh and builds the keys from their present points. Callers know
 * a key by its time alone, which hit testing gives out and moving takes back.
 */
#include "render/params/motion_path.h"

#include "common/geometry.h"
#include "render/params/graph_control.h"
#include "render/params/rows.h"

namespace {

constexpr int reachPixels = 10;
constexpr double percent = 100;
constexpr double farthestPixel = 30000; // that every system can draw a line to

struct PathGraphs {
    HWND x = nullptr;
    HWND y = nullptr;
};

std::optional<PathGraphs> FindPathGraphs() {
    PathGraphs graphs;
    for (int row = 0; row < std::ssize(paramsDialog.rows); ++row) {
        const uint32_t descriptor = paramsDialog.rows[row].descriptor;
        if (descriptor & pathDescriptors)
            (descriptor & PARAM_PATH_X ? graphs.x : graphs.y) = RowGraph(row);
    }
    return graphs.x && graphs.y ? std::optional(graphs) : std::nullopt;
}

struct PathKey {
    int32_t time;
    POINT place;
};

// Clamped while still a double, because a value far outside the frame might not fit the cast. With
// an extent of 320, a value of 25 gives 80 + 160 = 240.
LONG PixelsInto(int extent, double fromCentre) {
    return LONG(
        std::clamp(extent / percent * fromCentre + extent / 2.0, -farthestPixel, farthestPixel));
}

// A point of either graph is a key of the path.
std::vector<PathKey> PathKeys(const RECT& frame) {
    const std::optional<PathGraphs> graphs = FindPathGraphs();
    if (!graphs)
        return {};
    const ParamGraph &xs = GraphPoints(graphs->x), &ys = GraphPoints(graphs->y);
    std::vector<PathKey> keys;
    const auto add = [&](int32_t time, float x, float y) {
        keys.push_back({time,
                        {frame.left + PixelsInto(Width(frame), x),
                         frame.top + PixelsInto(Height(frame), -y)}});
    };
    add(0, xs.front().value, ys.front().value);
    // The ends are added apart from these loops, so both graphs must have at least two points. A
    // time at which each graph has a point yields two keys.
    for (const auto& [time, y] : std::span(ys).subspan(1, ys.size() - 2))
        add(time, GetParamGraphValueAt(xs, time), y);
    for (const auto& [time, x] : std::span(xs).subspan(1, xs.size() - 2))
        add(time, x, GetParamGraphValueAt(ys, time));
    add(paramTimeSpan, xs.back().value, ys.back().value);
    // Being stable, the sort keeps the two ends first and last even when an inner key shares their
    // time.
    std::ranges::stable_sort(keys, {}, &PathKey::time);
    return keys;
}

} // namespace

void DrawMotionPath(HDC dc, const RECT& frame) {
    std::vector<POINT> places;
    for (const PathKey& key : PathKeys(frame))
        places.push_back(key.place);
    if (!places.empty())
        DrawKeyLine(dc, places, false);
}

std::optional<int32_t> HitMotionPathPoint(POINT mouse, const RECT& frame) {
    for (const auto& [time, place] : PathKeys(frame))
        if (std::abs(place.x - mouse.x) <= reachPixels &&
            std::abs(place.y - mouse.y) <= reachPixels)
            return time;
    return std::nullopt;
}

void MoveMotionPathPoint(int32_t time, POINT mouse, const RECT& frame) {
    const std::optional<PathGraphs> graphs = FindPathGraphs();
    if (!graphs)
        return;
    const double x = (mouse.x - frame.left - Width(frame) / 2.0) * percent / Width(frame);
    const double y = (frame.top + Height(frame) / 2.0 - mouse.y) * percent / Height(frame);
    // Both graphs are set, as the key may come from a point in just one of them.
    SendMessageA(graphs->x, GRAPH_SETVALUEAT, time, ValueParam(float(x)));
    SendMessageA(graphs->y, GRAPH_SETVALUEAT, time, ValueParam(float(y)));
}
