/*
 * Counts the windows, drawing objects and heap bytes that the running editor holds, and checks
 * that long editing adds none. One test proves that the counts notice a new object; the other
 * compares them before and after 200 rounds.
 */
#include "tests/shell/main_window/running_editor.h"

namespace {

struct Holdings {
    int windows = 0;
    int drawingObjects = 0;
    size_t heapBytes = 0;
};

Holdings CountHoldings() {
    Holdings held;
    EnumChildWindows(
        app.mainWindow,
        [](HWND, LPARAM count) WINAPI -> BOOL { return ++*reinterpret_cast<int*>(count); },
        LPARAM(&held.windows));
    // Wine keeps no count of drawing objects, but takes a handle's index for the handle.
    for (UINT_PTR index = 1; index <= UINT16_MAX; ++index)
        held.drawingObjects += GetObjectType(HGDIOBJ(index)) != 0;
    // The first call just tells how many heaps there are; the second fills in their handles.
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    GetProcessHeaps(DWORD(heaps.size()), heaps.data());
    // A zeroed entry starts the walk and HeapWalk moves it on. Blocks not in use count as 0.
    for (const HANDLE heap : heaps)
        for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);)
            held.heapBytes += entry.wFlags & PROCESS_HEAP_ENTRY_BUSY ? entry.cbData : 0;
    return held;
}

using Leaks = RunningEditor;

TEST_F(Leaks, TheCountsSeeAPenAndABlock) {
    const Holdings before = CountHoldings();
    const GdiObject<HPEN> pen(CreatePen(PS_SOLID, 1, 0));
    const GlobalBlock block(GlobalAlloc(GMEM_FIXED, 5000));
    const Holdings after = CountHoldings();
    EXPECT_EQ(after.drawingObjects, before.drawingObjects + 1);
    EXPECT_GE(after.heapBytes, before.heapBytes + 5000);
}

TEST_F(Leaks, NothingGrowsOverRoundsOfZoomScrollAndUndo) {
    const Override waveforms(prefs.showWaveforms, true), ends(prefs.showByEndPictures, false);
    Place(0, 0, 30);
    Place(100, 0, 30).markerTimes[0] = 200;
    const auto run = [&](int rounds) {
        for (int round = 0; round < rounds; ++round) {
            Do(IDM_DUPLICATE);
            Do(IDM_ZOOM_QUARTER_SECOND);
            SendMessageA(app.mainWindow, WM_HSCROLL, SB_PAGERIGHT, LPARAM(app.timeScrollBar));
            TakeMessages();
            // Makes sure that the page right really scrolled; otherwise the round would test less
            // than it seems to.
            ASSERT_GT(view.firstVisibleFrame, 0);
            Do(IDM_GOTO_BEGINNING);
            Do(IDM_ZOOM_1_SECOND);
            ASSERT_EQ(VideoItems.size(), 3u);
            // Takes the duplicate away again, so a round begins with two video items.
            Do(IDM_UNDO);
        }
    };

    run(2 * maxUndoLevel); // fills the undo list and the system's caches
    const Holdings before = CountHoldings();
    constexpr int rounds = 200;
    run(rounds);
    const Holdings after = CountHoldings();
    EXPECT_EQ(after.windows, before.windows);
    EXPECT_EQ(after.drawingObjects, before.drawingObjects);
    // A leak of a single pointer in each round would already reach this limit.
    EXPECT_LT(after.heapBytes, before.heapBytes + rounds * sizeof(void*));
}

} // namespace
