/*
 * Drives the running editor through commands and simulated drops, then checks item times, rows,
 * the render cache and the view. Place puts clips on the timeline directly, while the Dropping
 * fixtures send the drag messages that the library would send. Expected values are given in frames
 * and converted to milliseconds, so they hold to the grid of the active rate.
 */
#include "running_editor.h"

#include "common/modules.h"
#include "core/playback.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "model/undo.h"
#include "render/render_cache.h"
#include "tests/support/clips.h"
#include "windows/dialog_ids.h"
#include "windows/library/drag.h"
#include "windows/library/entries.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/selection.h"

#include <cmath>
#include <numeric>

namespace {

using Editing = RunningEditor;
using Times = std::array<int32_t, 3>;

Times TimesOf(const Item& item) {
    return {item.start, item.inPoint, item.outPoint};
}

// The out frame is exclusive, and the stored out point lies outPointMargin before its start.
Times OnGrid(int start, int in, int out) {
    return {FramesToMs(start), FramesToMs(in), FramesToMs(out) - outPointMargin};
}

TEST_F(Editing, TheUndoKeyNeverRedoesNorTheRedoKeyUndoes) {
    Place(0, 0, 10);
    // Forgets the placing, so the duplicate is the one step that can be undone.
    ClearUndo();
    Do(IDM_DUPLICATE);
    // The first redo has nothing to do, and the second undo and the last redo must change nothing
    // either.
    for (const int command : {IDM_REDO, IDM_UNDO, IDM_UNDO, IDM_REDO, IDM_REDO}) {
        Do(command);
        EXPECT_EQ(VideoItems.size(), command == IDM_UNDO ? 1u : 2u);
    }
}

TEST_F(Editing, KeyboardTrimsStayOnTheFrameGridAndWithinTheirLimits) {
    // All cases start from an item at frame 3 that shows frames 5 to 19 of its clip, and a
    // follower at 60. In the normal mode an in point trim moves the start along: 7 presses give 10
    // and 12. In relative mode the start stays at 3 and the follower moves instead, to 53. However
    // many presses follow, one frame remains between in and out.
    const struct {
        int command, presses;
        bool relative;
        int start, in, out, follower;
    } cases[] = {
        {IDM_IN_POINT_INCREMENT, 7, false, 10, 12, 20, 60},
        {IDM_IN_POINT_INCREMENT, 20, false, 17, 19, 20, 60},
        {IDM_IN_POINT_DECREMENT, 20, false, 0, 2, 20, 60}, // not before time 0
        {IDM_OUT_POINT_DECREMENT, 20, false, 3, 5, 6, 60},
        {IDM_OUT_POINT_INCREMENT, 20, false, 3, 5, 29, 60},
        {IDM_IN_POINT_INCREMENT, 7, true, 3, 12, 20, 53},
        {IDM_IN_POINT_DECREMENT, 20, true, 3, 0, 20, 65},
        {IDM_OUT_POINT_DECREMENT, 4, true, 3, 5, 16, 56},
        {IDM_OUT_POINT_INCREMENT, 4, true, 3, 5, 24, 64},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(&row - cases);
        ClearComposition();
        const Item& follower = Place(60, 0, 10);
        const Item& item = Place(3, 5, 20);
        prefs.relativeMode = row.relative;
        for (int press = 0; press < row.presses; ++press)
            RunCommand(row.command);
        EXPECT_EQ(TimesOf(item), OnGrid(row.start, row.in, row.out));
        // The linked partner has to follow the trim exactly.
        EXPECT_EQ(TimesOf(*item.partner), TimesOf(item));
        EXPECT_EQ(follower.start, FramesToMs(row.follower));
    }
}

TEST_F(Editing, EveryChangeOfThePictureMarksTheProjectAndClearsItsRendering) {
    spy.onDialog = [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDOK, 0); };
    // The frame is one whose picture the command changes. The item covers frames 5 to 9, so an
    // earlier in point uncovers frame 4 and a later out point frame 10, while the opposite trims
    // give up 5 and 9. The row commands are checked at frame 7, where both items lie, and the
    // background at 0, where none does.
    const std::pair<int, int> commandAndFrame[] = {{IDM_IN_POINT_DECREMENT, 4},
                                                   {IDM_IN_POINT_INCREMENT, 5},
                                                   {IDM_OUT_POINT_INCREMENT, 10},
                                                   {IDM_OUT_POINT_DECREMENT, 9},
                                                   {IDM_ADD_ROW, 7},
                                                   {IDM_COMPACT_ROW, 7},
                                                   {IDM_ENABLE_ALPHA, 7},
                                                   {IDM_BACKGROUND_COLOR, 0},
                                                   {IDM_NO_BACKGROUND_COLOR, 0},
                                                   {IDM_OUTPUT_SETTINGS, 0}};
    for (const auto& [command, frame] : commandAndFrame) {
        SCOPED_TRACE(command);
        ClearComposition();
        Place(7, 0, 1, 2);
        Place(5, 5, 10);
        ASSERT_TRUE(RenderCacheSegment(0, 500));
        // Placing the items may have set the flag, so it is cleared just before the command.
        app.projectModified = false;
        Do(command);
        EXPECT_TRUE(app.projectModified);
        // One millisecond on, to look inside the frame and not at its border.
        EXPECT_FALSE(FindCachedSegment(FramesToMs(frame) + 1));
    }
}

TEST_F(Editing, ASpeedChangeClearsTheRenderingOfTheOldSpanAndOfTheNew) {
    Place(70, 0, 1);
    Item& item = Place(0, 0, 30);
    UnlinkPartner(item);
    for (const char* speed : {"15", "60"}) {
        spy.onDialog = [&](HWND dialog) {
            SetDlgItemTextA(dialog, IDC_NEW_RATE, speed);
            PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        };
        ClearRenderCache(0, INT32_MAX);
        ASSERT_TRUE(RenderCacheSegment(0, 2400));
        const int32_t oldEnd = ItemEnd(item);
        Do(IDM_CHANGE_SPEED);
        // Looks shortly before the later of the two ends. Going from 15 to 60 cuts the length to a
        // quarter, so there it is the old end, whose rendering shows a picture that is gone.
        EXPECT_FALSE(FindCachedSegment(std::max(oldEnd, ItemEnd(item)) - 30)) << speed;
        // Beyond both ends the rendering is still good and must be kept.
        EXPECT_TRUE(FindCachedSegment(2300)) << speed;
    }
}

TEST_F(Editing, AnEditStopsThePlayingOfItsFilesInRealTime) {
    Place(0, 0, 30);
    Do(IDM_PLAY_PROJECT);
    // Showing markers is no edit, so playing must survive it and end with the cut.
    Do(IDM_SHOW_MARKERS);
    ASSERT_TRUE(playback.playing);
    Do(IDM_CUT);
    EXPECT_FALSE(playback.playing);
}

TEST_F(Editing, GotoStaysWithinTheCompositionAndKeepsThePositionInView) {
    Place(3000, 0, 10);
    // The composition ends at frame 3010. A step beyond the end or before 0 leaves the position
    // where it is.
    const std::pair<int, int> steps[] = {{IDM_GOTO_END, 3010},
                                         {IDM_STEP_FORWARD, 3010},
                                         {IDM_STEP_BACK, 3009},
                                         {IDM_GOTO_BEGINNING, 0},
                                         {IDM_STEP_BACK, 0}};
    for (const auto& [command, position] : steps) {
        Do(command);
        EXPECT_EQ(view.position, position) << command;
        const int x = MsToX(FramesToMs(position));
        EXPECT_TRUE(x >= 0 && x < app.clientWidth) << command;
    }
}

struct Dropping : RunningEditor {
    // Goes through begin, moved and dropped in the order of a real drag. The dragging flag falls
    // before the drop message, while the item stays set until that has been handled. A null item
    // or another tag makes a stray message.
    void DragAndDrop(Item* item, HWND area, POINT at, WPARAM tag = DRAG_MESSAGE_TAG) {
        PointAt(area, at);
        drag.draggedLibraryItem = item;
        drag.libraryDragging = true;
        SendMessageA(app.mainWindow, drag.begin, tag, 0);
        SendMessageA(app.mainWindow, drag.moved, tag, 0);
        drag.libraryDragging = false;
        SendMessageA(app.mainWindow, drag.dropped, tag, 0);
        drag.draggedLibraryItem = nullptr;
    }
};

// The frames of the film that show the item: those whose time it covers, up to the film's end.
std::vector<int32_t> FramesShowing(const Item& item) {
    std::vector<int32_t> frames;
    for (int32_t frame = 0; frame < CompositionEndFrame(); ++frame)
        if (IsItemInList(&item, CollectItemsAtTime(VideoItems, FramesToMs(frame))))
            frames.push_back(frame);
    return frames;
}

std::vector<int32_t> FrameRun(int32_t first, int32_t count) {
    std::vector<int32_t> frames(count);
    std::iota(frames.begin(), frames.end(), first);
    return frames;
}

// Frames of 66.7, 40, 33.4 and 33.3 ms.
constexpr float dropRates[] = {15, 25, 29.97002617f, 30};

struct DroppingAtRate : Dropping {
    // Frames of a second, and of the fixture's clip: it lasts one.
    int32_t SetRate(float fps) {
        ActiveSet().fps = fps;
        RefreshTimeline();
        EXPECT_EQ(view.framesPerTick, 1);
        return int32_t(std::ceil(fps));
    }

    // The pointer is one frame into the cell's picture, which the drop allows for.
    POINT AtFrame(int32_t frame, int row) {
        // A row takes 61 pixels, and the pointer is 10 below its top: 71 for row 1.
        return {MsToX(FramesToMs(frame)) + MsToWidth(FramesToMs(1)), row * 61 + 10};
    }

    Item& DropClip(int32_t frame, int row) {
        DragAndDrop(&LibraryClip(), app.videoArea, AtFrame(frame, row));
        return *VideoItems.back();
    }
};

TEST_F(DroppingAtRate, AClipDroppedAtAnyFrameStartsThereAndTheFilmHoldsAllItsFrames) {
    for (const float fps : dropRates) {
        const int32_t perSecond = SetRate(fps);
        // Goes through a whole second of start frames, since the rounding to milliseconds differs
        // from frame to frame.
        for (int32_t frame = 4 * perSecond; frame < 5 * perSecond; ++frame) {
            for (const bool behindAnother : {false, true}) {
                SCOPED_TRACE(testing::Message() << fps << " fps, frame " << frame
                                                << (behindAnother ? ", snapped" : ""));
                ClearComposition();
                if (behindAnother)
                    Place(frame - 10, 0, 10); // ends at the frame
                const Item& dropped = DropClip(frame, 0);
                EXPECT_EQ(MsToFrames(dropped.start), frame);
                // Neither a missing frame at the start nor an extra one at the end would pass.
                EXPECT_EQ(FramesShowing(dropped), FrameRun(frame, perSecond));
                EXPECT_EQ(CompositionEndFrame(), frame + perSecond);
            }
        }
    }
}

TEST_F(DroppingAtRate, ATransitionDroppedOnAnOverlapFillsIt) {
    // Long enough for every overlap, and what Place places.
    const ClipRecipe recipe{.frames = 80, .rate = 30};
    ASSERT_TRUE(AddFileToLibrary("avi", MakeClip(folder / "long", recipe), ""));
    ASSERT_TRUE(AddFileToLibrary("tra", ModuleFolder(nullptr) + "dissolve.tra", ""));
    Item& longClip = LibraryClip();
    Item& transition = *CollectLibraryItems(LibrarySources).back();
    for (const float fps : dropRates) {
        SetRate(fps);
        ClearComposition();
        Place(50, 0, 10);
        DragAndDrop(&longClip, app.videoArea, AtFrame(60, 0)); // snaps behind that
        Item& first = *VideoItems.back();
        // Depends on the rate: the same clip fills 40 frames at 15 a second.
        const int32_t firstFrames = MsToFrames(ItemLength(first));
        EXPECT_EQ(FramesShowing(first), FrameRun(60, firstFrames)) << fps << " fps";
        for (int32_t overlap = 1; overlap <= 31; ++overlap) {
            SCOPED_TRACE(testing::Message() << fps << " fps, overlap " << overlap);
            // With 40 frames from 60 on, an overlap of 1 puts the second clip at 99, the first
            // clip's last frame.
            const int32_t later = 60 + firstFrames - overlap;
            Item& second = Place(later, 0, 40, 1);
            DragAndDrop(&transition, app.videoArea, AtFrame(later, 1));
            Item& fitted = *VideoItems.back();
            ASSERT_EQ(fitted.source->kind, SourceKind::Transition);
            EXPECT_EQ(FramesShowing(fitted), FrameRun(later, overlap));
            EXPECT_EQ(FramesShowing(second), FrameRun(later, 40));
            EXPECT_EQ(fitted.sourcesA, ItemList{&first});
            // Comes before the deletion, so that the undo list holds no record of the items that
            // are deleted next.
            ClearUndo();
            for (Item* item : {&fitted, &second}) {
                RemoveItem(*item);
                DeleteItem(*item);
            }
            // What is left is the placed clip and the first long one, ready for the next overlap.
            ASSERT_EQ(VideoItems.size(), 2u);
        }
    }
}

TEST_F(Dropping, StrayMessagesAndDropsInTheWrongPlaceMakeNothing) {
    Item& clip = LibraryClip();
    // In turn: no item, a wrong tag, a window that takes no clips, and a silent clip on the sound
    // area.
    DragAndDrop(nullptr, app.videoArea, {50, 10});
    DragAndDrop(&clip, app.videoArea, {50, 10}, 1);
    DragAndDrop(&clip, app.rulerWindow, {50, 10});
    const Override silent(clip.source->hasAudio[FINAL_SETTINGS], false);
    DragAndDrop(&clip, app.soundArea, {50, 10});
    EXPECT_TRUE(VideoItems.empty() && SoundItems.empty());
}

TEST_F(Dropping, ATransitionFitsTheOverlapAndInRelativeModeItsLengthMovesTheLaterClip) {
    Item& first = Place(0, 0, 30, 0);
    Item& second = Place(20, 0, 30, 1);
    ASSERT_TRUE(AddFileToLibrary("tra", ModuleFolder(nullptr) + "dissolve.tra", ""));
    // 800 ms lies within the overlap of frames 20 to 29, and y 70 is in row 1.
    DragAndDrop(CollectLibraryItems(LibrarySources).back(), app.videoArea, {MsToX(800), 70});
    ASSERT_EQ(VideoItems.size(), 3u);
    Item& transition = *VideoItems[2];
    EXPECT_EQ(TimesOf(transition), OnGrid(20, 0, 10));
    EXPECT_EQ(transition.sourcesA, ItemList{&first});
    EXPECT_EQ(transition.sourcesB, ItemList{&second});

    MakeItemCurrent(transition);
    prefs.relativeMode = true;
    Do(IDM_OUT_POINT_INCREMENT);
    // The transition grows at its front: it and the later clip start one frame sooner, at 19,
    // while the first clip stays.
    EXPECT_EQ(TimesOf(transition), OnGrid(19, 0, 11));
    EXPECT_EQ(std::pair(first.start, second.start), std::pair(0, FramesToMs(19)));
}

TEST_F(Dropping, AClipSnapsBehindItsNeighbourAndPushesDownWhatItLandsOn) {
    const Item& neighbour = Place(0, 0, 30);
    const Item& covered = Place(45, 0, 5);
    // Three frames past the neighbour's end, near enough to snap back to 30. The dropped clip then
    // reaches over frame 45, so the clip there has to go down a row.
    DragAndDrop(&LibraryClip(), app.videoArea, {MsToX(FramesToMs(33)), 10});
    ASSERT_EQ(VideoItems.size(), 3u);
    const Item& dropped = *VideoItems[2];
    EXPECT_EQ(MsToFrames(dropped.start), 30);
    EXPECT_EQ(dropped.partner->start, dropped.start);
    EXPECT_EQ(std::tuple(neighbour.row, dropped.row, covered.row), std::tuple(0, 0, 1));
}

} // namespace
