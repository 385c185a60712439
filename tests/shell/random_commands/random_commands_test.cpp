// Commands in an order that nobody would think of. The order is always the same, unless
// --gtest_random_seed asks for another.

#include "tests/shell/main_window/running_editor.h"

#include "common/modules.h"
#include "common/text.h"
#include "windows/library/entries.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/selection.h"

#include <random>

namespace {

// These end the program, take the mouse, need a sound device or start a thread.
constexpr int leftOut[] = {IDM_EXIT,         IDM_ABOUT,        IDM_PLAY_SELECTION,
                           IDM_PLAY_PROJECT, IDM_PREVIEW_ITEM, IDM_MAKE_THUMBNAILS};

// Goes down into popups and appends to the caller's list. A separator has the id 0 and is passed
// over. A command that stands in two menus is collected twice, and so is picked more often.
void CollectEnabled(HMENU menu, std::vector<int>& commands) {
    for (int place = 0; place < GetMenuItemCount(menu); ++place) {
        const int id = int(GetMenuItemID(menu, place));
        if (const HMENU popup = GetSubMenu(menu, place))
            CollectEnabled(popup, commands);
        else if (id > 0 && IsEnabled(id) && !std::ranges::count(leftOut, id))
            commands.push_back(id);
    }
}

void ExpectSoundComposition() {
    for (const ItemList* items : {&VideoItems, &SoundItems}) {
        for (const Item* item : *items) {
            EXPECT_TRUE(item->start >= 0 && item->row >= 0 && ItemLength(*item) > 0);
            EXPECT_TRUE(!item->window || IsWindow(item->window));
            // Partners must name each other: if A names B, B must name A. An item without a
            // partner passes.
            EXPECT_TRUE(!item->partner || item->partner->partner == item);
            EXPECT_TRUE(std::ranges::all_of(item->sourcesA, [](Item* a) { return IsPlaced(*a); }));
            // Checks both directions: the current item must carry the flag, and every other item
            // must not.
            EXPECT_EQ(item->isCurrent, item == view.currentItem);
        }
    }
}

struct RandomCommands : RunningEditor {
    // All choices draw from this one generator, so adding or removing a single draw changes every
    // step after it.
    std::mt19937 random{uint32_t(GTEST_FLAG_GET(random_seed))};

    // The list must not be empty, as the remainder is taken by its size.
    auto Pick(const auto& choices) { return choices[random() % choices.size()]; }

    void Refill() {
        Do(IDM_CLOSE);
        Place(0, 2, 12, 0);
        Place(8, 0, 10, 2);
        Place(20, 0, 5, 0);
        AddFileToLibrary("tra", ModuleFolder(nullptr) + "dissolve.tra", "");
        ASSERT_TRUE(CreateItem(
            *LibrarySources.back(),
            {.place = true, .videoRow = 1, .start = 266, .outPoint = 56, .effectNumber = 1}));
    }

    int NextCommand() {
        constexpr int editMenu = 1;
        std::vector<int> commands;
        // Two draws in three keep to the Edit menu, the others take in the whole menu bar.
        CollectEnabled(random() % 3 ? GetSubMenu(app.mainMenu, editMenu) : app.mainMenu, commands);
        return Pick(commands);
    }
};

TEST_F(RandomCommands, LeaveASoundComposition) {
    std::string history;
    for (int step = 0; step < 300 && !HasFailure(); ++step) {
        // Thirteen video items are too many and none are too few: either way the next step starts
        // from the fixed composition.
        if (VideoItems.empty() || VideoItems.size() > 12) {
            app.projectModified = false;
            Refill();
        }
        // One step in three changes the current item, and two in three of those choose a video
        // item. With no sound items the choice falls on video, so Pick does not get an empty list.
        if (random() % 3 == 0)
            MakeItemCurrent(*Pick(random() % 3 || SoundItems.empty() ? VideoItems : SoundItems));
        const int command = NextCommand();
        history += Format(" %d", command);
        // Set before the command runs, so that a failure inside it also shows every command so
        // far, this one included.
        SCOPED_TRACE("after" + history);
        spy.answer = command == IDM_DELETE ? IDYES : IDNO;
        Do(command);
        TakePasteKey({.message = WM_KEYDOWN, .wParam = VK_RETURN});
        ExpectSoundComposition();
    }
}

} // namespace
