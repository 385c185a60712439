/*
 * Plays mouse gestures and commands on timeline items and checks what they leave in the model, the
 * windows, the undo list and the render cache. The fixture joins each test to a rig with real
 * windows. A test adds items, sends presses, moves and releases through Click, Hold or Drag, and
 * compares placements in frames. The state behind this, such as app, view and prefs, is global and
 * set anew by the rig's constructor. One frame is 40 ms and 6 pixels.
 */
#include "tests/windows/timeline/timeline_rig.h"

#include "common/geometry.h"
#include "common/text.h"
#include "core/time.h"
#include "model/clipboard.h"
#include "model/source.h"
#include "model/undo.h"
#include "render/render_cache.h"
#include "windows/floater.h"
#include "windows/timeline/item_input.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/selection.h"

#include <gtest/gtest.h>

namespace {

// Variadic, since the commas between the values would otherwise split them into separate macro
// arguments. An in point that is left out stands for 0.
#define EXPECT_PLACED(item, ...) EXPECT_EQ(PlacementOf(item), (Placement{__VA_ARGS__}))

// The rig is a base class, so its windows and state exist before the sources below are added. An
// item made from film has picture and sound and so gets a partner in the other area.
struct Editing : testing::Test, TimelineRig {
    Source& film = AddSource(SourceKind::Media, true, true);
    Source& silent = AddSource(SourceKind::Media, true, false);
    Source& music = AddSource(SourceKind::Media, false, true);
    Source& wipe = AddSource(SourceKind::Transition, true, false);

    // Sends a move to the same point between press and release, so the code for dragging runs too,
    // with no distance.
    static void Click(const Item& item, int32_t frame, WPARAM keys = 0) {
        Drag(item, At(item, frame, item.row), At(item, frame, item.row), keys);
    }

    static void Undo() {
        UndoToEntry(undoCommandId - IDM_UNDO_FIRST);
        UpdateItemWindows();
    }

    static void Redo() {
        UndoToEntry(redoCommandId - IDM_UNDO_FIRST);
        UpdateItemWindows();
    }

    // As if the first 100 frames had been rendered, and the project then saved.
    static void RenderAndSave() {
        // The one segment covers 0 to 4000 ms, so a frame that an edit does not touch can still be
        // found afterwards.
        ClearRenderCache(0, unboundedLength);
        RenderCacheSources.push_back(new Source{.kind = SourceKind::Media, .hasVideo = {true}});
        CreateItem(*RenderCacheSources.back(), {.library = true, .outPoint = FramesToMs(100)});
        RenderCacheSources.back()->fileOpen[FINAL_SETTINGS] = true;
        app.projectModified = false;
    }

    static bool IsCached(int32_t frame) { return FindCachedSegment(FramesToMs(frame)); }
};

TEST_F(Editing, AClickSelectsAndChangesNothing) {
    Item& first = Add(film, 10, 20, 0);
    Item& second = Add(silent, 40, 20, 0);
    first.start += 15; // off the ticks, as after a change of frame rate
    // 415 ms lies between frame 10 at 400 and frame 11 at 440, and the click must not round it to
    // either.
    Click(first, 20);
    EXPECT_TRUE(first.isCurrent && first.selected && first.partner->selected);
    EXPECT_EQ(first.start, 415);
    EXPECT_FALSE(app.projectModified);

    Click(second, 50, MK_SHIFT);
    EXPECT_TRUE(first.selected && second.selected && !first.isCurrent);
    Click(first, 20, MK_SHIFT);
    EXPECT_FALSE(first.selected || first.partner->selected || view.currentItem);
    SendMessageA(app.soundArea, WM_LBUTTONDOWN, 0, 0);
    EXPECT_FALSE(second.selected);
}

TEST_F(Editing, AMoveTakesThePartnerAlongAndPushesOthersDown) {
    Item& clip = Add(film, 10, 20, 0);
    Item& below = Add(silent, 45, 20, 1);
    Item& sound = Add(music, 50, 20, 0);
    // The clip goes 30 frames on, to 40 to 60 in row 1, where it overlaps the item at 45 to 65.
    // That item's window already shows in row 2 while its row is still 1: making way is a preview
    // until the button is released.
    Hold(clip, At(clip, 15, 0), At(clip, 45, 1));
    EXPECT_EQ(PlaceInParent(below.window).top, 2 * 61);
    EXPECT_EQ(below.row, 1);

    Mouse(clip.window, WM_LBUTTONUP, At(clip, 45, 1));
    EXPECT_PLACED(clip, 40, 20, 1);
    EXPECT_PLACED(*clip.partner, 40, 20, 0);
    EXPECT_EQ(std::pair(below.row, sound.row), std::pair(2, 1));
    const RECT place = PlaceInParent(clip.window);
    EXPECT_EQ(std::tuple(place.left, place.top, Width(place)), std::tuple(240, 61, 120));

    Undo();
    EXPECT_PLACED(clip, 10, 20, 0);
    EXPECT_PLACED(*clip.partner, 10, 20, 0);
    EXPECT_EQ(std::pair(below.row, sound.row), std::pair(1, 0));
}

TEST_F(Editing, APartnerOutOfViewFollowsToo) {
    Item& clip = Add(film, 10, 20, 0);
    // Row 9 is below the visible rows, so the partner has no window and the edits must reach it
    // through the clip. Moving by 10 and trimming 4 gives start 24, length 16 and in point 4.
    clip.partner->row = 9;
    UpdateItemWindows();
    ASSERT_FALSE(clip.partner->window);
    Drag(clip, At(clip, 15, 0), At(clip, 25, 0));
    Drag(clip, At(clip, 20, 0, 1), At(clip, 24, 0));
    EXPECT_PLACED(*clip.partner, 24, 16, 9, 4);
}

TEST_F(Editing, CtrlKeepsTheTimeAndShiftLeavesACopy) {
    Item& clip = Add(film, 10, 20, 0);
    Drag(clip, At(clip, 15, 0), At(clip, 50, 2), MK_CONTROL);
    EXPECT_PLACED(clip, 10, 20, 2);

    // The dragged item itself goes to the new place and the copy takes the old one, so the
    // reference to clip stays good through undo and redo.
    Drag(clip, At(clip, 15, 2), At(clip, 55, 2), MK_SHIFT);
    ASSERT_EQ(VideoItems.size(), 2u);
    EXPECT_PLACED(*VideoItems[0], 10, 20, 2);
    EXPECT_PLACED(*VideoItems[0]->partner, 10, 20, 0);
    EXPECT_PLACED(clip, 50, 20, 2);

    Undo();
    ASSERT_EQ(VideoItems.size(), 1u);
    EXPECT_PLACED(clip, 10, 20, 2);
    Redo();
    EXPECT_PLACED(clip, 50, 20, 2);
    EXPECT_EQ(GetMaxRow(VideoItems), 2);
}

TEST_F(Editing, AFastDragSnapsTheGrabbedEdgeAndASlowOneDoesNot) {
    prefs.snapToOn = true;
    Add(silent, 40, 20, 1);
    Item& clip = Add(music, 0, 10, 0);
    // The start would come to 62. Grabbed nearer its left edge, the clip has that edge caught by
    // the other item's end at 60.
    Hold(clip, At(clip, 3, 0), At(clip, 65, 0));
    EXPECT_PLACED(clip, 60, 10, 0);
    // A single frame back is slow, so the start becomes 61 although the edge at 60 is still near.
    Mouse(clip.window, WM_MOUSEMOVE, At(clip, 64, 0));
    Mouse(clip.window, WM_LBUTTONUP, At(clip, 64, 0));
    EXPECT_PLACED(clip, 61, 10, 0);

    // Frame 68 is nearer the right edge at 71. That edge would come to 38 and is caught at 40, so
    // the start is 30.
    Drag(clip, At(clip, 68, 0), At(clip, 35, 0));
    EXPECT_PLACED(clip, 30, 10, 0);
}

TEST_F(Editing, TrimsStayWithinTheSourceAndLeaveAFrame) {
    Source& still = AddSource(SourceKind::Media, true, false);
    still.still = true;
    const struct {
        Source& source;
        bool left;
        int32_t to;
        Placement expected;
    } cases[] = {
        {film, true, 25, {25, 15, 0, 15}},    {film, true, 2, {10, 30, 0, 0}},
        {film, true, 70, {39, 1, 0, 29}},     {music, false, 30, {20, 10, 0, 10}},
        {music, false, 150, {20, 90, 0, 10}}, {film, false, 5, {20, 1, 0, 10}},
        {still, true, 2, {2, 38, 0, 10}},     {wipe, false, 150, {20, 130, 0, 10}},
    };
    // Each item starts at 20 with 20 frames from in point 10. Dragged to 2, film's left edge stops
    // at 10, where the in point reaches 0; dragged to 150, music's right edge stops after the 90
    // frames that the source has left. The still and the transition have no such limit, and the
    // still keeps its in point.
    for (const auto& [source, left, to, expected] : cases) {
        Item& item = Add(source, 20, 20, 0, 10);
        Drag(item, left ? At(item, 20, 0, 2) : At(item, 40, 0, -2), At(item, to, 0));
        EXPECT_EQ(PlacementOf(item), expected);
        EXPECT_EQ(PlacementOf(item.partner ? *item.partner : item), expected);
        // The out point lies 10 ms short of a frame boundary, and a trim at either edge has to
        // keep that.
        EXPECT_EQ(item.outPoint % 40, 30);
        ClearComposition();
    }
}

TEST_F(Editing, ShiftCtrlCutsAwayTheSideOfTheRelease) {
    Item& clip = Add(film, 10, 40, 0);
    // The cut falls on the frame nearest the press, here 40, and the later part goes.
    Drag(clip, At(clip, 40, 0, -2), At(clip, 40, 0, -2), MK_SHIFT | MK_CONTROL);
    EXPECT_PLACED(clip, 10, 30, 0);
    // The cut is at 20, where the button went down. The release lies to its left, so the first 10
    // frames go, from the partner as well.
    Drag(clip, At(clip, 20, 0), At(clip, 18, 0), MK_SHIFT | MK_CONTROL);
    EXPECT_PLACED(*clip.partner, 20, 20, 0, 10);
}

TEST_F(Editing, RelativeModeTakesTheNeighboursAlong) {
    prefs.relativeMode = true;
    Item& before = Add(silent, 5, 10, 0);
    Item& clip = Add(film, 20, 20, 0);
    Item& after = Add(music, 50, 10, 1);
    const auto starts = [&] {
        return std::array{MsToFrames(before.start), MsToFrames(clip.start),
                          MsToFrames(clip.partner->start), MsToFrames(after.start)};
    };

    // Grabbed nearer its start, the clip takes along what follows it; grabbed nearer its end, as
    // in the next drag, it takes along what comes before.
    Drag(clip, At(clip, 24, 0), At(clip, 34, 0));
    EXPECT_EQ(starts(), (std::array{5, 30, 30, 60}));
    Drag(clip, At(clip, 45, 0), At(clip, 40, 0));
    EXPECT_EQ(starts(), (std::array{0, 25, 25, 60}));
    // In this mode a trim at the left leaves the start at 25, and the item after closes the gap of
    // 5 frames.
    Drag(clip, At(clip, 25, 0, 1), At(clip, 30, 0));
    EXPECT_EQ(starts(), (std::array{0, 25, 25, 55}));
    EXPECT_PLACED(clip, 25, 15, 0, 5);
    Drag(clip, At(clip, 40, 0, -1), At(clip, 50, 0));
    EXPECT_EQ(starts(), (std::array{0, 25, 25, 65}));
}

// Dragged by its end, B takes along all that ends before it. As far as that cannot go, the rest
// make way on the right, and come back as the pointer does.
//   0 [ before          ]          [after]
//   1               [wipe]
//   2               [ clip        ]
TEST_F(Editing, ARelativeMoveByTheEndKeepsTheSpacingNearZero) {
    prefs.relativeMode = true;
    Item& before = Add(silent, 0, 97, 0);
    Item& mix = Add(wipe, 79, 18, 1);
    Item& clip = Add(film, 79, 40, 2);
    Item& after = Add(silent, 130, 10, 0);
    const auto starts = [&] {
        return std::array{MsToFrames(before.start), MsToFrames(mix.start), MsToFrames(clip.start),
                          MsToFrames(clip.partner->start), MsToFrames(after.start)};
    };

    // The pointer goes 100 frames left, but from 79 the clip could go back no more than 79. As the
    // first item already lies at 0, nothing moves left, and the last one goes right by those 79,
    // from 130 to 209.
    Hold(clip, At(clip, 110, 2), At(clip, 10, 2));
    EXPECT_EQ(starts(), (std::array{0, 79, 79, 79, 209}));
    Mouse(clip.window, WM_MOUSEMOVE, At(clip, 10, 1));
    EXPECT_EQ(starts(), (std::array{0, 79, 79, 79, 209}));
    Mouse(clip.window, WM_MOUSEMOVE, At(clip, 60, 2));
    Mouse(clip.window, WM_LBUTTONUP, At(clip, 60, 2));
    EXPECT_EQ(starts(), (std::array{0, 79, 79, 79, 180}));
    EXPECT_EQ((std::array{before.row, mix.row, clip.row}), (std::array{0, 1, 2}));

    Undo();
    EXPECT_EQ(starts(), (std::array{0, 79, 79, 79, 130}));
    Drag(clip, At(clip, 110, 2), At(clip, 140, 2));
    EXPECT_EQ(starts(), (std::array{30, 109, 109, 109, 130}));
}

// The pointer's way counts, not the clip's, which stays where it is.
TEST_F(Editing, WhileTheOthersMakeWayASlowDragIsNotCaughtByEdges) {
    prefs.relativeMode = true;
    prefs.snapToOn = true;
    Add(silent, 0, 97, 0);
    Add(silent, 42, 18, 1);
    Item& clip = Add(film, 79, 40, 2);
    Item& after = Add(silent, 130, 10, 0);
    Hold(clip, At(clip, 110, 2), At(clip, 41, 2));
    // With the pointer at 33 the clip's end would be at 119 - 77 = 42, the edge of the item in row
    // 1. Caught there, the last item would stop at 207 instead of reaching 130 + 79 = 209.
    for (int frame = 40; frame >= 31; --frame)
        Mouse(clip.window, WM_MOUSEMOVE, At(clip, frame, 2));
    Mouse(clip.window, WM_LBUTTONUP, At(clip, 31, 2));
    EXPECT_EQ(std::pair(MsToFrames(clip.start), MsToFrames(after.start)), std::pair(79, 209));
}

TEST_F(Editing, TheSecondPartOfASplitGoesOnWhereTheFirstEnds) {
    Item& clip = Add(film, 10, 40, 0, 5);
    Item& transition = Add(wipe, 20, 25, 1);
    LinkSource(transition, Input::B, clip);
    clip.useAlpha = true;
    clip.rate = 50;
    SetGraphPoint(clip.partner->levelGraph, 1200, 80);
    prefs.splitTool = true;

    // Neither gesture splits: a cut at the first frame would leave an empty part, and a release in
    // another row is no click. The two items counted are the clip and the transition.
    Click(clip, 10);
    Drag(clip, At(clip, 30, 0), At(clip, 30, 2));
    EXPECT_EQ(VideoItems.size(), 2u);
    EXPECT_TRUE(commands.empty());

    // Clicking the partner splits the pair. The second part goes on at in point 5 + 20 = 25 and
    // joins the first as a source of the transition.
    Click(*clip.partner, 30);
    Item& second = *VideoItems.back();
    EXPECT_PLACED(clip, 10, 20, 0, 5);
    EXPECT_PLACED(second, 30, 20, 0, 25);
    ASSERT_TRUE(second.partner && second.window);
    EXPECT_PLACED(*second.partner, 30, 20, 0, 25);
    EXPECT_TRUE(second.useAlpha && second.rate == 50);
    EXPECT_EQ(second.partner->levelGraph, clip.partner->levelGraph);
    EXPECT_EQ(transition.sourcesB, (ItemList{&clip, &second}));
    EXPECT_EQ(commands, std::vector{IDM_SPLIT_TOOL_OFF});

    UndoToEntry(2);
    EXPECT_PLACED(clip, 10, 40, 0, 5);
    EXPECT_EQ(transition.sourcesB, ItemList{&clip});
    UndoToEntry(2);
    EXPECT_PLACED(clip, 10, 20, 0, 5);
    EXPECT_EQ(transition.sourcesB, (ItemList{&clip, &second}));
}

TEST_F(Editing, TheFloaterShowsTheTimesThatAnEditLeaves) {
    Item& clip = Add(film, 10, 40, 0);
    view.videoInSmpte = false;
    app.floaterRect = {0, 0, 300, 300};
    OpenItemFloater(app.mainWindow);
    const auto shows = [](const char* line) {
        return WindowText(GetWindow(app.floaterWindow, GW_CHILD)).find(line) != std::string::npos;
    };
    Drag(clip, At(clip, 30, 0), At(clip, 40, 0));
    EXPECT_TRUE(shows("Position 20 Frames\r\n"));
    Drag(clip, At(clip, 20, 0, 1), At(clip, 25, 0));
    EXPECT_TRUE(shows("Length 35 Frames\r\n"));
    prefs.splitTool = true;
    Click(clip, 45);
    EXPECT_TRUE(shows("Length 20 Frames\r\n"));
    CloseItemFloater();
}

TEST_F(Editing, ASplitStillKeepsItsFade) {
    silent.still = true;
    Item& still = Add(silent, 0, 40, 0);
    SetGraphPoint(still.levelGraph, 1600, 100);
    prefs.splitTool = true;
    Click(still, 10);
    const Item& second = *VideoItems.back();
    EXPECT_PLACED(second, 10, 30, 0);
    // The second part of a still has in point 0, so its graph has to shift by the 400 ms cut off:
    // 400 of 1600 gives 25, and 400 + 800 gives 75.
    EXPECT_EQ(GetGraphValueAt(second.levelGraph, 0), 25);
    EXPECT_EQ(GetGraphValueAt(second.levelGraph, 800), 75);
}

TEST_F(Editing, ChooseModesLinkMoveAndUnlinkSourcesButNeverInACircle) {
    Item& clip = Add(film, 0, 40, 0);
    Item& inner = Add(wipe, 10, 20, 1);
    Item& outer = Add(wipe, 10, 20, 2);
    const auto choose = [](const Item& user, int command, const Item& source) {
        SendMessageA(user.window, WM_COMMAND, command, 0);
        Click(source, 15);
    };

    choose(inner, IDC_CHOOSE_INPUT, clip);
    EXPECT_EQ(inner.sourcesA, ItemList{&clip});
    // This moves the clip from A to B, which the swap shows by bringing it back to A.
    choose(inner, IDC_CHOOSE_OUTPUT, clip);
    EXPECT_TRUE(inner.sourcesA.empty());
    SendMessageA(inner.window, WM_COMMAND, IDC_SWAP_SOURCES, 0);
    EXPECT_EQ(inner.sourcesA, ItemList{&clip});

    choose(outer, IDC_CHOOSE_INPUT, inner);
    // Since inner already feeds outer, this link would close the circle. It is refused with a
    // message box.
    choose(inner, IDC_CHOOSE_OUTPUT, outer);
    EXPECT_TRUE(inner.sourcesB.empty());
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_TRUE(spy.boxes[0].text.starts_with("Circular"));

    RenderAndSave();
    // Choosing a source that is already linked there unlinks it. Frame 15 lies within the
    // transition and must leave the cache, while 50 is past the end of the items.
    choose(inner, IDC_CHOOSE_INPUT, clip);
    EXPECT_TRUE(inner.sourcesA.empty() && clip.users.empty());
    EXPECT_TRUE(app.projectModified && !IsCached(15) && IsCached(50));
}

TEST_F(Editing, GraphPointsAreAddedDraggedAndDeleted) {
    Item& sound = Add(music, 10, 50, 0);
    const auto at = [&](int32_t frame, int y) { return POINT{At(sound, frame, 0).x, y}; };
    Mouse(sound.window, WM_RBUTTONDOWN, at(20, 6), MK_CONTROL);
    Mouse(sound.window, WM_RBUTTONDOWN, at(40, 24), MK_CONTROL);
    Mouse(sound.window, WM_RBUTTONDOWN, at(20, 6));
    // The point cannot pass its neighbour at 1200 ms, nor go beyond level 0 when the pointer
    // leaves the window at the top.
    Mouse(sound.window, WM_RBUTTONUP, at(55, -20));
    ASSERT_EQ(sound.levelGraph.size(), 4u);
    EXPECT_EQ(sound.levelGraph[1], (GraphPoint{1200, 0}));
    EXPECT_EQ(sound.levelGraph[2], (GraphPoint{1200, 80}));

    Mouse(sound.window, WM_RBUTTONDOWN, at(40, 24), MK_SHIFT);
    Mouse(sound.window, WM_RBUTTONDOWN, at(10, 15), MK_SHIFT);
    EXPECT_EQ(sound.levelGraph.size(), 3u);
}

TEST_F(Editing, EveryEditOfALoneSoundClearsTheCacheAlsoWithoutUndo) {
    SetUndoLevel(0);
    Item& sound = Add(music, 10, 20, 0);
    // Frame 95 lies beyond these edits, so finding it shows that the cache was not simply emptied.
    // Rendering again at the end gives the next edit a full cache to clear.
    const auto expectCleared = [](std::initializer_list<int32_t> frames) {
        EXPECT_TRUE(app.projectModified && IsCached(95));
        for (const int32_t frame : frames)
            EXPECT_FALSE(IsCached(frame)) << frame;
        RenderAndSave();
    };

    RenderAndSave();
    Drag(sound, At(sound, 15, 0), At(sound, 55, 0));
    // Frame 40 lies between the old place and the new one. It is checked first because
    // expectCleared fills the cache again.
    EXPECT_TRUE(IsCached(40));
    expectCleared({10, 29, 50, 69});
    Drag(sound, At(sound, 70, 0, -1), At(sound, 80, 0));
    expectCleared({79});
    Drag(sound, At(sound, 50, 0, 1), At(sound, 60, 0));
    expectCleared({50});
    Mouse(sound.window, WM_RBUTTONDOWN, {At(sound, 70, 0).x, 3}, MK_CONTROL);
    expectCleared({60, 79});
    Mouse(sound.window, WM_RBUTTONDOWN, {At(sound, 70, 0).x, 3}, MK_SHIFT);
    expectCleared({60, 79});
}

TEST_F(Editing, AnInterruptedDragLosesNoItemAndTouchesNoFreedOne) {
    SetUndoLevel(0);
    const struct {
        std::function<void(Item&)> interrupt;
        size_t itemsLeft;
    } cases[] = {
        {[](Item&) { ReleaseCapture(); }, 1},
        {[](Item&) { EndTimelineGestures(); }, 1},
        {[](Item&) { DestroyItemWindows(); }, 1},
        {[](Item& item) { RecordDeleteUndo(*item.partner); }, 1},
        {[](Item& item) { RecordDeleteUndo(item); }, 0},
    };
    for (const auto& [interrupt, itemsLeft] : cases) {
        // One pixel in grabs the left edge for a trim; 30 pixels, or 5 frames, grab the clip for a
        // move.
        for (const int grab : {1, 30}) {
            Item& clip = Add(film, 10, 20, 0);
            Hold(clip, At(clip, 10, 0, grab), At(clip, 20, 0));
            interrupt(clip);
            // The clip may be deleted by now, so the rest of the gesture goes to the area's window
            // and does not read the item.
            Mouse(app.videoArea, WM_MOUSEMOVE, {200, 60});
            Mouse(app.videoArea, WM_LBUTTONUP, {200, 60});
            UpdateItemWindows();
            EXPECT_FALSE(GetCapture());
            EXPECT_EQ(VideoItems.size(), itemsLeft);
            for (const ItemList& list : {VideoItems, SoundItems})
                for (const Item* item : list)
                    EXPECT_TRUE(!item->lifted && ClientRect(item->window).right > 0);
            ClearComposition();
        }
    }
}

TEST_F(Editing, PasteMarkersChooseTimeAndRows) {
    prefs.snapToOn = true;
    Item& clip = Add(film, 10, 20, 0);
    MakeItemCurrent(clip);
    CopySelection();
    BeginPasteInsert(0, 0, 0, false);
    EXPECT_TRUE(TakePasteKey({.message = WM_KEYDOWN, .wParam = VK_ESCAPE}));
    EXPECT_FALSE(GetCapture());
    EXPECT_EQ(VideoItems.size(), 1u);

    BeginPasteInsert(0, 0, 0, false);
    const Item& sound = *clip.partner;
    // The paste holds the mouse, so the sound item merely says which area the points are meant in.
    // The start is caught by the clip's end at 30 and holds for both markers, while the row
    // changes for the dragged one alone.
    Drag(sound, At(sound, 0, 0, 3), At(sound, 32, 2));
    Mouse(sound.window, WM_LBUTTONDOWN, At(sound, 80, 0));
    ASSERT_EQ(VideoItems.size(), 2u);
    EXPECT_PLACED(*VideoItems[1], 30, 20, 0);
    EXPECT_PLACED(*SoundItems[1], 30, 20, 2);
    EXPECT_FALSE(GetCapture());
}

} // namespace
