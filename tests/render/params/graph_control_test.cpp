/*
 * Tests the graph control on its own, without the dialog around it. The fixture makes the control
 * the child of a plain window whose procedure notes the control's notifications, and the tests
 * send it messages or mouse events and read its points back. The graph's size is chosen so that
 * times and values convert simply to pixels.
 */
#include "render/params/graph_control.h"
#include "render/params/params_dialog.h"
#include "tests/windows/editor_test.h"

namespace {

constexpr int graphId = 108;
// In height, one pixel covers 255 / 22 or about 11.6 values, which is why values set by mouse are
// compared with a tolerance of 12.
constexpr SIZE graphSize{101, 22}; // a pixel is then ten units of time

struct Notice {
    UINT message;
    float value;
    bool operator==(const Notice&) const = default;
};

struct GraphControl : EditorTest {
    // Static because the window procedure has no fixture object to refer to; each fixture clears
    // it.
    static inline std::vector<Notice> notices;
    HWND parent = nullptr;
    HWND graph = nullptr;

    GraphControl() {
        RegisterEffectDialogClasses(app.appInstance);
        parent = CreateWindowA("Static", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                               app.appInstance, nullptr);
        // The procedure is replaced before the graph exists, and anything noted during the
        // creation is cleared afterwards.
        SetWindowLongPtrA(parent, GWLP_WNDPROC, LONG_PTR(NoteNotice));
        graph = CreateWindowA(graphClass, "", WS_CHILD | WS_VISIBLE, 0, 0, graphSize.cx,
                              graphSize.cy, parent, HMENU(graphId), app.appInstance, nullptr);
        notices.clear();
    }
    // Destroying the parent also destroys the graph, its child.
    ~GraphControl() { DestroyWindow(parent); }

    static LRESULT CALLBACK NoteNotice(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == GRAPH_NOTIFY_VALUE || message == GRAPH_NOTIFY_TIME) {
            EXPECT_EQ(wParam, WPARAM(graphId));
            notices.push_back({message, ValueFrom(lParam)});
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }

    LRESULT Tell(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageA(graph, message, wParam, lParam);
    }
    void SetValueAt(int32_t time, float value) { Tell(GRAPH_SETVALUEAT, time, ValueParam(value)); }

    // At a time and a value of the range 0 ... 255 in which a graph starts.
    static LPARAM At(int32_t time, double value) {
        // The y axis points down: 0 gives 22, the bottom edge, and 255 gives 0. A value of 100
        // gives 22 - 8.6, cut to 13.
        const int y = int(graphSize.cy - value * graphSize.cy / 255);
        return MAKELPARAM(time / 10, y);
    }
    void Click(WPARAM keys, LPARAM at) {
        Tell(WM_LBUTTONDOWN, MK_LBUTTON | keys, at);
        Tell(WM_LBUTTONUP, keys, at);
    }
    void Drag(LPARAM from, LPARAM to) {
        Tell(WM_LBUTTONDOWN, MK_LBUTTON, from);
        Tell(WM_MOUSEMOVE, MK_LBUTTON, to);
        Tell(WM_LBUTTONUP, 0, to);
    }

    std::vector<int32_t> Times() {
        std::vector<int32_t> times;
        for (const StoredPoint& point : StoreGraphPoints(graph))
            times.push_back(point.time);
        return times;
    }
};

} // namespace

TEST_F(GraphControl, StartsLockedAndFlatAndKeysValuesOnceUnlocked) {
    EXPECT_EQ(Tell(GRAPH_GETLOCK), 1);
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 700), 100);
    // On a locked graph the time is ignored and the whole line moves to 40.
    SetValueAt(500, 40);
    EXPECT_EQ(Times(), (std::vector{0, 1000})) << "a locked graph stays flat";
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 0), 40);

    Tell(GRAPH_SETLOCK, 0);
    SetValueAt(0, 0);
    SetValueAt(1000, 101);
    // Halfway between 0 and 101 lies 50.5, which comes back as the whole number 50.
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 500), 50);
    notices.clear();
    SetValueAt(1000, 101);
    EXPECT_TRUE(notices.empty()) << "nothing changed";
    SetValueAt(500, 300);
    EXPECT_EQ(notices, (std::vector<Notice>{{GRAPH_NOTIFY_VALUE, 255}})) << "within the range";
    // The point at 500 is only 5 units away, half a pixel, so it is moved and no second one is set
    // beside it.
    SetValueAt(505, 7);
    EXPECT_EQ(Times(), (std::vector{0, 505, 1000})) << "a near point moves to the time";

    Tell(GRAPH_SETCURRENTTIME, 0, 250);
    EXPECT_EQ(notices.back().message, UINT(GRAPH_NOTIFY_TIME));
    EXPECT_EQ(Tell(GRAPH_GETCURRENTTIME), 250);
    Tell(GRAPH_SETCURRENTVALUE, 0, ValueParam(9));
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 250), 9);
    // The points are now at 0, 250, 505 and 1000.
    EXPECT_EQ(Tell(GRAPH_GETPOINTCOUNT), 4);

    notices.clear();
    // Locking drops the inner points and takes the value at time 0 for the whole line, with a
    // single notification.
    Tell(GRAPH_SETLOCK, 1);
    EXPECT_EQ(Times(), (std::vector{0, 1000}));
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 999), 0) << "flat at the value at time 0";
    EXPECT_EQ(notices, (std::vector<Notice>{{GRAPH_NOTIFY_VALUE, 0}}));
}

TEST_F(GraphControl, StoresIntegersOrRealsAndKeepsStepsInOrder) {
    Tell(GRAPH_SETLOCK, 0);
    // The two points at 300 form a step from 20 to 30; were they swapped, the step would run the
    // other way.
    LoadGraphPoints(graph, {{0, StoredValue(12.9f, true)},
                            {300, StoredValue(20, true)},
                            {300, StoredValue(30, true)},
                            {1000, StoredValue(40, true)}});
    const StoredGraph real = StoreGraphPoints(graph);
    ASSERT_EQ(real.size(), 4u);
    EXPECT_EQ(ValueOfStored(real[0].value, true), 12.9f);
    EXPECT_EQ(ValueOfStored(real[1].value, true), 20);
    EXPECT_EQ(ValueOfStored(real[2].value, true), 30);

    Tell(GRAPH_SETFLAGS, 0, 0);
    const StoredGraph whole = StoreGraphPoints(graph);
    // Without the flags, values are stored as integers and cut, not rounded: 12.9 becomes 12.
    EXPECT_EQ(whole[0].value, 12u);
    Tell(GRAPH_RESET);
    LoadGraphPoints(graph, whole);
    EXPECT_EQ(StoreGraphPoints(graph), whole) << "stored and loaded, a step stays as it was";
}

TEST_F(GraphControl, TheMouseAddsDeletesAndDragsPointsWithinTheirNeighbours) {
    // Control and click adds a point, but on a locked graph it brings up a message box instead.
    Click(MK_CONTROL, At(500, 100));
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(spy.boxes[0].caption, "Keying Effect");
    Tell(GRAPH_SETLOCK, 0);
    Click(MK_CONTROL, At(300, 50));
    Click(MK_CONTROL, At(600, 200));
    EXPECT_EQ(Times(), (std::vector{0, 300, 600, 1000}));
    EXPECT_EQ(Tell(GRAPH_GETCURRENTTIME), 600);

    // The point from 300 stops at 600, the time of the next one, and the two then share that time.
    Drag(At(300, 50), At(900, 120));
    EXPECT_EQ(Times(), (std::vector{0, 600, 600, 1000})) << "no further than its neighbour";
    Drag(At(0, 100), At(200, 30));
    EXPECT_EQ(Times(), (std::vector{0, 600, 600, 1000})) << "an end keeps its time";
    EXPECT_NEAR(double(Tell(GRAPH_GETVALUEAT, 0, 0)), 30, 12);

    notices.clear();
    Click(MK_SHIFT, At(0, 30));
    Click(MK_SHIFT, At(1000, 100));
    EXPECT_TRUE(notices.empty()) << "the ends cannot be deleted";
    // Of the two points at 600 only one goes, so three are left.
    Click(MK_SHIFT, At(600, 200));
    EXPECT_EQ(Tell(GRAPH_GETPOINTCOUNT), 3);

    // While a point is dragged, the dialog's requests wait.
    Tell(WM_LBUTTONDOWN, MK_LBUTTON, At(600, 120));
    // Read with the button held down, so the value already includes the drag; the two requests
    // that follow must not change it.
    const LRESULT before = Tell(GRAPH_GETVALUEAT, 0, 600);
    SetValueAt(600, 1);
    Tell(GRAPH_SETCURRENTVALUE, 0, ValueParam(1));
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 600), before);
    Tell(WM_LBUTTONUP, 0, At(600, 120));
}

TEST_F(GraphControl, ALockedGraphIsDraggedAsAFlatLine) {
    // The press takes hold of the line at 400, where there is no point, and the whole line follows
    // to the new height.
    Drag(At(400, 100), At(700, 200));
    EXPECT_EQ(Times(), (std::vector{0, 1000}));
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 0), Tell(GRAPH_GETVALUEAT, 0, 1000));
    EXPECT_NEAR(double(Tell(GRAPH_GETVALUEAT, 0, 0)), 200, 12);
}

TEST_F(GraphControl, ARangeOfNoWidthDividesNothing) {
    Tell(GRAPH_SETLOCK, 0);
    // The minimum goes in as 16 bits, 0xFFFB for -5, and must come back with its sign. Both limits
    // are -5, so the width of the range is 0.
    Tell(GRAPH_SETRANGE, WPARAM(uint16_t(-5)), -5);
    EXPECT_EQ(Tell(GRAPH_GETMIN), -5);
    EXPECT_EQ(Tell(GRAPH_GETVALUEAT, 0, 500), -5);
    // Adding, dragging and deleting by mouse turn heights into values, which has to work without
    // scaling by a width of 0. Each point must stay at -5.
    Click(MK_CONTROL, At(500, 10));
    Drag(At(500, 10), At(600, 0));
    Click(MK_SHIFT, At(600, 0));
    UpdateWindow(graph);
    InvalidateRect(graph, nullptr, false);
    UpdateWindow(graph);
    for (const StoredPoint& point : StoreGraphPoints(graph))
        EXPECT_EQ(ValueOfStored(point.value, true), -5);
}
