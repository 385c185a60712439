/*
 * Checks how the timeline's view behaves: scrubbing and selecting on the ruler, scrolling in time
 * and rows, the extent of item windows, and the drawing of a drag outline. Tests change the view
 * through mouse messages, scroll codes or ScrollTo and then read the global view, the windows'
 * places or the pixels on screen. Many steps build on the position that the step before them left.
 */
#include "tests/windows/timeline/timeline_rig.h"

#include "common/geometry.h"
#include "core/time.h"
#include "windows/timeline/auto_scroll.h"
#include "windows/timeline/item_window_data.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"

#include <gtest/gtest.h>

namespace {

struct View : testing::Test, TimelineRig {
    Source& title = AddSource(SourceKind::Effect, true, false);

    static void DragOnRuler(POINT from, POINT to, WPARAM keys = 0) {
        Mouse(app.rulerWindow, WM_LBUTTONDOWN, from, keys);
        Mouse(app.rulerWindow, WM_MOUSEMOVE, to, keys);
        Mouse(app.rulerWindow, WM_LBUTTONUP, to, keys);
    }

    // Sets the frame directly, without the limits of ScrollTimeline, so the windows have to be
    // brought up to date here.
    static void ScrollTo(int32_t frame) {
        view.firstVisibleFrame = frame;
        RefreshTimeline();
    }
};

TEST_F(View, TheRulerScrubsAboveItsBaselineAndSelectsBelow) {
    constexpr int above = 5, below = 25;
    const auto band = [] { return std::pair(view.previewStart, view.previewEnd); };
    // The press decides what the drag does, so going below the baseline on the way still moves the
    // position, to 122 / 6 = 20, and leaves the band alone.
    DragOnRuler({60, above}, {122, below});
    EXPECT_EQ(view.position, 20);
    EXPECT_EQ(band(), std::pair(0, 1000));

    DragOnRuler({60, below}, {60, below});
    EXPECT_EQ(band(), std::pair(400, 440));
    DragOnRuler({180, below}, {180, below}, MK_SHIFT);
    EXPECT_EQ(band(), std::pair(400, 1200));
    // Dragged to the left, the press at frame 20 becomes the band's end, 800 ms, and the point
    // left of the ruler counts as 0.
    DragOnRuler({120, below}, {-30, above});
    EXPECT_EQ(band(), std::pair(0, 800));
    EXPECT_EQ(view.position, 20);
}

TEST_F(View, ScrollingStopsAtTheEndsOfTheComposition) {
    EXPECT_FALSE(ScrollTimeline(SB_PAGERIGHT, 0));
    Add(title, 0, 200, 0);
    Add(title, 0, 10, 5);
    // Each triple is a scroll code, a thumb position and the frame expected next. Thumb positions
    // run to 10000, so 2500 of 200 frames gives 50; SB_THUMBTRACK changes nothing.
    const std::array<int, 3> timeSteps[] = {
        {SB_LINERIGHT, 0, 12}, {SB_PAGERIGHT, 0, 124},       {SB_PAGERIGHT, 0, 199},
        {SB_LINELEFT, 0, 187}, {SB_THUMBPOSITION, 2500, 50}, {SB_THUMBTRACK, 0, 50},
        {SB_PAGELEFT, 0, 0},   {SB_RIGHT, 0, 199},
    };
    for (const auto [code, thumb, frame] : timeSteps) {
        ScrollTimeline(code, thumb);
        EXPECT_EQ(view.firstVisibleFrame, frame) << code;
    }

    const std::array<int, 3> rowSteps[] = {
        {SB_LINEUP, 0, 0}, {SB_PAGEDOWN, 0, 3},         {SB_PAGEDOWN, 0, 3},
        {SB_BOTTOM, 0, 4}, {SB_LINEDOWN, 0, 5},         {SB_LINEDOWN, 0, 5},
        {SB_PAGEUP, 0, 2}, {SB_THUMBPOSITION, 9000, 4}, {SB_TOP, 0, 0},
    };
    for (const auto [code, thumb, row] : rowSteps) {
        ScrollVideoRows(code, thumb);
        EXPECT_EQ(view.firstVisibleVideoRow, row) << code;
    }

    ScrollTo(190);
    // The lifted item ends at 310 but does not lengthen the way: the view stops at 200, where the
    // first title ends.
    Add(title, 300, 10, 0).lifted = true;
    ScrollTimeTowards(app.videoArea, {2000, 0});
    EXPECT_EQ(view.firstVisibleFrame, 200);
}

TEST_F(View, WindowsExistOnlyInViewAndAreCutOffAtItsEdges) {
    Item& brief = Add(title, 10, 20, 0);
    Item& lasting = Add(title, 0, 15000, 1);
    Item& low = Add(title, 0, 20, 5);
    EXPECT_TRUE(brief.window && !low.window);

    // At full length the window would be 90000 pixels wide. It is cut off at the area's left edge
    // instead, and clipStart holds the time at which the cut window begins.
    for (const int32_t frame : {9000, 9100, 8990}) {
        ScrollTo(frame);
        const RECT place = PlaceInParent(lasting.window);
        EXPECT_EQ(std::pair(place.left, place.right), std::pair(0L, 732L));
        EXPECT_EQ(WindowDataOf(lasting)->clipStart, FramesToMs(frame));
        EXPECT_FALSE(brief.window);
    }

    // What looks like an edge there is none: the item moves.
    Drag(lasting, At(lasting, 8990, 1, 1), At(lasting, 9000, 1, 1));
    EXPECT_EQ(PlacementOf(lasting), (Placement{10, 15000, 1}));
}

TEST_F(View, AnOutlineLeavesNothingBehind) {
    Item& moved = Add(title, 10, 20, 0);
    Add(title, 40, 20, 1);
    const auto pixels = [] {
        Paint();
        const WindowDC dc(app.videoArea);
        std::vector<COLORREF> colors;
        for (int y = 10; y < 244; y += 61)
            for (int x = 15; x < 640; x += 30)
                colors.push_back(GetPixel(dc, x, y + 25));
        return colors;
    };
    const auto before = pixels();

    Hold(moved, At(moved, 15, 0), At(moved, 50, 1));
    EXPECT_NE(pixels(), before);
    // The way leads over an empty row, the other item and back home, so the outline has to restore
    // what it covered in each place. Released where it was pressed, the item has not moved, and
    // the picture must be the first one again.
    for (const POINT point : {At(moved, 70, 2), At(moved, 40, 1), At(moved, 15, 0)})
        Mouse(moved.window, WM_MOUSEMOVE, point);
    Mouse(moved.window, WM_LBUTTONUP, At(moved, 15, 0));
    EXPECT_EQ(pixels(), before);
}

} // namespace
