/*
 * Checks the level graph: how its points are edited, how a level becomes gain or opacity, and how
 * points are hit and drawn. The first two tests work on plain graphs. The last needs the fixture,
 * as its pixel scale comes from the view and the project's frame rate.
 */
#include "tests/model/composition.h"

TEST(Graph, KeepsItsEndsWhilePointsComeAndGo) {
    LevelGraph graph = CreateGraph(1000, 50);
    // False means that no point was added: a time at or beyond an end changes that end's level
    // instead, so 2000 sets the point at 1000.
    EXPECT_FALSE(SetGraphPoint(graph, 0, 10));
    EXPECT_FALSE(SetGraphPoint(graph, 2000, 90));
    EXPECT_TRUE(SetGraphPoint(graph, 400, 20));
    // A second point at the same time goes before the first.
    EXPECT_TRUE(SetGraphPoint(graph, 400, 30));
    EXPECT_EQ(graph, (LevelGraph{{0, 10}, {400, 30}, {400, 20}, {1000, 90}}));

    MoveGraphPoint(graph, 2, 100, 25); // not past its neighbour
    MoveGraphPoint(graph, 3, 700, 80); // an end keeps its time
    EXPECT_FALSE(DeleteGraphPoint(graph, 0));
    EXPECT_FALSE(DeleteGraphPoint(graph, 3));
    EXPECT_TRUE(DeleteGraphPoint(graph, 1));
    EXPECT_EQ(graph, (LevelGraph{{0, 10}, {400, 25}, {1000, 80}}));

    // The first point at or past the new end is pulled back with its level, so 25 moves from 400
    // to 300 and nothing is interpolated. Even at length 0 two points remain.
    SetGraphLength(graph, 300);
    EXPECT_EQ(graph, (LevelGraph{{0, 10}, {300, 25}}));
    SetGraphLength(graph, 0);
    EXPECT_EQ(graph, (LevelGraph{{0, 10}, {0, 25}}));
}

TEST(Graph, GivesGainAndOpacityBetweenItsPoints) {
    const LevelGraph graph = {{0, 0}, {1000, 100}, {1000, 50}, {2000, 50}};
    const struct {
        int32_t time;
        // Opacity is (100 - level) / 100. Gain is 6 - level / 10 down to 1 at level 50, then (100
        // - level) / 50, so level 75 gives 0.5. At 1000 the first of the two points counts, and
        // past the end the last level holds.
        float gain, opacity;
    } cases[] = {{0, 6, 1},    {250, 3.5, 0.75}, {500, 1, 0.5}, {750, 0.5, 0.25},
                 {1000, 0, 0}, {1001, 1, 0.5},   {9000, 1, 0.5}};
    for (const auto& [time, gain, opacity] : cases) {
        EXPECT_EQ(GetGraphGainAt(graph, time), gain) << time;
        EXPECT_EQ(GetGraphOpacityAt(graph, time), opacity) << time;
    }
}

TEST_F(Composition, GraphPointsAreDrawnAndHitWhereTheyLie) {
    const Override ticks(view, {.pixelsPerTick = 4, .framesPerTick = 1}); // 10 ms a pixel
    const LevelGraph graph = {{0, 50}, {600, 50}, {2000, 50}};
    // The reach is 8 pixels, here 80 ms, and 15 levels, both inclusive.
    EXPECT_EQ(HitGraphPoint(graph, 680, 65), 1u);
    EXPECT_FALSE(HitGraphPoint(graph, 681, 50));
    EXPECT_FALSE(HitGraphPoint(graph, 600, 66));

    const WindowDC screen(nullptr);
    const MemoryDC dc(CreateCompatibleDC(screen));
    const GdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, 100, 60));
    const Selected selected(dc.get(), bitmap.get());
    const RECT all{0, 0, 100, 60};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    // Shows 200 to 1200 ms in 100 columns, so the point at 600 lies in column 40. Level 50 of a
    // height of 60 is y 30.
    DrawGraph(graph, dc.get(), 200, 1200, 60);
    const auto column = [&](int x) {
        std::string shades;
        for (int y = 27; y < 34; ++y) {
            const int red = GetRValue(GetPixel(dc.get(), x, y));
            shades += red == 255 ? 'W' : red == 0 ? 'B' : '.';
        }
        return shades;
    };
    // Away from a point there is a white line with a black one below it; at the point the white is
    // four pixels high.
    EXPECT_EQ(column(0), "...WB..");
    EXPECT_EQ(column(40), ".WWWWB.");
    EXPECT_EQ(column(99), "...WB..");
}
