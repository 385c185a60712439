// The control in which the user draws one parameter's graph. Ctrl+click adds a point, Shift+click
// deletes one, and a plain click drags it. A locked graph is a flat line.
#pragma once

#include "render/params/param_graph.h"

inline constexpr char graphClass[] = "BVGraphWindow";

// Values travel as the bits of a float, and points as a graph of a ParamBlock.
enum GraphMessage : UINT {
    // To the parent: (control id, value)
    GRAPH_NOTIFY_VALUE = WM_USER + 1, // a value has changed
    GRAPH_NOTIFY_TIME = WM_USER + 16, // the current time has

    // To the control: (wParam, lParam). A drag shuts out those marked *.
    GRAPH_SETLOCK = WM_USER + 2,         // (locked, -); flattens to the value at time 0
    GRAPH_SETVALUEAT = WM_USER + 3,      // (time, value) *
    GRAPH_SETCURRENTVALUE = WM_USER + 4, // (-, value) *; the parent is not told
    GRAPH_LOADPOINTS = WM_USER + 5,      // (-, points) *
    GRAPH_STOREPOINTS = WM_USER + 6,     // (-, room for the points)
    GRAPH_GETPOINTCOUNT = WM_USER + 7,
    GRAPH_SETCURRENTTIME = WM_USER + 8, // (-, time) *
    GRAPH_SETRANGE = WM_USER + 9,       // (minimum in 16 bits, maximum)
    GRAPH_GETVALUEAT = WM_USER + 10,    // (-, time); answers with a whole number
    GRAPH_GETMIN = WM_USER + 11,
    GRAPH_GETMAX = WM_USER + 12,
    GRAPH_GETCURRENTTIME = WM_USER + 13,
    GRAPH_GETLOCK = WM_USER + 15,
    GRAPH_RESET = WM_USER + 17,    // flattens; the parent is not told
    GRAPH_SETFLAGS = WM_USER + 18, // (-, ParamDescriptor bits)
};

inline LPARAM ValueParam(float value) {
    return LPARAM(std::bit_cast<uint32_t>(value));
}

inline float ValueFrom(LPARAM lParam) {
    return ValueOfStored(uint32_t(lParam), true);
}

// GRAPH_LOADPOINTS and GRAPH_STOREPOINTS, with the packing done.
void LoadGraphPoints(HWND graph, const StoredGraph& points);
StoredGraph StoreGraphPoints(HWND graph);

// As they are drawn, with the fractions that an integer row would not store.
const ParamGraph& GraphPoints(HWND graph);

// The caption of the message boxes about locked graphs.
inline constexpr char lockBoxCaption[] = "Keying Effect";

extern "C" LRESULT CALLBACK BVGraphWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
