/*
 * Tests the shared core: time conversion, the output folder, message texts, the check for a user's
 * abort and the progress bar. The tests of long jobs put a clock of their own in place of
 * GetTickCount and post real messages to a small window, so that time passes only when a test says
 * so. They share global state, namely the view, the preferences and the abort flag, which the
 * fixture sets anew for each test.
 */
#include "common/geometry.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "core/status_bar.h"
#include "core/time.h"
#include "core/ui.h"
#include "core/upcalls.h"
#include "core/user_abort.h"
#include "core/view.h"
#include "tests/support/dialogs.h"
#include "tests/support/faults.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

namespace {

// Grows through all the tests and is not set back, so the clock never runs backwards for code that
// remembers an earlier time.
DWORD tickCount = 0;
int looksAtTheQueue = 0;

DWORD WINAPI StoppedClock() {
    return tickCount;
}

// Stands in for PeekMessageA but calls PeekMessageW: the import of PeekMessageA in this module is
// the one replaced, so calling that here would come straight back to this function.
BOOL WINAPI CountedPeek(MSG* message, HWND window, UINT first, UINT last, UINT flags) {
    ++looksAtTheQueue;
    return PeekMessageW(message, window, first, last, flags);
}

// A window to draw in and post to, and a clock that the test moves.
struct LongJob : testing::Test {
    LongJob() {
        CreateUiResources();
        prefs = {};
        view = {.pixelsPerTick = 10};
        // The flag stays set once an abort is seen, so without this a test would inherit the abort
        // of the one before.
        userAbort = false;
        app.mainWindow = window.get();
        app.progressBox = {100, 0, 200, 20};
    }

    // Posts the messages, asks once whether the job should stop, and empties the queue so that
    // nothing is left for the next call. Messages are judged in the order given.
    static bool AbortsAfter(std::initializer_list<MSG> messages) {
        for (const MSG& message : messages)
            PostMessageA(app.mainWindow, message.message, message.wParam, message.lParam);
        // CheckUserAbort does not look at the queue again while the clock stands still, so time
        // has to pass before each question.
        tickCount += 10;
        const bool aborted = CheckUserAbort();
        for (MSG left; PeekMessageW(&left, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&left);
        return aborted;
    }

    Owned<HWND, DestroyWindow> window{CreateWindowExA(WS_EX_TOPMOST | WS_EX_NOACTIVATE, "Static",
                                                      "", WS_POPUP | WS_VISIBLE, 900, 700, 300, 20,
                                                      nullptr, nullptr, nullptr, nullptr)};
    ImportPatch clock{ThisModule(), "GetTickCount", reinterpret_cast<void*>(StoppedClock)};
};

} // namespace

// Has external linkage, so code outside this file can be linked to it. No item is dragged in these
// tests.
bool IsItemDragUnderWay() {
    return false;
}

TEST(Time, HalvesRoundDownAndFramesSurviveTheTripThroughMilliseconds) {
    ActiveSet().fps = 25;
    // A frame lasts 40 ms at 25 a second, so 20 ms is exactly half and goes down, while 21 goes
    // up.
    EXPECT_EQ(MsToFrames(20), 0);
    EXPECT_EQ(MsToFrames(21), 1);
    // The result is -1 and not the nearer -2, so negative values do not mirror positive ones.
    EXPECT_EQ(RoundHalfDown(-1.7), -1);
    // The product would not fit in 32 bits; the result stays at the largest value.
    EXPECT_EQ(FramesToMs(INT32_MAX), INT32_MAX);
    for (const float fps : {1.0f, 15.0f, 23.976f, 29.97f, 30.0f}) {
        ActiveSet().fps = fps;
        // At 1 frame a second the last frames lie just under 2,000,000,000 ms, which still fits in
        // 32 bits.
        for (int32_t frame = 0; frame < 2'000'000; frame += 997)
            ASSERT_EQ(MsToFrames(FramesToMs(frame)), frame) << fps;
    }
}

TEST(Time, AFrameRateSurvivesBeingStoredAsMicroseconds) {
    // The stored number is whole, so dividing is not enough to get the rate back: 29.97 is kept as
    // 33367 microseconds, which divides out to about 29.9697.
    for (const float fps : {1.0f, 12.5f, 15.0f, 23.976f, 24.0f, 25.0f, 29.97f, 30.0f})
        EXPECT_EQ(RateFromMicroseconds(MicrosecondsPerFrame(fps)), fps);
    // Zero must not be divided by, and half a frame a second is below the lowest rate; both give
    // 1.
    EXPECT_EQ(RateFromMicroseconds(0), 1);
    EXPECT_EQ(RateFromMicroseconds(2'000'000), 1);
}

TEST(OutputFolder, AValueThatNamesNoFolderStandsForTheOneItLiesIn) {
    const ScratchFolder folder;
    const std::string& path = folder.Path();
    for (const std::string& value : {path, path.substr(0, path.size() - 1), path + "untitled.avi"})
        EXPECT_EQ(DiskFolder(value), path);
    EXPECT_EQ(DiskFolder(""), ModuleFolder(nullptr));
}

TEST(Messages, NamesAreFilledInAsPlainText) {
    const DialogSpy spy(IDNO);
    // The names hold format marks on purpose, which must come out as they are. The text names the
    // second argument first.
    EXPECT_EQ(ShowMessage(nullptr, MessageCode::CircularReference, "100%s", "%n%s"), IDNO);
    ShowMessage(nullptr, MessageCode(23));
    const std::vector<SeenBox> expected = {
        {"MAVEK Composition",
         "Circular references are not allowed.\n\"%n%s\" is already a\nsource to \"100%s\"."},
        {"MAVEK Composition", "An error occured in MAVEK.\nRecommend restarting Windows."}};
    EXPECT_EQ(spy.boxes, expected);
}

TEST_F(LongJob, EscapeStopsItEvenBehindOtherKeysAndTheFlagStays) {
    EXPECT_FALSE(AbortsAfter(
        {{.message = WM_KEYDOWN, .wParam = 'A'}, {.message = WM_KEYUP, .wParam = VK_ESCAPE}}));
    // Escape is found although another key lies before it in the queue; letting go of Escape, as
    // above, does not count.
    EXPECT_TRUE(AbortsAfter(
        {{.message = WM_KEYDOWN, .wParam = 'A'}, {.message = WM_KEYDOWN, .wParam = VK_ESCAPE}}));
    EXPECT_TRUE(AbortsAfter({}));
}

TEST_F(LongJob, ScrubbingOnToAnotherFrameStopsItUnlessTheButtonIsUp) {
    const MSG toFrame5{.message = WM_MOUSEMOVE, .lParam = 50};
    EXPECT_FALSE(AbortsAfter({toFrame5}));
    view.rulerScrubbing = true;
    // With 10 pixels to a tick, x = 2 still belongs to the frame already shown, whereas x = 50 is
    // another one.
    EXPECT_FALSE(AbortsAfter({{.message = WM_MOUSEMOVE, .lParam = 2}}));
    EXPECT_FALSE(AbortsAfter({toFrame5, {.message = WM_LBUTTONUP}}));
    EXPECT_TRUE(AbortsAfter({toFrame5}));
}

TEST_F(LongJob, AskingForEveryRowLooksAtTheQueueOnce) {
    const ImportPatch peek(ThisModule(), "PeekMessageA", reinterpret_cast<void*>(CountedPeek));
    // Allows one look; the clock then stands still for all 480 rows.
    tickCount += 10;
    for (int row = 0; row < 480; ++row)
        CheckUserAbort();
    EXPECT_EQ(looksAtTheQueue, 1);
}

TEST_F(LongJob, ProgressShowsOnlyWhenItWillTakeASecond) {
    const auto colorAt = [](int x) { return GetPixel(WindowDC(app.mainWindow), x, 18); };
    FillRect(WindowDC(app.mainWindow), &app.progressBox, ui.midGreyBrush);
    BeginStatusProgress("Job");
    tickCount += 300;
    // Half the work in 300 ms promises 600 ms in all, so nothing is drawn. At 6 of 10 after 600 ms
    // the whole comes to 1000 ms and the bar appears.
    UpdateStatusProgress(5, 10);
    EXPECT_EQ(colorAt(110), midGrey);
    tickCount += 300;
    UpdateStatusProgress(6, 10);
    UpdateStatusProgress(7, 10);
    // The bar inverts what it covers, so a pixel painted by both updates would be grey again. 7 of
    // 10 on a box 100 wide fills x from 100 to 169.
    EXPECT_EQ(colorAt(110), white ^ midGrey);
    EXPECT_EQ(colorAt(169), white ^ midGrey);
    EXPECT_EQ(colorAt(170), midGrey);
    EndStatusProgress();
    EXPECT_EQ(colorAt(110), midGrey);
}
