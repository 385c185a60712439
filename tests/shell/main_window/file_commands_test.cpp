/*
 * Drives the file commands of the running editor and checks what they do to the timeline, the
 * project path, the library and the bytes on disk. Replies are set up first, with WillChoose for a
 * file dialog and spy.answer for a message box, because Do returns only when the command has run
 * its course. What the editor said is then read from spy.boxes, which grows until a test clears or
 * exchanges it.
 */
#include "running_editor.h"

#include "common/modules.h"
#include "common/text.h"
#include "tests/support/clips.h"
#include "tests/support/ffmpeg.h"
#include "windows/timeline/paste_markers.h"

namespace {

using FileCommands = RunningEditor;

TEST_F(FileCommands, WorkIsNotLeftBehindASaveThatDidNotHappen) {
    Place(0, 0, 10);
    const std::string unwritable = folder / "no folder\\a.MVK";
    // The third row gets further than the second: a path is known, so the write itself is tried,
    // in a folder that does not exist.
    const std::pair<int, std::string> cases[] = {{IDCANCEL, ""},
                                                 {IDYES, ""}, // Save As is cancelled
                                                 {IDYES, unwritable}};
    for (const int command : {IDM_NEW, IDM_OPEN, IDM_CLOSE, IDM_CLEAR_COMPOSITION, IDM_EXIT}) {
        for (const auto& [answer, path] : cases) {
            SCOPED_TRACE(Format("command %d, answer %d, path %s", command, answer, path.c_str()));
            spy.answer = answer;
            spy.boxes.clear();
            app.projectPath = path;
            Do(command);
            // All rounds share one project, so a command that let it go would leave the later
            // rounds nothing to test.
            ASSERT_TRUE(IsWindow(app.mainWindow));
            ASSERT_EQ(VideoItems.size(), 1u);
            EXPECT_TRUE(app.projectModified);
            EXPECT_EQ(spy.boxes.at(0).text, "Save changes to project?");
        }
    }
    spy.answer = IDNO;
    Do(IDM_CLOSE);
    EXPECT_TRUE(VideoItems.empty());
}

TEST_F(FileCommands, SaveAsAsksAboutTheNameThatItWrites) {
    const Bytes old = Noise(10, 1);
    Store(folder / "cut.MVK", old);
    // Both typed names end up as cut.MVK. The question has to name that file and not the typed
    // one, or the user would agree to something else.
    for (const char* typed : {"cut", "cut.txt"}) {
        spy.answer = IDNO;
        spy.boxes.clear();
        WillChoose(folder / typed);
        Do(IDM_SAVE_AS);
        EXPECT_EQ(spy.boxes.at(0).text, "Write over existing file?\n\n" + folder / "cut.MVK");
        EXPECT_EQ(Contents(folder / "cut.MVK"), old);
    }
    spy.answer = IDYES;
    // The handler from the last WillChoose is still in place, so a file dialog that opens here
    // gets cut.txt again; this time IDYES lets cut.MVK be replaced.
    Do(IDM_SAVE);
    EXPECT_NE(Contents(folder / "cut.MVK"), old);
    EXPECT_EQ(WindowText(app.mainWindow), "MAVEK Composition - cut.MVK");
}

TEST_F(FileCommands, AHalfReadProjectHasNoPathToBeSavedTo) {
    Place(0, 0, 10);
    WillChoose(folder / "cut.MVK");
    Do(IDM_SAVE);
    Do(IDM_OPEN);
    EXPECT_EQ(app.projectPath, folder / "cut.MVK");
    EXPECT_FALSE(app.projectModified);

    Bytes damaged = Contents(folder / "cut.MVK");
    // Without its last 100 bytes the project begins well and fails on the way. If it kept its
    // path, the next save would write the half-read state over the file.
    damaged.resize(damaged.size() - 100);
    Store(folder / "cut.MVK", damaged);
    Do(IDM_OPEN);
    EXPECT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(app.projectPath, "");
    EXPECT_EQ(WindowText(app.mainWindow), "MAVEK Composition");
}

TEST_F(FileCommands, MergedItemsWaitOnThePasteMarker) {
    Place(0, 0, 10);
    WillChoose(folder / "cut.MVK");
    Do(IDM_SAVE);
    // Frame 60 at 30 frames a second is the 2000 ms expected at the end.
    view.position = 60;
    Do(IDM_MERGE);
    ASSERT_EQ(VideoItems.size(), 1u);
    EXPECT_TRUE(TakePasteKey({.message = WM_KEYDOWN, .wParam = VK_RETURN}));
    ASSERT_EQ(VideoItems.size(), 2u);
    EXPECT_EQ(VideoItems[1]->start, 2000);
}

TEST_F(FileCommands, WhatAFileLeavesOutIsToldOnceWhenItJoinsTheLibraryAndWhenTheProjectOpens) {
    Ffmpeg(folder, "-f lavfi -i testsrc2=s=16x12:r=30:d=0.2 -f lavfi -i anoisesrc=d=0.2:r=8000 "
                   "-c:v rawvideo -pix_fmt bgr24 -c:a adpcm_ima_wav clip.avi");
    const SeenBox told{"MAVEK Composition",
                       "MAVEK reads one stream of uncompressed sound from an AVI file. This file "
                       "has other sound, which is left out.\n\n" +
                           folder / "clip.avi"};
    // The same file joins twice, and the project then holds it twice, yet each stage may show only
    // one box.
    for (int add = 0; add < 2; ++add) {
        WillChoose(folder / "clip.avi");
        Do(IDM_ADD_MEDIA);
    }
    ASSERT_EQ(CollectLibraryItems(LibrarySources).size(), 2u);
    // The exchange empties the list, so the same comparison after the open counts only what the
    // open told.
    EXPECT_EQ(std::exchange(spy.boxes, {}), std::vector{told});

    WillChoose(folder / "cut.MVK");
    Do(IDM_SAVE);
    WillChoose(folder / "cut.MVK");
    Do(IDM_OPEN);
    ASSERT_EQ(CollectLibraryItems(LibrarySources).size(), 2u);
    EXPECT_EQ(std::exchange(spy.boxes, {}), std::vector{told});
}

TEST_F(FileCommands, AddItemTakesNamesWithBlanksAndPassesOverOneWithoutAType) {
    for (const char* name : {"a b.AVI", "c d.AVI", "e f.AVI"})
        MakeClip(folder / name);
    Store(folder / "no type", Noise(10, 1));
    // Another bin is shown first, so the check below proves that adding a clip switches to the
    // media bin.
    Do(IDM_EFFECTS_BIN);
    WillChoose(folder / "a b.AVI");
    Do(IDM_ADD_MEDIA);
    EXPECT_TRUE(IsCommandChecked(IDM_MEDIA_BIN));
    // Several files are quoted names in one field. The bad one stands in the middle, so the last
    // arrives only if the loop goes on after it: one clip from before and two from here make
    // three.
    WillChoose(R"("c d.AVI" "no type" "e f.AVI")");
    Do(IDM_ADD_MEDIA);

    ASSERT_EQ(LibrarySources.size(), 3u);
    EXPECT_EQ(LibrarySources[2]->path[0], folder / "e f.AVI");
    EXPECT_EQ(spy.boxes, (std::vector<SeenBox>{{"message", "Unknown file type"}}));
}

TEST_F(FileCommands, TheHelpViewerIsNotTakenFromTheCurrentFolder) {
    CreateDirectoryA((folder / "help").c_str(), nullptr);
    // Any program will do as a decoy, as long as it lies where a search from the current folder
    // would find it.
    Store(folder / "help\\vozoraz2.exe", Contents("C:\\windows\\system32\\hostname.exe"));
    SetCurrentDirectoryA(folder.Path().c_str());
    Do(IDM_HELP);
    SetCurrentDirectoryA(ModuleFolder(nullptr).c_str());
    EXPECT_EQ(spy.boxes.at(0).text, "Unable to find or execute vozoraz2.EXE");
}

} // namespace
