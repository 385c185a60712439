/*
 * Tests the media library from adding files to removing them, its window with the cells of the
 * listing, and the arithmetic of its scrolling. Most tests add clips, act through window messages
 * or library calls, and then read the item lists, the cells' texts and the message boxes caught by
 * spy. The answer a box is to get is set in spy before the call that raises it. FindItemCell and
 * FirstCell need an open library window, so tests that use them open it first.
 */
#include "common/geometry.h"
#include "common/modules.h"
#include "common/text.h"
#include "model/clipboard.h"
#include "tests/windows/editor_test.h"
#include "windows/library/add_files_dialog.h"
#include "windows/library/add_files_ids.h"
#include "windows/library/bins.h"
#include "windows/library/library_window.h"
#include "windows/library/listing.h"

#include <shlobj.h>

namespace {

const ClipRecipe withSound{.sound = MakeWaveFormat(22050, 16, 1)};

struct LibraryTest : EditorTest {
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        for (const Item* item : CollectLibraryItems(LibrarySources))
            names.push_back(item->name);
        return names;
    }

    static void Click(const Item& item, WPARAM keys = 0) {
        // The keys travel in wParam as the mouse would send them; MK_LBUTTON is missing from the
        // second message because the button is up by then.
        SendMessageA(FindItemCell(&item), WM_LBUTTONDOWN, keys | MK_LBUTTON, 0);
        SendMessageA(FindItemCell(&item), WM_LBUTTONUP, keys, 0);
    }

    // Builds what the shell hands over in a drop: a header whose pFiles is the offset of the
    // names, then each path with its null. The extra byte allocated is the closing null, which
    // GHND has already zeroed. Ownership of the memory passes to the receiver, so it is not freed
    // here.
    static void Drop(HWND cell, const std::vector<std::string>& paths) {
        const DROPFILES header{.pFiles = sizeof header};
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        for (const std::string& path : paths)
            bytes += path + '\0';
        const HGLOBAL drop = GlobalAlloc(GHND, bytes.size() + 1);
        std::ranges::copy(bytes, Locked(drop).Bytes().begin());
        SendMessageA(cell, WM_DROPFILES, WPARAM(drop), 0);
    }

    static HWND FirstCell(const char* kind) {
        // With no listing window the parent would be null, and FindWindowEx would search the
        // desktop instead.
        return FindWindowExA(app.listingWindow, nullptr, kind, nullptr);
    }
};

using Texts = std::vector<std::string>;

TEST_F(LibraryTest, AClipWithSoundIsOneVideoItemAndASoundFileOneSoundItem) {
    const Item& clip = AddClip("clip", withSound);
    // The notes are longer than allowed and must be cut, not refused. The type is remembered in
    // the spelling given here.
    ASSERT_TRUE(AddFileToLibrary("wav", MakeWave(folder / "tone"), std::string(5000, 'n')));

    EXPECT_EQ(Names(), Texts({"clip.AVI", "tone.WAV"}));
    EXPECT_FALSE(IsSound(clip) || clip.partner);
    const Item& tone = *LibrarySources[1]->items[0];
    EXPECT_TRUE(IsSound(tone));
    EXPECT_EQ(tone.notes.size(), maxNotesLength);
    EXPECT_EQ(libraryFileType, "wav");
    EXPECT_TRUE(app.projectModified);
}

TEST_F(LibraryTest, AFileThatIsAddedAgainSharesItsEntry) {
    const Item& first = AddClip("clip");
    // The entry is found by its path: one source, now with two items.
    ASSERT_TRUE(AddFileToLibrary("AVI", first.source->path[0], ""));
    EXPECT_EQ(LibrarySources.size(), 1u);
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(LibraryTest, APictureMayBeBothMediaAndAWipe) {
    const std::string picture = folder / "picture.bmp";
    Store(picture, Contents(ModuleFolder(nullptr) + "nofile.dat"));
    ASSERT_TRUE(AddFileToLibrary("BMP", picture, ""));
    ASSERT_TRUE(AddFileToLibrary("TRA", picture, ""));
    for (SourceKind kind : {SourceKind::Media, SourceKind::Transition})
        EXPECT_EQ(CountLibraryItemsOfKind(LibrarySources, kind), 1);
    // Adding a wipe does not change the remembered media type.
    EXPECT_EQ(libraryFileType, "BMP");
}

TEST_F(LibraryTest, AFileThatCannotBeUsedIsRefusedWithAMessageAndLeavesNothing) {
    for (const char* name : {"a.txt", "a.mpeg", "a.avi", "a.vfx"}) {
        // The endings range from unknown to familiar, but the content is noise throughout, so a
        // known ending alone must not get a file in.
        Store(folder / name, Noise(200, 1));
        spy.boxes.clear();
        EXPECT_FALSE(AddFileToLibrary(ExtensionOf(name), folder / name, "")) << name;
        ASSERT_FALSE(spy.boxes.empty()) << name;
        EXPECT_TRUE(spy.boxes.back().text.ends_with(name)) << spy.boxes.back().text;
    }
    EXPECT_FALSE(AddFileToLibrary("AVI", folder / (std::string(2000, 'x') + ".avi"), ""));
    EXPECT_TRUE(LibrarySources.empty());
    EXPECT_FALSE(app.projectModified);
}

TEST_F(LibraryTest, DroppedFilesAreShownUntilAnUnknownTypeIsCancelled) {
    OpenLibraryWindow(app.mainWindow);
    // Cancel at the unknown type ends the drop: the clip before it stays, the one after it is not
    // added.
    spy.answer = IDCANCEL;
    Drop(FirstCell("ItemNotes"),
         {MakeClip(folder / "one"), folder / "no extension", MakeClip(folder / "two")});

    EXPECT_EQ(spy.boxes, std::vector<SeenBox>({{"message", "Unknown file type"}}));
    EXPECT_EQ(Names(), Texts({"one.AVI"}));
    EXPECT_EQ(WindowText(GetWindow(FirstCell("ItemPicture"), GW_CHILD)), "one.AVI");
    EXPECT_TRUE(WindowText(FirstCell("ItemStats")).starts_with("one.AVI\r\nInstance 1 of 1"));
}

TEST_F(LibraryTest, RemovingAnEntryInUseTakesAllItsItemsAndTheClipboard) {
    Item& used = AddClip("used", withSound);
    const std::string path = used.source->path[0];
    AddFileToLibrary("AVI", path, "");
    AddClip("kept");
    Item& last = AddClip("last");
    // The placed copy puts the entry in use and fills the clipboard, so that removal has both to
    // clear.
    Place(used).selected = true;
    CopySelection();
    // The second library item was added before the clip was placed, so it is items[1] of the
    // source.
    used.selected = used.source->items[1]->selected = last.selected = true;

    spy.answer = IDNO;
    RemoveLibraryItems(false);
    // No passes on to the next item, hence one question for each of the three selected; Cancel
    // below stops at the first. The exchange also empties the log for the next step.
    EXPECT_EQ(std::exchange(spy.boxes, {}).size(), 3u);
    spy.answer = IDCANCEL;
    RemoveLibraryItems(false);
    EXPECT_EQ(std::exchange(spy.boxes, {}).size(), 1u);
    ASSERT_EQ(Names().size(), 4u);

    spy.answer = IDYES;
    RemoveLibraryItems(false);
    // Yes to the first question takes the whole entry, including its second selected item, so just
    // "last" remains to be asked about.
    ASSERT_EQ(spy.boxes.size(), 2u);
    EXPECT_NE(spy.boxes[0].text.find("removed from its involvement"), std::string::npos);
    EXPECT_EQ(spy.boxes[1].text, "Do you want to remove this item from the library:\n" +
                                     folder / "last.AVI ?\nThis operation CANNOT be undone.");
    EXPECT_EQ(Names(), Texts({"kept.AVI"}));
    EXPECT_TRUE(VideoItems.empty() && SoundItems.empty() && !CurrentClip());
    // The argument false takes the entry out of the library and leaves the file on disk.
    EXPECT_TRUE(FileExists(path));
}

TEST_F(LibraryTest, DeletingAFileDeletesItOrSaysThatItCouldNot) {
    const std::string paths[] = {MakeClip(folder / "clip"), MakeWave(folder / "tone"),
                                 folder / "mix.tra", MakeWave(folder / "held")};
    Store(paths[2], Contents(ModuleFolder(nullptr) + "blknwhte.tra"));
    AddFilesToLibrary(nullptr, {std::begin(paths), std::end(paths)});
    for (Item* item : CollectLibraryItems(LibrarySources))
        item->selected = true;
    // An open handle makes Windows refuse the deletion, so it has to live until RemoveLibraryItems
    // has returned.
    const File held = OpenForReading(paths[3]);

    spy.answer = IDYES;
    RemoveLibraryItems(true);
    EXPECT_FALSE(FileExists(paths[0]) || FileExists(paths[1]) || FileExists(paths[2]));
    // Four questions and one failure. The held file keeps its place on disk, but its entry goes
    // like the others.
    ASSERT_EQ(spy.boxes.size(), 5u);
    EXPECT_EQ(spy.boxes[4].text, "Unable to delete the file.\n" + paths[3]);
    EXPECT_TRUE(LibrarySources.empty());
}

TEST_F(LibraryTest, ClicksSelectOneMoreOrOneLess) {
    Item& a = AddClip("a");
    Item& b = AddClip("b");
    OpenLibraryWindow(app.mainWindow);

    Click(a);
    Click(b);
    EXPECT_TRUE(!a.selected && b.selected && view.currentItem == &b);
    // Shift adds to the selection and makes the clicked item current.
    Click(a, MK_SHIFT);
    EXPECT_TRUE(a.selected && b.selected && a.isCurrent && !b.isCurrent);
    // Control on a selected item takes it out, and as it was the current one, no item is current
    // afterwards.
    Click(a, MK_CONTROL);
    EXPECT_TRUE(!a.selected && b.selected && !view.currentItem);
    SendMessageA(app.libraryWindow, WM_CLOSE, 0, 0);
    EXPECT_FALSE(b.selected || app.libraryOpen || app.listingWindow);
}

TEST_F(LibraryTest, ADragThatLosesTheMouseDropsNothing) {
    Item& item = AddClip("a");
    OpenLibraryWindow(app.mainWindow);
    const HWND cell = FindItemCell(&item);
    // Runs one drag over a cell and returns the drag messages that the main window noted. Pump
    // delivers those that were posted, and the rest is filtered out, since other traffic may come
    // in between.
    const auto dragMessages = [&](bool loseMouse) {
        messages.clear();
        SendMessageA(cell, WM_LBUTTONDOWN, MK_LBUTTON, 0);
        SendMessageA(cell, WM_MOUSEMOVE, MK_LBUTTON, 0);
        if (loseMouse)
            ReleaseCapture();
        SendMessageA(cell, WM_LBUTTONUP, 0, 0);
        Pump();
        std::erase_if(messages, [](UINT message) {
            return message != drag.begin && message != drag.moved && message != drag.dropped;
        });
        return messages;
    };
    EXPECT_EQ(dragMessages(false), std::vector({drag.begin, drag.moved, drag.dropped}));
    EXPECT_EQ(drag.draggedLibraryItem, &item);
    // Losing the capture ends the drag with another moved message in place of dropped, and the
    // dragged item is cleared, whereas after a drop it is still set for the receiver.
    EXPECT_EQ(dragMessages(true), std::vector({drag.begin, drag.moved, drag.moved}));
    EXPECT_EQ(drag.draggedLibraryItem, nullptr);
}

TEST_F(LibraryTest, TypedTextsGoToTheItemThatTheyWereTypedFor) {
    Item& a = AddClip("a");
    Item& b = AddClip("b");
    OpenLibraryWindow(app.mainWindow);
    // Adding the clips has set the flag, which would hide whether typing does.
    app.projectModified = false;

    const HWND title = GetWindow(FindItemCell(&a), GW_CHILD);
    SetFocus(title);
    SetWindowTextA(title, std::string(400, 't').c_str());
    SetFocus(FirstCell("ItemNotes"));
    SetWindowTextA(FirstCell("ItemNotes"), "about a");
    // The scroll comes while the notes still have the focus. The same cell then shows b, so the
    // text must be stored for a before the cells change hands.
    SendMessageA(app.listingWindow, WM_VSCROLL, SB_LINEDOWN, 0);

    EXPECT_EQ(a.name, std::string(maxNameLength, 't'));
    EXPECT_EQ(a.notes, "about a");
    EXPECT_EQ(b.notes, "");
    EXPECT_EQ(WindowText(title), "b.AVI");
    EXPECT_TRUE(app.projectModified);
}

TEST_F(LibraryTest, TheWidthSnapsToWholeColumnsThatTheGridFills) {
    // With these hidden the listing holds nothing but picture cells, which the sibling count below
    // depends on.
    app.showStats = app.showNotes = false;
    OpenLibraryWindow(app.mainWindow);
    // Columns are 88 wide and the nearest whole number is taken: an outer width of 440 gives five,
    // though the frame takes part of it. Even 20 leaves one column.
    for (const auto& [width, columns] : {std::pair(400, 4), {440, 5}, {20, 1}}) {
        SetWindowPos(app.libraryWindow, nullptr, 0, 0, width, 120, SWP_NOMOVE);
        EXPECT_EQ(ClientRect(app.listingWindow).right, 88 * columns);
        int cells = 0;
        for (HWND cell = FirstCell("ItemPicture"); cell; cell = GetWindow(cell, GW_HWNDNEXT))
            ++cells;
        EXPECT_EQ(cells, columns);
    }
}

TEST_F(LibraryTest, TheAddFilesDialogAddsEachChosenFileOnce) {
    MakeClip(folder / "a");
    MakeClip(folder / "b");
    prefs.defaultDirectory = folder.Path();
    libraryFileType = "AVI";
    spy.onDialog = [](HWND dialog) {
        // OK with nothing chosen brings a message and leaves the dialog open. The second Add All
        // must not list the files twice.
        for (int id : {IDOK, IDC_ADD_ALL, IDC_ADD_ALL})
            SendMessageA(dialog, WM_COMMAND, id, 0);
        // Added files stay selected in the list; with b deselected, Remove takes out a alone.
        SendDlgItemMessageA(dialog, IDC_ADD_CHOSEN, LB_SETSEL, FALSE, 1);
        SendMessageA(dialog, WM_COMMAND, IDC_ADD_REMOVE, 0);
        // Posted, not sent, so that this hook has returned before the dialog ends.
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    };
    EXPECT_TRUE(RunAddFilesDialog(app.mainWindow));
    EXPECT_EQ(spy.boxes.size(), 1u); // for the empty list
    EXPECT_EQ(Names(), Texts({"b.AVI"}));
}

TEST(LibraryScrolling, MovesByRowsAndStaysWithinTheBin) {
    constexpr std::optional<int> unchanged;
    // The bin shows 3 rows of 4. A line is 4 items and a page 8, which keeps one row in sight; a
    // step that would reach the total is not taken. The thumb gives 22 * 50 / 100 = 11, and at 100
    // stops one row short of the total, at 18.
    const struct {
        int first, total, code, thumb;
        std::optional<int> expected;
    } cases[] = {
        {0, 22, SB_LINEDOWN, 0, 4},
        {20, 22, SB_LINEDOWN, 0, unchanged},
        {2, 22, SB_LINEUP, 0, 0},
        {0, 22, SB_PAGEUP, 0, unchanged},
        {12, 22, SB_PAGEDOWN, 0, 20},
        {14, 22, SB_PAGEDOWN, 0, unchanged},
        {0, 22, SB_BOTTOM, 0, 14},
        {8, 22, SB_TOP, 0, 0},
        {0, 22, SB_THUMBPOSITION, 50, 11},
        {0, 22, SB_THUMBPOSITION, 100, 18},
        {0, 22, SB_THUMBTRACK, 50, unchanged},
        {0, 2, SB_THUMBPOSITION, 100, unchanged},
    };
    for (const auto& [first, total, code, thumb, expected] : cases)
        EXPECT_EQ(ScrolledFirstItem({first, total, 4, 3, 100}, code, thumb), expected)
            << "code " << code << " from " << first;
    // Item 8 of the 20 in full rows gives 40; an empty bin must not divide by zero.
    EXPECT_EQ(ThumbPosition({8, 22, 4, 3, 100}), 40);
    EXPECT_EQ(ThumbPosition({0, 0, 1, 3, 100}), 0);
}

} // namespace
