/*
 * Tests that edits can be undone and redone without damage to the model. The helpers record an
 * undo entry first and change the item afterwards, so that the entry holds the old state. Editing
 * places four items and starts with an empty undo list; its cases compare DescribeComposition
 * texts or UndoMenu lines, the first of which is entry 0. The last case mixes random edits, checks
 * IsModelSound after each step and finally counts the items still alive.
 */
#include "model/project_file.h"
#include "tests/model/composition.h"

#include <random>

namespace {

using Texts = std::vector<std::string>;

void Move(Item& item, int32_t row, int32_t start) {
    RecordMoveUndo(item);
    // Lifted while it still has its old place; SetItemDown then pushes down what is in the way at
    // the new one.
    LiftItem(item);
    item.row = row;
    item.start = start;
    SetItemDown(item);
}

void Adjust(Item& item, int32_t time, int32_t level) {
    RecordAdjustUndo(item);
    SetGraphPoint(item.levelGraph, time, level);
}

void Separate(Item& item) {
    RecordSeparateUndo(item, *item.partner);
    UnlinkPartner(item);
}

void ChangeSpeed(Item& item, uint32_t framesPerSecond) {
    RecordSpeedUndo(item);
    item.rate = framesPerSecond;
    item.rateScale = 1;
    // Comes before the graph, which takes its length from the remeasured sourceLength: 50 frames
    // at 100 a second last 500 ms instead of 2000.
    RemeasureAfterSpeedChange(item);
    SetGraphLength(item.levelGraph, item.sourceLength);
}

// The function passed in works on view.currentItem as the user and on the selection as the source,
// so both are set first.
void ChangeSources(bool change(char), char letter, Item& user, Item& source) {
    view.currentItem = &user;
    Select({&source});
    change(letter);
}

void LinkAs(char letter, Item& user, Item& source) {
    ChangeSources(LinkSelectedAsSources, letter, user, source);
}

void Cut(const ItemList& items) {
    Select(items);
    CutSelection();
}

//   0  [  talk  ]                and its sound
//   1       [wipe]
//   2     [  clip  ]    [last]
struct Editing : Composition {
    // Runs after the items below are made, since member initialisers come before the constructor's
    // body, so placing them leaves no undo entry.
    Editing() {
        ClearUndo();
        app.projectModified = false;
    }

    Item& talk = Put(Talk(), "talk", 0, 0, 1000);
    Item& clip = Put(Clip(), "clip", 2, 400, 1400);
    // Dropped after talk and clip, which become its A and B; the copy and cut cases rely on that.
    Item& wipe = *Drop("wipe.tra", 1, 600);
    Item& last = Put(Clip(), "last", 2, 2000, 2400);
};

} // namespace

TEST_F(Editing, EveryEditIsUndoneAndRedoneExactlyAndClearsWhatItChanges) {
    const struct {
        const char* text;
        std::function<void()> edit;
        // The span that must be cleared from the render cache, ending 10 before the item's end. A
        // changedTo of 0 means that none is checked, as for separating sound from picture.
        int32_t changedFrom, changedTo;
    } cases[] = {
        {"Move last", [&] { Move(last, 2, 520); }, 2000, 2390},
        {"delete talk (Video)", [&] { RecordDeleteUndo(talk); }, 0, 990},
        {"delete wipe (Video)", [&] { RecordDeleteUndo(wipe); }, 600, 790},
        {"add blur (Video)", [&] { Drop("blur.vfx", 3, 800); }, 800, 990},
        {"adjust clip video level", [&] { Adjust(clip, 200, 70); }, 400, 1390},
        {"adjust talk volume", [&] { Adjust(*talk.partner, 200, 70); }, 0, 990},
        {"seperate audio and video on talk", [&] { Separate(talk); }},
        {"change A, B or Source on wipe", [&] { LinkAs('A', wipe, clip); }, 600, 790},
        {"change A, B or Source on wipe",
         [&] { ChangeSources(UnlinkSelectedSources, 'B', wipe, clip); }, 600, 790},
        {"Cut",
         [&] {
             Cut({&talk, &wipe});
         },
         0, 990},
        {"Paste", [&] { PasteClipboard(400, 0, 1, true); }, 400, 1390},
        {"Paste", [&] { DuplicateItem(talk); }, 0, 990},
    };
    const std::string before = DescribeComposition();
    // The order of the cases matters: the first Paste takes what Cut left on the clipboard, and
    // talk, 1000 long, pasted at 400 gives 400 to 1390.
    for (const auto& [text, edit, changedFrom, changedTo] : cases) {
        SCOPED_TRACE(text);
        ClearUndo();
        edit();
        const std::string after = DescribeComposition();
        ASSERT_NE(after, before);
        // One entry is turned back and forth, and the odd number of turns ends undone, so the next
        // case starts from the same composition.
        for (const bool undo : {true, false, true}) {
            EXPECT_EQ(UndoMenu(), Texts{undo ? "Undo " + std::string(text) + "\tCtrl+Z"
                                             : "Redo " + std::string(text) + "\tCtrl+A"});
            renderUpcalls = {};
            app.projectModified = false;
            UndoToEntry(0);
            ASSERT_EQ(DescribeComposition(), undo ? before : after);
            ASSERT_TRUE(IsModelSound());
            EXPECT_TRUE(app.projectModified);
            EXPECT_TRUE(changedTo == 0 || WasCleared(changedFrom, changedTo));
        }
    }
}

// As a capture stopped part-way leaves it, fitted to a shorter take. Redone, the move keeps it so.
TEST_F(Editing, AnUndoneMoveClaimsNoMoreThanTheTakeHoldsNow) {
    Move(clip, 2, 500);
    clip.sourceLength = 600;
    NormaliseItemTimes(clip);
    const int32_t fitted = clip.outPoint;
    // The entry was recorded with an out point of 1000, but the source now has only 600, so only
    // the start may come back.
    Undo();
    EXPECT_EQ(std::tuple(clip.start, clip.outPoint), std::tuple(400, fitted));
    Redo();
    EXPECT_EQ(std::tuple(clip.start, clip.outPoint), std::tuple(500, fitted));
}

TEST_F(Editing, UndoingASpeedChangeBringsBackWhatItCutOff) {
    // The point at 800 lies beyond the 500 ms left at the higher speed, so the undo has to bring
    // it back.
    SetGraphPoint(clip.levelGraph, 800, 30);
    const LevelGraph graph = clip.levelGraph;
    ChangeSpeed(clip, 100);
    EXPECT_EQ(clip.outPoint, 480);
    Undo();
    EXPECT_EQ(std::tuple(clip.rate / clip.rateScale, clip.sourceLength, clip.outPoint),
              std::tuple(25u, 2000, 1000));
    EXPECT_EQ(clip.levelGraph, graph);
}

TEST_F(Editing, TheListKeepsOneEntryMoreThanItsLevelAndWithItTheDeletedItems) {
    SetUndoLevel(3);
    const Source& source = *last.source;
    RecordDeleteUndo(last);
    // With the deletion this makes four entries, one more than the level. The fifth edit drops the
    // deletion, and the item last goes with it.
    for (int32_t row = 3; row < 6; ++row)
        Move(clip, row, 400);
    EXPECT_EQ(UndoMenu().back(), "Undo delete last (Video)");
    EXPECT_EQ(source.items.size(), 2u);
    Move(clip, 6, 400);
    EXPECT_EQ(UndoMenu().size(), 4u);
    EXPECT_EQ(source.items, ItemList{&clip});

    SetUndoLevel(0);
    app.projectModified = false;
    // Level 0 keeps no entry at all, yet an edit still marks the project as modified.
    Move(clip, 7, 400);
    EXPECT_TRUE(app.projectModified);
    EXPECT_EQ(UndoMenu(), Texts{"Nothing To Undo"});
    ClearComposition();
    EXPECT_TRUE(source.items.empty());
}

TEST_F(Editing, ChoosingAnEntryAppliesThoseThatStandInItsWay) {
    Adjust(last, 100, 10);
    Move(clip, 5, 400);
    Adjust(clip, 100, 20);
    Move(last, 6, 2000);

    // Entry 0 is the newest, so 3 is the change to last's level; its later move is undone first,
    // and both go to the top as redo entries.
    UndoToEntry(3); // takes along only what concerns the same item
    EXPECT_EQ(UndoMenu(), (Texts{"Redo adjust last video level\tCtrl+A", "Redo Move last",
                                 "Undo adjust clip video level\tCtrl+Z", "Undo Move clip"}));
    UndoToEntry(3); // passes over redo entries and graph changes
    EXPECT_EQ(UndoMenu(), (Texts{"Redo Move clip\tCtrl+A", "Redo adjust last video level",
                                 "Redo Move last", "Undo adjust clip video level\tCtrl+Z"}));

    RecordDeleteUndo(wipe);
    Redo(); // first takes back the edit that was made in its place
    EXPECT_TRUE(IsPlaced(wipe));
    EXPECT_EQ(clip.row, 5);
}

TEST_F(Editing, StepsUndoneOneByOneAreRedoneOneByOne) {
    Texts states = {DescribeComposition()};
    // The list is built before the loop runs, so talk.partner is read while talk is still in
    // place. After k deletions, states[k] holds the text.
    for (Item* item : {&clip, &talk, talk.partner, &wipe}) {
        RecordDeleteUndo(*item);
        states.push_back(DescribeComposition());
    }
    for (int round = 0; round < 2; ++round) {
        for (const int step : {3, 2, 1, 0}) {
            Undo();
            ASSERT_EQ(DescribeComposition(), states[step]);
        }
        for (const int step : {1, 2, 3, 4}) {
            Redo();
            ASSERT_EQ(DescribeComposition(), states[step]);
        }
    }
}

TEST_F(Editing, CopyChangesNothingAndEachPasteIsAGroupOfItsOwn) {
    const std::string before = DescribeComposition();
    Select({&talk, &wipe});
    CopySelection();
    EXPECT_EQ(DescribeComposition(), before);
    EXPECT_EQ(clip.users, ItemList{&wipe});
    EXPECT_FALSE(app.projectModified);
    EXPECT_FALSE(GetMenuState(app.mainMenu, IDM_PASTE, MF_BYCOMMAND) & MF_GRAYED);

    for (const int32_t time : {4000, 6000}) {
        // Sound goes to row 1, pictures from row 3; wipe, a row below talk and 600 later, lands on
        // row 4. Its A is this paste's own talk, while its B stays empty because clip was not
        // copied.
        ASSERT_TRUE(PasteClipboard(time, 1, 3, false));
        Item* pasted = FindItemOnRowAtTime(VideoItems, 3, time);
        const Item* transition = FindItemOnRowAtTime(VideoItems, 4, time + 600);
        EXPECT_EQ(transition->sourcesA, ItemList{pasted});
        EXPECT_TRUE(transition->sourcesB.empty());
        EXPECT_EQ(pasted->partner, FindItemOnRowAtTime(SoundItems, 1, time));
    }
}

TEST_F(Editing, WhatWasCutCanBePastedAfterItsUndoEntryIsGone) {
    Cut({&clip});
    EXPECT_TRUE(wipe.sourcesB.empty());
    SetUndoLevel(0);
    // With true, what starts at 600 or later makes way by clip's 1000: wipe goes to 1600 and last
    // to 3000. talk starts earlier but runs past 600, so it is pushed to row 1.
    ASSERT_TRUE(PasteClipboard(600, 0, 0, true));
    EXPECT_EQ(Layout(VideoItems), "clip:0@600 last:2@3000 talk:1@0 wipe:1@1600");
    ClearClipboard();
    EXPECT_FALSE(PasteClipboard(0, 0, 0, false));
    EXPECT_EQ(Clip().items.size(), 2u);
}

TEST_F(Composition, NoOrderOfEditsBreaksTheModelOrLeaksAnItem) {
    const std::string project = folder / "edits.mvk";
    std::mt19937 random;
    // Gives 0 to limit - 1. A limit of 0 would divide by zero, so the lists picked from must hold
    // something.
    const auto below = [&](size_t limit) { return int32_t(random() % limit); };
    const auto any = [&](const ItemList& list) -> Item& { return *list[below(list.size())]; };
    const auto anyItem = [&]() -> Item& { return any(below(3) ? VideoItems : SoundItems); };
    const auto selectSome = [&] { Select({&anyItem(), &anyItem(), &any(VideoItems)}); };
    const auto drop = [&](Source& source) {
        renderUpcalls.userConfirms = below(40) > 0;
        CreateItem(source, {.place = true,
                            .videoRow = below(4),
                            .soundRow = below(3),
                            .start = 40 * below(20),
                            .outPoint = 800,
                            .effectNumber = source.kind != SourceKind::Media,
                            .name = std::to_string(below(1000))});
    };
    const std::function<void()> edits[] = {
        [&] { drop(below(2) ? Talk() : Clip()); },
        [&] { drop(Plugin(below(2) ? "wipe.tra" : "blur.vfx")); },
        [&] { Move(anyItem(), below(5), 40 * below(30)); },
        [&] { Adjust(anyItem(), below(800), below(100)); },
        [&] { RecordDeleteUndo(anyItem()); },
        [&] {
            ChangeSources(below(4) ? LinkSelectedAsSources : UnlinkSelectedSources, "ABS"[below(3)],
                          any(VideoItems), any(VideoItems));
        },
        [&] { LinkSource(any(VideoItems), Input::B, any(VideoItems)); },
        [&] { selectSome(), CopySelection(); },
        [&] { selectSome(), CutSelection(); },
        [&] { PasteClipboard(40 * below(20), below(3), below(3), below(2)); },
        [&] { DuplicateItem(anyItem()); },
        [&] { RippleAfter(40 * below(20), 40 * (below(9) - 4), nullptr); },
        [&] { RecordItemMarkerUndo(anyItem()); },
        [&] {
            if (Item& item = any(VideoItems); item.partner)
                Separate(item);
            else if (IsMedia(item))
                ChangeSpeed(item, 10 + below(90));
        },
    };
    const std::function<void()> rareEdits[] = {
        [&] { SetUndoLevel(below(maxUndoLevel + 1)); },
        [&] { DeleteSource(*LibrarySources[below(LibrarySources.size())]); },
        ClearComposition,
        [&] { WriteProject(project) && MergeProject(project); },
    };

    for (int seed = 0; seed < 10; ++seed) {
        // The composition passes from one seed to the next, so a later seed does not repeat a
        // failure by itself.
        random.seed(seed);
        SetUndoLevel(maxUndoLevel);
        for (int step = 0; step < 1000; ++step) {
            const int32_t dice = below(100);
            // Of 100 steps, about 35 undo or redo, 3 are rare edits and 62 common ones; the entry
            // number may lie beyond the list. When a track is empty, talk is added, so that the
            // edits have items to pick on both.
            if (dice < 35)
                UndoToEntry(below(2) ? below(maxUndoLevel + 1) : below(2));
            else if (VideoItems.empty() || SoundItems.empty())
                drop(Talk());
            else if (dice < 38)
                rareEdits[below(std::size(rareEdits))]();
            else
                edits[below(std::size(edits))]();
            ASSERT_TRUE(IsModelSound()) << "seed " << seed << ", step " << step;
        }
        // Undo entries and the clipboard keep items alive, so both are emptied before the items
        // left in the sources are compared with the two tracks.
        ClearUndo();
        ClearClipboard();
        size_t living = 0;
        for (const Source* source : LibrarySources)
            living += source->items.size();
        ASSERT_EQ(living, VideoItems.size() + SoundItems.size());
    }
}
