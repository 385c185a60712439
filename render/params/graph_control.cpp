/*
 * Shows a parameter's graph over time in a control of its own and lets the user edit it.
 * BVGraphWndProc finds the GraphCtl kept with the window and passes it on to the function for the
 * message; changes repaint the control, and many are also reported to the parent. While locked,
 * the graph is one flat value; unlocked, it has points to add, drag and delete. Flags and range
 * must be set before points are loaded, as loading reads them in the mode then set and clamps them
 * to the range.
 */
#include "render/params/graph_control.h"

#include "common/geometry.h"
#include "common/message_box.h"
#include "core/controls.h"
#include "core/messages.h"
#include "core/time.h"
#include "core/ui.h"

namespace {

constexpr float initialValue = 100;

struct GraphCtl {
    HWND window;
    bool locked = true;
    bool integerMode = false;
    ParamRange range;
    int32_t currentTime = 0;
    std::optional<size_t> draggedPoint;
    ParamGraph points = CreateParamGraph(initialValue);
};

SIZE SizeOf(const GraphCtl& graph) {
    const RECT client = ClientRect(graph.window);
    // The mouse position is divided by the width less one and by the height, so even an empty
    // window counts as 2 by 1.
    return {std::max<LONG>(client.right, 2), std::max<LONG>(client.bottom, 1)};
}

int32_t ClampTime(LPARAM time) {
    return std::clamp(int32_t(time), 0, paramTimeSpan);
}

size_t StoredBytes(size_t pointCount) {
    return sizeof(uint32_t) + pointCount * sizeof(StoredPoint);
}

void Repaint(const GraphCtl& graph) {
    InvalidateRect(graph.window, nullptr, false);
}

void Notify(const GraphCtl& graph, GraphMessage message, float value) {
    Repaint(graph);
    // The parent gets the control's id in wParam and the value in lParam, and has handled the
    // message by the time this returns.
    SendMessageA(GetParent(graph.window), message, GetDlgCtrlID(graph.window), ValueParam(value));
}

void Paint(const GraphCtl& graph) {
    const PaintDC dc(graph.window);
    const SIZE size = SizeOf(graph);
    DrawParamGraph(graph.points, dc, size, graph.range, !graph.integerMode,
                   !IsWindowEnabled(graph.window));
    // Scaled by the width less one, so that the last time falls on the last column of pixels.
    const int x = graph.currentTime * (size.cx - 1) / paramTimeSpan;
    DrawLines(dc, BlackPen(), {{x, 0}, {x, size.cy}});
}

// --- The mouse

BasicGraphPoint<float> PointUnder(const GraphCtl& graph, POINT mouse) {
    const SIZE size = SizeOf(graph);
    // Mouse y grows downwards: in a height of 100, y = 25 is a share of 0.75, which is 150 in a
    // range of 0 to 200. A captured mouse can leave the window, so time and value are both
    // clamped.
    const double share = double(size.cy - mouse.y) / size.cy;
    return {ClampTime(mouse.x * paramTimeSpan / (size.cx - 1)),
            graph.range.Clamp(graph.range.minimum + graph.range.Span() * share)};
}

void AddPoint(GraphCtl& graph, BasicGraphPoint<float> at) {
    if (graph.locked) {
        ShowBox(nullptr, "This graph is locked.\nUnlock the graph if you would like to add points.",
                lockBoxCaption, MB_OK | MB_TASKMODAL);
        return;
    }
    SetParamGraphPoint(graph.points, at.time, at.value);
    graph.currentTime = at.time;
    Notify(graph, GRAPH_NOTIFY_VALUE, at.value);
}

void Press(GraphCtl& graph, WPARAM keys, POINT mouse) {
    const auto at = PointUnder(graph, mouse);
    const auto hit =
        HitParamGraphPoint(graph.points, at.time, at.value, SizeOf(graph), graph.range);
    if (keys & MK_CONTROL) {
        AddPoint(graph, at);
    } else if (keys & MK_SHIFT) {
        if (!hit || !DeleteParamGraphPoint(graph.points, *hit))
            return;
        graph.currentTime = at.time;
        Notify(graph, GRAPH_NOTIFY_VALUE, GetParamGraphValueAt(graph.points, at.time));
    } else if (graph.locked || hit) {
        SetCapture(graph.window);
        // While locked, a press anywhere takes hold of the flat value as point 0. Otherwise the
        // condition above has made sure of a hit.
        graph.draggedPoint = graph.locked ? 0 : *hit;
        graph.currentTime = at.time;
    }
}

void MovePoint(GraphCtl& graph, size_t point, POINT mouse) {
    const auto to = PointUnder(graph, mouse);
    if (graph.locked)
        graph.points = CreateParamGraph(to.value);
    // GRAPH_RESET or GRAPH_SETLOCK may have flattened the graph during the drag, and the index
    // would then lie beyond its points.
    if (point >= graph.points.size())
        return;
    MoveParamGraphPoint(graph.points, point, to.time, to.value);
    graph.currentTime = graph.points[point].time;
    Notify(graph, GRAPH_NOTIFY_VALUE, to.value);
}

void Drag(GraphCtl& graph, POINT mouse) {
    if (graph.draggedPoint)
        MovePoint(graph, *graph.draggedPoint, mouse);
}

void Release(GraphCtl& graph, POINT mouse) {
    // The point is taken out before ReleaseCapture, which sends WM_CAPTURECHANGED at once; that
    // would reset it before its last move.
    if (const auto point = std::exchange(graph.draggedPoint, std::nullopt)) {
        ReleaseCapture();
        MovePoint(graph, *point, mouse);
    }
}

// --- The parent's requests

void Flatten(GraphCtl& graph) {
    graph.points = CreateParamGraph(graph.points.front().value);
    Repaint(graph);
}

void SetLock(GraphCtl& graph, bool locked) {
    // Only the change from unlocked to locked goes on from here. Unlocking keeps the flat graph as
    // the one to add points to.
    if (std::exchange(graph.locked, locked) || !locked)
        return;
    Flatten(graph);
    Notify(graph, GRAPH_NOTIFY_VALUE, graph.points.front().value);
}

// False when nothing has changed.
bool SetValue(GraphCtl& graph, int32_t time, float value) {
    value = graph.range.Clamp(value);
    // Compared after clamping: in a range up to 100, setting 140 where the value is 100 changes
    // nothing. During a drag the mouse has precedence.
    if (graph.draggedPoint || GetParamGraphValueAt(graph.points, time) == value)
        return false;
    if (graph.locked)
        graph.points = CreateParamGraph(value);
    else
        KeyParamGraph(graph.points, time, value, SizeOf(graph).cx);
    Repaint(graph);
    return true;
}

void SetValueAndNotify(GraphCtl& graph, int32_t time, float value) {
    if (SetValue(graph, time, value))
        Notify(graph, GRAPH_NOTIFY_VALUE, graph.range.Clamp(value));
}

void LoadPoints(GraphCtl& graph, const uint8_t* stored) {
    if (graph.draggedPoint)
        return;
    // The message brings only a pointer, so the count at the head of the block tells how many
    // bytes belong to it.
    uint32_t count = 0;
    std::memcpy(&count, stored, sizeof count);
    ParamReader reader{{stored, StoredBytes(count)}};
    LoadParamGraph(graph.points, reader.TakeGraph().value_or(StoredGraph()), !graph.integerMode);
    ClampParamGraph(graph.points, graph.range);
    Repaint(graph);
}

// The room must hold StoredBytes of the present number of points, which a caller learns from
// GRAPH_GETPOINTCOUNT.
void StorePoints(const GraphCtl& graph, uint8_t* room) {
    ParamWriter writer;
    writer.PutGraph(StoreParamGraph(graph.points, !graph.integerMode));
    std::ranges::copy(writer.bytes, room);
}

void SetCurrentTime(GraphCtl& graph, int32_t time) {
    if (graph.draggedPoint)
        return;
    graph.currentTime = time;
    Notify(graph, GRAPH_NOTIFY_TIME, GetParamGraphValueAt(graph.points, time));
}

void SetRange(GraphCtl& graph, int32_t minimum, int32_t maximum) {
    // A maximum below the minimum is raised to it. Points are clamped for good: a wider range
    // later does not bring their old values back.
    graph.range = {minimum, std::max(minimum, maximum)};
    ClampParamGraph(graph.points, graph.range);
    Repaint(graph);
}

void Destroy(GraphCtl* graph) {
    // Cleared first, so that messages after WM_DESTROY find no record and go to the default
    // procedure.
    SetWindowRecord(graph->window, nullptr);
    delete graph;
}

} // namespace

void LoadGraphPoints(HWND graph, const StoredGraph& points) {
    ParamWriter writer;
    writer.PutGraph(points);
    // SendMessage returns after the control has read the points, so the buffer can be local.
    SendMessageA(graph, GRAPH_LOADPOINTS, 0, LPARAM(writer.bytes.data()));
}

StoredGraph StoreGraphPoints(HWND graph) {
    std::vector<uint8_t> room(StoredBytes(SendMessageA(graph, GRAPH_GETPOINTCOUNT, 0, 0)));
    SendMessageA(graph, GRAPH_STOREPOINTS, 0, LPARAM(room.data()));
    return ParamReader{room}.TakeGraph().value_or(StoredGraph());
}

// The reference leads into the control's own record, so the window must be a living graph control,
// and the reference ends with it.
const ParamGraph& GraphPoints(HWND graph) {
    return WindowRecord<GraphCtl>(graph)->points;
}

MAVEK_EXPORT LRESULT CALLBACK BVGraphWndProc(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) try {
    if (message == WM_CREATE)
        SetWindowRecord(window, new GraphCtl{window});
    auto* record = WindowRecord<GraphCtl>(window);
    // Windows sends messages such as WM_NCCREATE before WM_CREATE, when there is no record yet.
    if (!record)
        return DefWindowProcA(window, message, wParam, lParam);

    GraphCtl& graph = *record;
    switch (message) {
    case WM_CREATE: return 1;
    case WM_DESTROY: Destroy(record); return 0;
    case WM_PAINT: Paint(graph); return 0;
    case WM_LBUTTONDOWN: Press(graph, wParam, PointFrom(lParam)); return 1;
    case WM_MOUSEMOVE: Drag(graph, PointFrom(lParam)); return 0;
    case WM_LBUTTONUP: Release(graph, PointFrom(lParam)); return 0;
    case WM_CAPTURECHANGED: graph.draggedPoint.reset(); return 0;
    case GRAPH_SETLOCK: SetLock(graph, wParam); return 1;
    // This request is reported back to the parent when it changes the value; GRAPH_SETCURRENTVALUE
    // is carried out silently.
    case GRAPH_SETVALUEAT: SetValueAndNotify(graph, ClampTime(wParam), ValueFrom(lParam)); return 1;
    case GRAPH_SETCURRENTVALUE: SetValue(graph, graph.currentTime, ValueFrom(lParam)); return 1;
    case GRAPH_LOADPOINTS: LoadPoints(graph, reinterpret_cast<const uint8_t*>(lParam)); return 0;
    case GRAPH_STOREPOINTS: StorePoints(graph, reinterpret_cast<uint8_t*>(lParam)); return 0;
    case GRAPH_GETPOINTCOUNT: return graph.points.size();
    case GRAPH_SETCURRENTTIME: SetCurrentTime(graph, ClampTime(lParam)); return 0;
    // The minimum comes from the low 16 bits with its sign, so 65535 is read as -1; the maximum
    // has 32 bits.
    case GRAPH_SETRANGE: SetRange(graph, int16_t(wParam), int32_t(lParam)); return 1;
    case GRAPH_GETVALUEAT: return Truncate(GetParamGraphValueAt(graph.points, ClampTime(lParam)));
    case GRAPH_GETMIN: return graph.range.minimum;
    case GRAPH_GETMAX: return graph.range.maximum;
    case GRAPH_GETCURRENTTIME: return graph.currentTime;
    case GRAPH_GETLOCK: return graph.locked;
    case GRAPH_RESET: Flatten(graph); return 0;
    case GRAPH_SETFLAGS: graph.integerMode = !(lParam & PARAM_REAL); return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
} catch (const std::bad_alloc&) {
    // The exception must not pass into Windows. As the answer to WM_CREATE, -1 makes the creation
    // of the window fail.
    ShowMessage(GetParent(window), MessageCode::OutOfMemory);
    return message == WM_CREATE ? -1 : 0;
}
