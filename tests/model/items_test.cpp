/*
 * Checks how items are created, placed, linked and deleted, with their undo entries, message boxes
 * and partners. Each test uses the Composition fixture, whose destructor checks all links once
 * more at the end. Put lays out known neighbours, and Drop then goes the user's way, where rows
 * shift, sources are found and consent can be refused.
 */
#include "tests/model/composition.h"

using Items = Composition;

// A frame lasts 40 ms here, and an out point lies 10 ms before a frame's end. So 61 goes to 80,
// 419 to 400 - 10 = 390, and an in point past the out point falls back to the last frame, 360. At
// least one frame always remains.
TEST_F(Items, TimesAreNormalisedOnceAndForAll) {
    const struct {
        int32_t inPoint, outPoint, expectedIn, expectedOut;
    } cases[] = {{0, 5000, 0, 1990},
                 {61, 419, 80, 390},
                 {900, 400, 360, 390},
                 {-50, 0, 0, 30},
                 {INT32_MAX, INT32_MIN, 0, 30}};
    for (const auto& [inPoint, outPoint, expectedIn, expectedOut] : cases) {
        const Item* item = CreateItem(Clip(), {.inPoint = inPoint, .outPoint = outPoint});
        EXPECT_EQ(std::pair(item->inPoint, item->outPoint), std::pair(expectedIn, expectedOut));
    }
    for (const float fps : {1.0f, 15.0f, 29.97f, 30.0f})
        for (const int32_t outPoint : {0, 517, 123457, unboundedLength}) {
            // At rates such as 15 a frame is no whole number of milliseconds, so rounding a second
            // time could shift the times.
            ActiveSet().fps = fps;
            Item item{{.inPoint = outPoint / 3, .outPoint = outPoint}};
            NormaliseItemTimes(item);
            const std::pair once(item.inPoint, item.outPoint);
            NormaliseItemTimes(item);
            EXPECT_EQ(std::pair(item.inPoint, item.outPoint), once) << fps;
        }
}

TEST_F(Items, TheRowsAskedForDecideWhichItemsAreMade) {
    const Item* both = CreateItem(Talk(), {.videoRow = 1, .soundRow = 2, .name = "both"});
    ASSERT_TRUE(both->partner);
    // Level 0 is full opacity and level 50 is gain 1, so a new item leaves its media as it is.
    EXPECT_EQ(both->levelGraph, (LevelGraph{{0, 0}, {2000, 0}}));
    EXPECT_EQ(both->partner->levelGraph, (LevelGraph{{0, 50}, {2000, 50}}));
    EXPECT_EQ(MsToSourceUnits(*both, 1000), 25);
    EXPECT_EQ(MsToSourceUnits(*both->partner, 1000), 8000);
    // The pair gives two undo entries, the newest first, and only the first shows the shortcut.
    EXPECT_EQ(UndoMenu(),
              (std::vector<std::string>{"Undo add both (Video)\tCtrl+Z", "Undo add both (Audio)"}));

    EXPECT_FALSE(CreateItem(Talk(), {.soundRow = withoutRow, .name = "mute"})->partner);
    EXPECT_TRUE(IsSound(*CreateItem(Talk(), {.videoRow = withoutRow, .name = "voice"})));
    // Music has no pictures, so without a sound row nothing is left to create.
    EXPECT_FALSE(CreateItem(Music(), {.soundRow = withoutRow}));
    EXPECT_FALSE(CreateItem(Clip(), {.library = true})->inComposition);
    EXPECT_EQ(Layout(VideoItems), "both:1@0 mute:0@0");
    EXPECT_EQ(Layout(SoundItems), "both:2@0 voice:0@0");
}

TEST_F(Items, DroppedTransitionsAndEffectsFindTheirSources) {
    Item& late = Put(Clip(), "late", 0, 400, 2000);
    Item& early = Put(Clip(), "early", 1, 0, 1000);
    // The wipe takes row 1 and pushes early down to row 2. Of its two sources, the one that starts
    // first becomes A.
    Item* wipe = Drop("wipe.tra", 1, 600);
    EXPECT_EQ(Layout(VideoItems), "early:2@0 late:0@400 wipe:1@600");
    EXPECT_EQ(wipe->sourcesA, ItemList{&early});
    EXPECT_EQ(wipe->sourcesB, ItemList{&late});

    Item* mix = Drop("two.vfx", 3, 600);
    // A source may have several users: early feeds both the wipe and this effect.
    EXPECT_EQ(mix->sourcesA, ItemList{wipe});
    EXPECT_EQ(mix->sourcesB, ItemList{&early});
    Item* blur = Drop("blur.vfx", 4, 600);
    EXPECT_EQ(blur->sourcesA, ItemList{mix});
    // Only blur is used by no other item.
    EXPECT_EQ(CollectTopLevelItems(VideoItems), ItemList{blur});
    // Blur already gets its picture from the wipe through mix, so this link would close a loop.
    EXPECT_FALSE(LinkSource(*wipe, Input::A, *blur));
}

TEST_F(Items, ARefusedOrCancelledItemLeavesNoTrace) {
    const Item& above = Put(Clip(), "above", 0, 0, 1000);
    const Item& below = Put(Clip(), "below", 2, 0, 1000);
    // One round has the plugin refuse, the other the user. Override lasts for one round, so the
    // two are tested apart.
    for (bool* consent : {&renderUpcalls.pluginAccepts, &renderUpcalls.userConfirms}) {
        const Override refusal(*consent, false);
        EXPECT_FALSE(Drop("wipe.tra", 1, 200));
        EXPECT_TRUE(above.users.empty() && below.users.empty());
        EXPECT_TRUE(Plugin("wipe.tra").items.empty());
    }
    EXPECT_EQ(renderUpcalls.pluginItemsClosed, 2);
    // The two entries belong to above and below; the refused wipes add none.
    EXPECT_EQ(UndoMenu().size(), 2u);
    ASSERT_EQ(spy.boxes.size(), 2u);
    EXPECT_EQ(spy.boxes[1].text, "Trouble opening or reading file:\n" + folder / "wipe.tra");
}

TEST_F(Items, DeletingAsksAboutEachSelectedItem) {
    Item& talk = Put(Talk(), "talk", 0, 0, 400);
    Item& blur = *Drop("blur.vfx", 1, 0);
    Select({&talk, talk.partner, &blur});

    spy.answer = IDCANCEL; // ends the pass over the video rows only
    DeleteSelectedItems();
    // One box came from the video pass, which the cancel ended, and one from the sound pass, which
    // still ran.
    ASSERT_EQ(spy.boxes.size(), 2u);
    EXPECT_EQ(spy.boxes[1].text, "Do you want to remove the item:\ntalk (audio)");

    Select({&talk});
    const HWND window = talk.window = CreateWindowA("Static", "", 0, 0, 0, 1, 1, 0, 0, 0, 0);
    view.currentItem = &talk;
    LiftItem(talk);
    spy.answer = IDYES;
    DeleteSelectedItems();
    EXPECT_EQ(VideoItems, ItemList{&blur});
    // Deleting also takes away the item's window, its place as current item and its lifted state.
    EXPECT_FALSE(IsWindow(window) || view.currentItem || talk.lifted);
    // Blur itself stays but loses its link to the deleted source.
    EXPECT_TRUE(blur.sourcesA.empty());
}

TEST_F(Items, AnItemTakenOutRemembersItsPartnerOnlyWhileThatLives) {
    Item& talk = Put(Talk(), "talk", 0, 0, 400);
    Item& sound = *talk.partner;
    // Only the sound's pointer is cleared. The removed item keeps its own, which is how InsertItem
    // can join the pair again.
    RemoveItem(talk);
    EXPECT_EQ(sound.partner, nullptr);
    InsertItem(talk);
    EXPECT_EQ(sound.partner, &talk);

    RemoveItem(talk);
    DeleteItem(sound);
    // Once the sound is deleted for good, the removed item must not keep a pointer to it.
    EXPECT_EQ(talk.partner, nullptr);
}
