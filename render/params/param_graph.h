// A parameter's values over time, and what it needs beyond the operations of every graph.
#pragma once

#include "mavek/param_block.h"
#include "model/graph.h"

using ParamGraph = BasicGraph<float>;

struct ParamRange {
    int32_t minimum = 0;
    int32_t maximum = 255; // never below the minimum

    double Span() const { return double(maximum) - minimum; }
    float Clamp(double value) const { return float(std::clamp<double>(value, minimum, maximum)); }
};

inline ParamGraph CreateParamGraph(float value) {
    return CreateGraph(paramTimeSpan, value);
}

inline float GetParamGraphValueAt(const ParamGraph& graph, int32_t time) {
    return float(GetGraphValueAt(graph, time));
}

// True when a point was added; false when an end took the value.
inline bool SetParamGraphPoint(ParamGraph& graph, int32_t time, float value) {
    return SetGraphPoint(graph, time, value);
}

// Refuses the ends.
inline bool DeleteParamGraphPoint(ParamGraph& graph, size_t point) {
    return DeleteGraphPoint(graph, point);
}

// Within the point's bounds: between its neighbours, or at its own time for an end.
inline void MoveParamGraphPoint(ParamGraph& graph, size_t point, int32_t time, float value) {
    MoveGraphPoint(graph, point, time, value);
}

void ClampParamGraph(ParamGraph& graph, ParamRange range);

// The first point within about ten pixels, in a graph that is drawn at this size.
std::optional<size_t> HitParamGraphPoint(const ParamGraph& graph, int32_t time, double value,
                                         SIZE size, ParamRange range);

// Makes the graph pass through that time and value: by moving a point that is within about ten
// pixels of the time, else by adding one.
void KeyParamGraph(ParamGraph& graph, int32_t time, float value, int width);

// The stored ends replace the graph's own; the points between them are added, in their order.
void LoadParamGraph(ParamGraph& graph, const StoredGraph& stored, bool real);
StoredGraph StoreParamGraph(const ParamGraph& graph, bool real);

void DrawParamGraph(const ParamGraph& graph, HDC dc, SIZE size, ParamRange range, bool real,
                    bool disabled);

// A line through key points with a handle on each, as graphs and the motion path are drawn.
void DrawKeyLine(HDC dc, std::span<const POINT> points, bool disabled);
