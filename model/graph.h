// Graphs: polylines of values over time. Levels of items and parameters of effects share them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <type_traits>
#include <vector>

template <class Value>
struct BasicGraphPoint {
    int32_t time;
    Value value;

    bool operator==(const BasicGraphPoint&) const = default;
};

// At least two points, the first at time 0 and the last at the graph's length. Times never
// decrease, and two points may share one. A point is named by its index.
template <class Value>
using BasicGraph = std::vector<BasicGraphPoint<Value>>;

template <class Value>
BasicGraph<Value> CreateGraph(int32_t length, Value value) {
    return {{0, value}, {length, value}};
}

// The first point at or after the time; else the last.
template <class Value>
size_t FindGraphPoint(const BasicGraph<Value>& graph, int32_t time) {
    return std::ranges::lower_bound(graph.begin(), graph.end() - 1, time, {},
                                    &BasicGraphPoint<Value>::time) -
           graph.begin();
}

// Adds an inner point, in front of any other at that time, and answers true. At or beyond either
// end of the graph it sets that end's value instead.
template <class Value>
bool SetGraphPoint(BasicGraph<Value>& graph, int32_t time, std::type_identity_t<Value> value) {
    if (time <= graph.front().time) {
        graph.front().value = value;
        return false;
    }
    const size_t next = FindGraphPoint(graph, time);
    if (next + 1 == graph.size() && time >= graph.back().time) {
        graph.back().value = value;
        return false;
    }
    graph.insert(graph.begin() + next, {time, value});
    return true;
}

template <class Value>
bool IsInnerGraphPoint(const BasicGraph<Value>& graph, size_t point) {
    return point > 0 && point + 1 < graph.size();
}

// Refuses the first point and the last.
template <class Value>
bool DeleteGraphPoint(BasicGraph<Value>& graph, size_t point) {
    if (!IsInnerGraphPoint(graph, point))
        return false;
    graph.erase(graph.begin() + point);
    return true;
}

// The first point at or beyond the length becomes the last, and keeps its value.
template <class Value>
void SetGraphLength(BasicGraph<Value>& graph, int32_t length) {
    graph.resize(std::max<size_t>(FindGraphPoint(graph, length), 1) + 1);
    graph.back().time = std::max(length, graph.front().time);
}

struct GraphPointBounds {
    int32_t low;
    int32_t high;
};

// The times between which a point may move: its neighbours', or its own at either end.
template <class Value>
std::optional<GraphPointBounds> GetGraphPointBounds(const BasicGraph<Value>& graph, size_t point) {
    if (point >= graph.size())
        return std::nullopt;
    const size_t reach = IsInnerGraphPoint(graph, point) ? 1 : 0;
    return GraphPointBounds{graph[point - reach].time, graph[point + reach].time};
}

// The time is kept within the point's bounds. A point that is gone is left alone.
template <class Value>
void MoveGraphPoint(BasicGraph<Value>& graph, size_t point, int32_t time,
                    std::type_identity_t<Value> value) {
    if (const auto bounds = GetGraphPointBounds(graph, point))
        graph[point] = {std::clamp(time, bounds->low, bounds->high), value};
}

// Of two points at the time, the first counts. Beyond its ends the graph is flat.
template <class Value>
double GetGraphValueAt(const BasicGraph<Value>& graph, int32_t time) {
    const size_t next = FindGraphPoint(graph, time);
    const auto& to = graph[next];
    if (next == 0 || time > to.time)
        return to.value;
    const auto& from = graph[next - 1];
    return from.value + double(to.value - from.value) * (time - from.time) / (to.time - from.time);
}
