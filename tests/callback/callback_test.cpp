/*
 * Checks that the callback library passes calls on to functions the editor supplies, and offers
 * them by name only between FillPointers and EmptyPointers. Before that, TestAbort answers 0.
 */
#include "mavek/callback.h"

#include <gtest/gtest.h>

TEST(CallbackBridge, OffersTheEditorsServicesWhileTheyAreFilledIn) {
    const HMODULE bridge = GetModuleHandleA("callback.dll");
    EXPECT_EQ(TestAbort(), 0);
    EXPECT_FALSE(GetCallBackProcAddress("TestAbort"));

    CallbackTable table{
        .getFrame = [](int32_t frame, int32_t which, uint32_t*, int32_t width, int32_t height,
                       int32_t) { return frame * 1000 + which * 100 + width * 10 + height; },
        .progress = [](int32_t done, int32_t total) { return total - done; },
        .testAbort = [] { return 5; }};
    FillPointers(&table);
    // Clearing the table shows that the library copied the pointers and does not read it later.
    table = {};
    EXPECT_EQ(VEffGetFrameProc(2, 1, nullptr, 3, 4, 0), 2134);
    EXPECT_EQ(ProgressIndicate(1, 10), 9);
    EXPECT_EQ(GetCallBackProcAddress("TestAbort"), GetProcAddress(bridge, MAKEINTRESOURCEA(6)));
    EXPECT_FALSE(GetCallBackProcAddress("testabort"));
    EXPECT_FALSE(GetCallBackProcAddress("FillPointers"));

    EmptyPointers();
    EXPECT_FALSE(GetCallBackProcAddress("TestAbort"));
    // Direct calls still reach the old function, although the lookup by name now finds nothing.
    EXPECT_EQ(TestAbort(), 5);
}
