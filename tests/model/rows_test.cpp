/*
 * Tests how the model finds, orders, pushes and ripples items that share rows and time. Each case
 * puts items down by name, row, start and end, calls the model's functions and often compares
 * Layout, which gives name:row@start sorted by name, whatever the order of the list. Items end 10
 * before the end given to Put, so one put at 0 to 400 ends at 390. The larger cases compare with a
 * result made another way: a reversed list, or twin items pushed one by one.
 */
#include "tests/model/composition.h"

#include <random>

namespace {

struct Rows : Composition {
    Item& Put(const std::string& name, int32_t row, int32_t start, int32_t end) {
        return Composition::Put(Clip(), name, row, start, end);
    }
};

} // namespace

TEST_F(Rows, QueriesFindItemsByTimeAndRow) {
    Item& a = Put("a", 3, 0, 400);
    Item& b = Put("b", 1, 200, 600);
    Item& c = Put("c", 1, 600, 1000);
    Item& d = Put("d", 1, 2000, 2400);
    EXPECT_EQ(CollectItemsAtTime(VideoItems, 389), (ItemList{&a, &b}));
    EXPECT_EQ(FindSingleItemAtTime(VideoItems, 390), &b);
    EXPECT_EQ(FindSingleItemAtTime(VideoItems, 389), nullptr);
    EXPECT_FALSE(IsAnyItemAtTime(VideoItems, 595));
    // Both limits count: b still runs at 400 and c starts exactly at 600, while a has ended at
    // 390.
    EXPECT_EQ(CollectItemsInRange(VideoItems, 400, 600), (ItemList{&b, &c}));
    EXPECT_EQ(FindNextItemOnRow(b, VideoItems), &c);
    EXPECT_EQ(FindPrevItemOnRow(d, VideoItems), &c);
    EXPECT_EQ(FindPrevItemOnRow(b, VideoItems), nullptr);
    EXPECT_EQ(InRowOrder(VideoItems), (ItemList{&b, &c, &d, &a}));
    EXPECT_EQ(GetCompositionEnd(), 2390);

    // The first edge counts, not the nearest.
    EXPECT_EQ(FindSnapEdge(190, 400, nullptr).value().time, 390);
    LiftItem(a);
    EXPECT_EQ(FindSnapEdge(190, 400, &a).value().time, 200);
    EXPECT_FALSE(FindSnapEdge(1100, 1900, &a));
}

TEST_F(Rows, RowOrderHoldsForAnyNumberOfItemsAndRows) {
    // Sized once, because list keeps pointers into it. Rows run from 2999 down to 0, so row order
    // is the list reversed.
    std::vector<Item> items(3000);
    ItemList list;
    for (Item& item : items) {
        item.row = 2999 - int32_t(list.size());
        list.push_back(&item);
    }
    EXPECT_EQ(InRowOrder(list), ItemList(list.rbegin(), list.rend()));
    EXPECT_EQ(GetItemByRowOrder(list, 2500)->row, 2500);
}

TEST_F(Rows, OverlapsArePushedDownThroughEachOther) {
    Put("P", 0, 0, 1000);
    Put("Q", 1, 520, 1520);
    Put("S", 2, 1400, 2000);
    Put("R", 1, 1600, 1800);
    Item& x = Put("X", 0, 800, 920);
    EXPECT_FALSE(IsRowOccupied(nullptr, 0, 990, 1200, VideoItems)); // only touches

    LiftItem(x);
    EXPECT_FALSE(IsRowOccupied(VideoItems[0], 0, 0, 1000, VideoItems));
    // X takes row 0 and the push runs on: P to 1, where it meets Q at 520, Q to 2, where its end
    // at 1510 meets S at 1400, S to 3. R starts at 1600, after P ends, and stays.
    SetItemDown(x);
    EXPECT_EQ(Layout(VideoItems), "P:1@0 Q:2@520 R:1@1600 S:3@1400 X:0@800");
}

TEST_F(Rows, RowsAreOpenedAndCompactedWhereThereIsRoom) {
    Put("a", 0, 0, 400);
    Put("b", 1, 0, 400);
    Put("c", 2, 0, 400);
    Put("d", 2, 1000, 1400);
    renderUpcalls = {};
    InsertRowAt(VideoItems, 0, 0, 1400, 1);
    EXPECT_EQ(Layout(VideoItems), "a:0@0 b:2@0 c:3@0 d:3@1000");
    EXPECT_TRUE(WasCleared(1000, 1390));
    // A negative shift takes the rows from 3 down: d finds row 2 free at 1000, c is blocked by b.
    ShiftRowsOfSpan(VideoItems, 3, 0, 1400, -1);
    EXPECT_EQ(Layout(VideoItems), "a:0@0 b:2@0 c:3@0 d:2@1000");
    // A positive shift takes the rows up to 2: a moves to the free row 1, b is blocked by c, and c
    // itself is outside.
    ShiftRowsOfSpan(VideoItems, 2, 0, 400, 1);
    EXPECT_EQ(Layout(VideoItems), "a:1@0 b:2@0 c:3@0 d:2@1000");
    ShiftRowsOfSpan(VideoItems, 1, 0, 400, -2); // never above the top row
    EXPECT_EQ(Layout(VideoItems), "a:1@0 b:0@0 c:3@0 d:2@1000");
}

TEST_F(Rows, RipplesMoveBothTracksOntoWholeFrames) {
    Put("a", 0, 0, 400);
    Item& talk = Composition::Put(Talk(), "talk", 0, 800, 1200);
    Item& kept = Put("kept", 3, 800, 1200);
    LiftItem(Put("lifted", 4, 800, 1200));
    renderUpcalls = {};

    // -590 is 14.75 frames of 40 and becomes -600, so talk lands on 200 and pushes a down; the
    // cleared span is still counted from 800 - 590 = 210.
    RippleAfter(800, -590, &kept);
    EXPECT_EQ(Layout(VideoItems), "a:1@0 kept:3@800 lifted:4@800 talk:0@200");
    EXPECT_EQ(talk.partner->start, 200);
    EXPECT_TRUE(WasCleared(210, 2'000'000'000));

    int32_t pushedLater = 0;
    RippleBefore(590, 80, {}, pushedLater);
    EXPECT_EQ(Layout(VideoItems), "a:1@80 kept:3@800 lifted:4@800 talk:0@280");
    EXPECT_EQ(talk.partner->start, 280);
    EXPECT_TRUE(WasCleared(0, 670));
}

// A move by the end, as a drag makes it step by step: B is lifted and goes along with all that
// ends before it. Where that would start A before 0, C and the tune make way on the right instead,
// and give it back when the drag turns.
//   0 [ A         ]                  [ C   ]
//   1          [mix]
//   2          [ B        ]
TEST_F(Rows, ARippleByTheEndKeepsEveryDistanceAndStartsNothingBeforeZero) {
    Composition::Put(Clip("long", {.frames = 100}), "a", 0, 0, 3880);
    Put("mix", 1, 3160, 3880);
    Item& b = Composition::Put(Talk(), "b", 2, 3160, 5160);
    Put("c", 0, 6000, 8000);
    Item& tune = Composition::Put(Music(), "tune", 1, 6000, 8000);
    LiftItem(b);
    LiftItem(*b.partner);
    const struct {
        int32_t delta;
        const char* layout;
        // How far the later items stand to the right in all, carried from step to step. At 4000,
        // the outstanding 3000 is given back first and only the remaining 1000 moves a, mix and b.
        int32_t pushedLater;
    } steps[] = {
        {-1000, "a:0@0 b:2@3160 c:0@7000 mix:1@3160", 1000},
        {-3000, "a:0@0 b:2@3160 c:0@10000 mix:1@3160", 4000},
        {1000, "a:0@0 b:2@3160 c:0@9000 mix:1@3160", 3000},
        {4000, "a:0@1000 b:2@4160 c:0@6000 mix:1@4160", 0},
        {-1000, "a:0@0 b:2@3160 c:0@6000 mix:1@3160", 0},
    };
    int32_t pushedLater = 0;
    for (const auto& [delta, layout, pushed] : steps) {
        RippleBefore(ItemEnd(b), delta, {&b, b.partner}, pushedLater);
        EXPECT_EQ(Layout(VideoItems), layout) << delta;
        EXPECT_EQ(pushedLater, pushed) << delta;
        EXPECT_EQ(b.partner->start, b.start);
        EXPECT_EQ(tune.start - 6000, pushed);
    }
}

TEST_F(Rows, ARipplePushesExactlyAsTestingEachItemInTurnWould) {
    prefs.undoLevel = 0;
    std::mt19937 random(1);
    std::vector<Item> twins(60);
    ItemList expected;
    for (Item& twin : twins)
        expected.push_back(&twin);
    while (VideoItems.size() < twins.size())
        Put("", 0, 0, 40 * (1 + random() % 20));

    for (int round = 0; round < 50; ++round) {
        // Whole frames only, so the twins can take delta as it is, without the rounding a ripple
        // does.
        const int32_t delta = -40 * int32_t(random() % 50);
        ItemList moved;
        for (size_t i = 0; i < twins.size(); ++i) {
            VideoItems[i]->row = random() % 6;
            VideoItems[i]->start = 40 * (random() % 400);
            static_cast<ItemValues&>(twins[i]) = *VideoItems[i];
            if (twins[i].start >= 8000) {
                twins[i].start += delta;
                moved.push_back(&twins[i]);
            }
        }
        // Room is made only after every twin has moved, since one still at its old start could be
        // pushed at a place it is about to leave.
        for (const Item* item : moved)
            MakeRoomFor(*item, expected);
        RippleAfter(8000, delta, nullptr);
        ASSERT_EQ(Layout(VideoItems), Layout(expected)) << round;
    }
}
