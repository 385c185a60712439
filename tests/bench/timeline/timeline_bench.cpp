// How quickly the whole editor answers the mouse on the ruler and the time scroll bar.

#include "common/geometry.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "model/item.h"
#include "model/source.h"
#include "model/undo.h"
#include "shell/life_cycle.h"
#include "shell/output_dialog/output_settings.h"
#include "tests/bench/bench.h"
#include "tests/support/clips.h"
#include "windows/library/entries.h"
#include "windows/preview.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"

#include <gtest/gtest.h>

namespace {

constexpr int fps = 30;
constexpr int clipFrames = 60;
constexpr SIZE frameSize{640, 480};
constexpr double msPerSecond = 1000;

// Empties the queue of this thread for all its windows. The editor runs inside the test process
// with no message loop of its own going, so painting and posted work wait until this is called.
void TakeMessages() {
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}

// Brings the editor up once with a known film format and window layout. The ASSERT needs a void
// function and leaves this one alone, not the test that called it.
void StartEditor() {
    ASSERT_EQ(StartUp(GetModuleHandleA(nullptr), SW_SHOW), std::nullopt);
    DestroyWindow(app.aboutWindow);
    TakeMessages();
    SetUndoLevel(0);
    ActiveSet() = {.fps = fps, .width = frameSize.cx, .height = frameSize.cy, .bitDepth = 24};
    ActiveSet().compressor.fccHandler = FourCC("DIB ");
    ApplyOutputSettings(frameSize.cx, frameSize.cy);
    TakeMessages();
    MoveWindow(app.mainWindow, 0, 0, 620, 500, true);
    // The rectangle is first the wanted client area, 640 x 480 at (630, 40), and then grows by the
    // window's borders. That puts the preview to the right of the main window, which ends at x =
    // 620.
    RECT frame = RectAt(630, 40, frameSize.cx, frameSize.cy);
    AdjustWindowRect(&frame, GetWindowLongA(app.previewWindow, GWL_STYLE), false);
    SetWindowPos(app.previewWindow, HWND_TOP, frame.left, frame.top, Width(frame), Height(frame),
                 0);
    TakeMessages();
}

struct Timeline : MediaTest {
    Timeline() {
        // The editor stays up between tests of the same process; the destructor closes just the
        // project, so the next test starts with the window but without these items.
        if (!app.mainWindow)
            StartEditor();
    }
    ~Timeline() { CloseProject(); }

    // The mark names the file as well as colouring the clip, so clips with different marks do not
    // overwrite each other.
    Source& AddClip(int mark) {
        const ClipRecipe recipe{.frames = clipFrames, .size = frameSize, .mark = mark, .rate = fps};
        AddFileToLibrary("avi", MakeClip(folder / std::to_string(mark), recipe), "");
        return *LibrarySources.back();
    }

    // Takes positions in frames and stores them in milliseconds. The source must already have an
    // item, as the effect number is taken from its first one.
    static Item& Place(Source& source, int32_t frame, int32_t row, bool link = false) {
        return *CreateItem(source, {.place = link,
                                    .videoRow = row,
                                    .start = FramesToMs(frame),
                                    .outPoint = FramesToMs(clipFrames),
                                    .effectNumber = source.items.front()->effectNumber});
    }

    // Each step also reads a pixel back, so that it counts until the frame is on the screen.
    static double ScrubMs() {
        UpdateItemWindows();
        TakeMessages();
        // SendMessage returns once the ruler has handled the mouse, so the work done in the
        // handler falls inside the measured time.
        const auto mouse = [](UINT message, int32_t frame) {
            SendMessageA(app.rulerWindow, message, 0, MAKELPARAM(MsToX(FramesToMs(frame)), 2));
        };
        int32_t frame = 0;
        COLORREF shown = 0;
        mouse(WM_LBUTTONDOWN, frame);
        // Takes 30 steps, each to a new frame, and so ends on frame 30, half way through the 60.
        const double seconds = Median(clipFrames / 2, [&] {
            return SecondsFor([&] {
                mouse(WM_MOUSEMOVE, ++frame);
                shown = GetPixel(WindowDC(app.previewWindow), 100, 100);
            });
        });
        mouse(WM_LBUTTONUP, frame);
        // Checks that the last picture is the right one, not a stale one. Blue is compared with
        // mark 10, midway between the marks 0 and 20 of the two clips, which holds for the half
        // level and for the middle of the dissolve.
        EXPECT_NEAR(GetRValue(shown), GetRValue(ClipColor(frame)), 4);
        EXPECT_NEAR(GetBValue(shown), GetBValue(ClipColor(frame, 10)), 8) << "half of each clip";
        return seconds * msPerSecond;
    }

    // Tops the timeline up to itemCount and times scrolling over it. Items already there are kept,
    // so a test has to ask for the smaller count first.
    static double ScrollStepMs(Source& source, size_t itemCount) {
        constexpr int rows = 2, steps = 20;
        // Fills two rows without gaps: items 0 and 1 start at frame 0, items 2 and 3 at frame 60.
        // The loop ends because Place adds to VideoItems.
        for (auto index = int32_t(VideoItems.size()); VideoItems.size() < itemCount; ++index)
            Place(source, index / rows * clipFrames, index % rows);
        const double seconds = Median(5, [] {
            // Every run starts from the left edge again, and this rewinding is not timed.
            view.firstVisibleFrame = 0;
            RefreshTimeline();
            TakeMessages();
            return SecondsFor([] {
                for (int step = 0; step < steps; ++step) {
                    SendMessageA(app.mainWindow, WM_HSCROLL, SB_LINERIGHT,
                                 LPARAM(app.timeScrollBar));
                    TakeMessages();
                }
            });
        });
        // One step moves the view by a second, so 20 steps must end at frame 600; a scroll that
        // did nothing would otherwise look fast.
        EXPECT_EQ(view.firstVisibleFrame, steps * fps);
        return seconds / steps * msPerSecond;
    }
};

TEST_F(Timeline, Scrubbing) {
    Place(AddClip(0), 0, 0);
    // Row 1 stays free for the dissolve that is placed between the two clips later.
    Item& upper = Place(AddClip(20), 0, 2);
    upper.levelGraph = CreateGraph(upper.sourceLength, maxLevel / 2);
    Report("scrub, one 640 x 480 clip at half level over another", ScrubMs(), "ms", AtMost(16));

    // Back to full level, so that the mixing in the second measurement comes from the dissolve
    // alone.
    upper.levelGraph = CreateGraph(upper.sourceLength, opaqueLevel);
    ASSERT_TRUE(AddFileToLibrary("tra", ModuleFolder(nullptr) + "dissolve.tra", ""));
    Place(*LibrarySources.back(), 0, 1, true);
    Report("scrub, a dissolve between two 640 x 480 clips", ScrubMs(), "ms", AtMost(16));
}

TEST_F(Timeline, Scrolling) {
    // Without pictures to read, the cost of the items out of view shows most.
    prefs.showByTitle = true;
    Source& source = AddClip(0);
    const double few = ScrollStepMs(source, 50);
    // The 50 items are still there, so this call adds 4,950.
    const double many = ScrollStepMs(source, 5000);
    Report("scroll step with 50 items", few, "ms");
    Report("scroll step with 5,000 items, over that with 50", many / few, "x", AtMost(2));

    prefs.showByTitle = prefs.showByEndPictures = false;
    Report("scroll step with 5,000 items as filmstrips", ScrollStepMs(source, 5000), "ms");
}

} // namespace
