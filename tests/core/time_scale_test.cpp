/*
 * Tests how the ruler divides time into ticks and labels, how positions snap to ticks, and how
 * times are written. Everything follows from the frame rate, the ruler width and the zoom level,
 * which Zoom sets in that order. The fixture replaces the global view and output settings for each
 * test and puts the old ones back afterwards.
 */
#include "core/time_scale.h"

#include "common/guards.h"
#include "core/output_settings.h"
#include "core/time.h"
#include "core/view.h"

#include <gtest/gtest.h>

namespace {

constexpr float ntsc = 29.97002617f;

struct TimeScale : testing::Test {
    // The rate and width come first, because SetZoomScale works out the ticks from them.
    void Zoom(float fps, int level, int rulerWidth = 560) {
        ActiveSet().fps = fps;
        view.rulerWidth = rulerWidth;
        SetZoomScale(level);
    }

    // Walks tick by tick from the first frame, so that frame has to lie on a tick itself or labels
    // will be passed over.
    std::vector<int32_t> LabelsBetween(int32_t from, int32_t to) {
        std::vector<int32_t> frames;
        for (int32_t frame = from; frame <= to; frame += view.framesPerTick)
            if (IsLabelTick(frame))
                frames.push_back(frame);
        return frames;
    }

    const Override<CompositionView> freshView{view, {}};
    const Override<OutputSettings> freshOutput{output, {}};
};

TEST_F(TimeScale, FitsTicksAndLabelsToTheRuler) {
    Zoom(25, 3);
    // 560 pixels hold 186.7 ticks of 3 pixels; the count is rounded up to 187 so that the ruler is
    // covered to its end.
    EXPECT_EQ(std::tuple(view.framesPerTick, view.pixelsPerTick, view.tickCount, view.framesAcross),
              std::tuple(1, 3, 187, 187));
    EXPECT_EQ(LabelsBetween(0, 60), (std::vector{0, 25, 50}));

    // Ticks of 2 frames would be narrower than 2 pixels, and those of 3 would miss the labels.
    Zoom(25, 7);
    EXPECT_EQ(std::tuple(view.framesPerTick, view.pixelsPerTick), std::tuple(5, 2));
}

TEST_F(TimeScale, FitEndsAtEveryRateLevelAndWidth) {
    for (const float fps : {1.f, 1.5f, 7.f, 12.5f, 23.976f, 29.f, 29.97f, ntsc, 30.f})
        for (int level = 0; level < zoomLevelCount; ++level)
            for (const int width : {0, 80, 160, 560, 4000}) {
                SCOPED_TRACE(testing::Message() << fps << " fps, " << level << ", " << width);
                Zoom(fps, level, width);
                // These hold even for a ruler of width 0, so code that divides by the tick width
                // or count does not meet a zero.
                ASSERT_GE(view.pixelsPerTick, 2);
                ASSERT_GE(view.tickCount, 1);
                ASSERT_EQ(SnapXToTick(view.pixelsPerTick).frame, view.framesPerTick);
                // A position far beyond the ruler must not overflow into a negative one.
                ASSERT_GT(MsToX(INT32_MAX), 0);
            }
}

TEST_F(TimeScale, SnapsToTicksThatCountFromTheFirstVisibleFrame) {
    Zoom(25, 7); // 5 frames in 2 pixels
    view.firstVisibleFrame = 12;
    // x = 4 is two ticks, so 12 + 10 = 22. Going left, two ticks lead to frame 2; anything further
    // is held at frame 0, which lies 4.8 pixels away and is given as -4.
    for (const auto [x, snapped, frame] :
         {std::array{0, 0, 12}, {1, 0, 12}, {4, 4, 22}, {-4, -4, 2}, {-50, -4, 0}}) {
        const TickSnap tick = SnapXToTick(x);
        EXPECT_EQ(std::pair(tick.x, tick.frame), std::pair(snapped, frame)) << x;
    }
    EXPECT_EQ(MsToX(FramesToMs(22)), 4);
    // 1000 ms are 25 frames, or 10 pixels, and the width comes out one larger.
    EXPECT_EQ(MsToWidth(1000), 11);
}

TEST_F(TimeScale, WritesTimeCodes) {
    const float reloadedNtsc = RateFromMicroseconds(MicrosecondsPerFrame(ntsc));
    const std::tuple<float, int32_t, const char*> cases[] = {
        {25, 26, "0:00:01:01 "},       {25, 25 * 3661, "1:01:01:00 "},
        {ntsc, 1799, "0:00:59:29 "},   {ntsc, 1800, "0:01:00:02 "},
        {ntsc, 8992, "0:05:00:02 "},   {ntsc, 17982, "0:10:00:00 "},
        {ntsc, 107892, "1:00:00:00 "}, {reloadedNtsc, 1800, "0:01:00:02 "},
        {30, 1800, "0:01:00:00 "},
    };
    for (const auto& [fps, frame, text] : cases) {
        ActiveSet().fps = fps;
        EXPECT_EQ(FormatTimeString(FramesToMs(frame)), text) << fps;
    }

    ActiveSet().fps = 25;
    // 990 ms are 24.75 frames, which round to 25, a full second.
    EXPECT_EQ(FormatTimeString(990), "0:00:01:00 "); // an out point
    view.videoInSmpte = false;
    EXPECT_EQ(FormatTimeString(1040), "26");
}

TEST_F(TimeScale, KeepsALabelAtAMinuteWhoseFirstNumbersAreDropped) {
    Zoom(ntsc, 3);
    // Frame 1800 is already number 02, so the label moves to 1799. The next one is at 1828, whose
    // number is 1:01:00.
    EXPECT_EQ(LabelsBetween(1760, 1840), (std::vector{1770, 1799, 1828}));
}

} // namespace
