// The machine fails under the editor: a full disk, a folder that cannot be written, media that go
// away, plug-ins that do not load, no sound, a save cut off. Each ends in a message or a refusal,
// and the project last saved stays whole.

#include "common/modules.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"
#include "tests/support/ffmpeg.h"
#include "windows/dialog_ids.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// These are names of environment variables. A test sets one through Prepare before the editor
// starts; the tests that let work succeed first call InjectFaults later.
constexpr char diskRoom[] = "MAVEK_DISK_ROOM";
constexpr char lockedFolder[] = "MAVEK_LOCKED_FOLDER";
constexpr char noSound[] = "MAVEK_NO_SOUND";
constexpr char stalledDisk[] = "MAVEK_STALLED_DISK";

struct BadDays : testing::Test {
    // Declared first, because the project path below is built from its folder.
    Editor editor;
    const std::string project = editor.folder / "kept.MVK";
    std::vector<const char*> faults;

    // The variables belong to the test process, so any left set would pass to the editors of later
    // tests. A null value removes them.
    ~BadDays() {
        for (const char* fault : faults)
            SetEnvironmentVariableA(fault, nullptr);
    }

    // The editor inherits it at its start.
    void Prepare(const char* fault, const std::string& value) {
        SetEnvironmentVariableA(fault, value.c_str());
        faults.push_back(fault);
    }

    // Makes a clip with sound, adds it to the library and drags it to the video area. The number
    // of items already placed serves as the library index, 0 for the first clip and 1 for the
    // second, so every clip must have been placed once before the next is added.
    std::string PlaceClip(const std::string& name, int frames = 20) {
        LoadAllFileDlls();
        const std::string clip = MakeClip(
            editor.folder / name, {.frames = frames, .sound = MakeWaveFormat(22050, 16, 1)});
        editor.AddFile(clip);
        editor.DragFromLibrary(editor.ItemWindows(IDC_VIDEO_AREA).size(), IDC_VIDEO_AREA, {1, 30});
        return clip;
    }

    // A project with one clip, saved; a second clip, not saved.
    Bytes SavedThenChanged() {
        editor.Start();
        PlaceClip("first");
        editor.SaveAs(project);
        PlaceClip("second");
        return Contents(project);
    }
};

TEST_F(BadDays, AFullDiskFailsTheSaveAndTheRenderWithAMessageAndKeepsTheSavedProject) {
    Prepare(diskRoom, "20000");
    const Bytes saved = SavedThenChanged();
    // The disk is filled only now, after the first save, so that there is a good project to lose.
    editor.InjectFaults();

    const std::string film = editor.folder / "film.AVI";
    editor.Command(IDM_MAKE_FILE);
    Type(editor.Dialog(), IDC_EXPORT_NAME, film);
    editor.Press(editor.Dialog(), IDOK);
    EXPECT_EQ(editor.Answer(IDOK), "Trouble opening or writing file:\n" + film);

    // Counted after the failed render and just before the save, so that equal counts mean the save
    // left no temporary file behind.
    const size_t files = ListFiles(editor.folder / "*").size();
    editor.Command(IDM_SAVE);
    EXPECT_EQ(editor.Answer(IDOK),
              "Error writing to file:\n" + project + "\n\nMake sure the disk is not full.");
    EXPECT_EQ(Contents(project), saved);
    EXPECT_EQ(ListFiles(editor.folder / "*").size(), files);

    // A save that fails keeps the editor, and the changes, open.
    editor.Command(IDM_EXIT);
    // Yes leads to a save that fails again, and the editor must then stay; No lets it go without
    // touching the file.
    EXPECT_EQ(editor.Answer(IDYES), "Save changes to project?");
    EXPECT_TRUE(editor.Answer(IDOK).starts_with("Error writing to file:"));
    EXPECT_FALSE(editor.HasEnded());
    editor.Command(IDM_EXIT);
    EXPECT_EQ(editor.Answer(IDNO), "Save changes to project?");
    EXPECT_EQ(editor.WaitForEnd(), 0u);
    EXPECT_EQ(Contents(project), saved);
}

TEST_F(BadDays, AProgramFolderThatCannotBeWrittenIsReportedForTheRenderCacheAndTheSettings) {
    // Lies outside the locked folder, so saving the project there still works while the editor's
    // own folder refuses.
    const ScratchFolder work;
    const std::string settings = editor.folder / "mavek.ini";
    const Bytes firstSettings = Contents(settings);
    const std::string cannotWrite = "Trouble opening or writing file:\n";
    Prepare(lockedFolder, editor.folder.Path());
    editor.Start();
    editor.InjectFaults();
    editor.AddFile(ModuleFolder(nullptr) + "dissolve.tra", IDM_ADD_TRANSITION);
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});

    // The transition is rendered into the output folder, which is the program's.
    editor.Command(IDM_PLAY_PROJECT);
    // Just the start is compared, as the message goes on with the name of the rendered file in
    // that folder.
    EXPECT_TRUE(editor.Answer(IDOK).starts_with(cannotWrite + editor.folder.Path()));
    // The button is back to PLAY, so the refused play has not left the editor in its playing
    // state.
    EXPECT_EQ(TextOf(GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION)), "PLAY");
    editor.SaveAs(work / "kept");
    EXPECT_TRUE(FileExists(work / "kept.MVK"));
    editor.Command(IDM_EXIT);
    // The settings are written on the way out. Failing to do so is reported but does not hold up
    // the exit or change its code.
    EXPECT_EQ(editor.Answer(IDOK), cannotWrite + settings);
    EXPECT_EQ(editor.WaitForEnd(), 0u);

    editor.Start();
    editor.InjectFaults();
    // The change of this option is itself written at once, hence the message before the exit. The
    // exit that follows brings no second one to answer.
    editor.Command(IDM_SAVE_SETTINGS_ON_EXIT);
    EXPECT_EQ(editor.Answer(IDOK), cannotWrite + settings);
    EXPECT_EQ(editor.Exit(), 0u);
    EXPECT_EQ(Contents(settings), firstSettings);
}

// A folder of the hold file's name stands in the way, as a program folder that the user may not
// write to would.
TEST_F(BadDays, WithoutRoomForTheHoldFileBesideTheProgramItGoesToTheTemporaryFolderOrIsNamed) {
    const std::string beside = editor.folder / "mavek30.tmp";
    ASSERT_TRUE(CreateDirectoryA(beside.c_str(), nullptr));
    const ScratchFolder temporary;
    // Filled with zeros, so that a variable that was not set leaves an empty string, which is put
    // back as not set.
    char kept[2][MAX_PATH] = {};
    // Both are changed, since Windows looks at TMP before TEMP when it is asked for the temporary
    // folder.
    for (int i = 0; i < 2; ++i) {
        const char* name = i ? "TEMP" : "TMP";
        GetEnvironmentVariableA(name, kept[i], MAX_PATH);
        SetEnvironmentVariableA(name, temporary.Path().c_str());
    }
    // Runs on each way out, a failed ASSERT included, so that later tests do not get a temporary
    // folder that no longer exists.
    const OnExit restore([&] {
        SetEnvironmentVariableA("TMP", *kept[0] ? kept[0] : nullptr);
        SetEnvironmentVariableA("TEMP", *kept[1] ? kept[1] : nullptr);
    });

    editor.Start();
    // The hold file lives as long as the editor and is gone after a normal exit.
    EXPECT_TRUE(FileExists(temporary / "mavek30.tmp"));
    EXPECT_EQ(editor.Exit(), 0u);
    EXPECT_FALSE(FileExists(temporary / "mavek30.tmp"));

    // Now both places are taken. The editor refuses to start, names the first one it tried and
    // ends with code 1.
    ASSERT_TRUE(CreateDirectoryA((temporary / "mavek30.tmp").c_str(), nullptr));
    EXPECT_EQ(editor.StartRefused(),
              std::vector<std::string>{"Trouble opening or writing file:\n" + beside});
    EXPECT_EQ(editor.WaitForEnd(), 1u);
    RemoveDirectoryA((temporary / "mavek30.tmp").c_str());
    RemoveDirectoryA(beside.c_str());
}

TEST_F(BadDays, MediaThatVanishOrAreCutShortAreReportedWhenPlayedRenderedAndReopened) {
    SavedThenChanged();
    editor.Command(IDM_SAVE);
    const Bytes saved = Contents(project);
    // One clip keeps its first 3000 bytes and the other is deleted, both while the project that
    // uses them is open.
    ASSERT_EQ(RunOnHost(editor.folder, "truncate -s 3000 first.AVI && rm second.AVI").status, 0);

    editor.Command(IDM_PLAY_PROJECT);
    // Playing stops at the first clip that fails; the second, though gone as well, gets no message
    // of its own.
    EXPECT_EQ(editor.Answer(IDOK),
              "Trouble opening or reading file:\n" + (editor.folder / "first.AVI"));
    EXPECT_EQ(TextOf(GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION)), "PLAY");

    const std::string film = editor.folder / "film.AVI";
    editor.Command(IDM_MAKE_FILE);
    Type(editor.Dialog(), IDC_EXPORT_NAME, film);
    editor.Press(editor.Dialog(), IDOK);
    EXPECT_EQ(editor.Answer(IDOK),
              "Trouble opening or reading file:\n" + (editor.folder / "first.AVI"));

    // Either clip is asked for, the one that is there only once it has been named; without them
    // the items stay.
    editor.Command(IDM_NEW);
    editor.Open(project);
    EXPECT_EQ(editor.Answer(IDOK),
              "Trouble opening or reading file:\n" + (editor.folder / "first.AVI"));
    for (int i = 0; i < 2; ++i)
        editor.Press(editor.Dialog("Find Media File"), IDCANCEL);
    EXPECT_EQ(TextOf(editor.MainWindow()), "MAVEK Composition - kept.MVK");
    EXPECT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 2u);
    EXPECT_EQ(editor.Exit(), 0u);
    // Opening with clips that were not found, then leaving, must not write the project again
    // without them.
    EXPECT_EQ(Contents(project), saved);
}

// The film is written with the "No file" picture and silence where the clip was, and says so.
TEST_F(BadDays, ARenderThatMeetsAMissingFileNamesItWhenItIsDone) {
    editor.Start();
    const std::string clip = PlaceClip("first");
    editor.SaveAs(project);
    // The clip disappears between two runs, so the second editor finds it gone while opening the
    // project.
    ASSERT_EQ(editor.Exit(), 0u);
    ASSERT_TRUE(RemoveFile(clip));

    editor.Start();
    editor.Open(project);
    editor.Press(editor.Dialog("Find Media File"), IDCANCEL);
    // With one clip there is one question; a further box would take the answer meant for the
    // render below.
    ASSERT_FALSE(editor.Find("#32770"));
    const std::string film = editor.folder / "film.AVI";
    editor.Command(IDM_MAKE_FILE);
    Type(editor.Dialog(), IDC_EXPORT_NAME, film);
    editor.Press(editor.Dialog(), IDOK);
    EXPECT_EQ(editor.Answer(IDOK),
              "Rendering completed.\n\nFile written:\n" + film +
                  "\n\nThese files could not be found; their items were written as the \"No "
                  "file\" picture and silence:\n" +
                  clip);
    EXPECT_EQ(FrameCount(OpenMediaFile(film, "AVI")), 24); // 20 frames at 25 a second, at 30
}

// The clip's reader, the transition and the effect are damaged between two runs.
TEST_F(BadDays, PlugInsThatDoNotLoadAreLeftOutOrReportedAndTheProjectStaysAsSaved) {
    // The transition and the effect are copies, so that damaging them below leaves the originals
    // for other tests.
    const ScratchFolder work;
    const std::string transition = work / "wipe.tra";
    const std::string effect = work / "tint.vfx";
    Store(transition, Contents(ModuleFolder(nullptr) + "dissolve.tra"));
    Store(effect, Contents(ModuleFolder(nullptr) + "basic.vfx"));
    editor.Start();
    PlaceClip("first");
    editor.AddFile(transition, IDM_ADD_TRANSITION);
    // The drop points differ in height, 30 for the clip, then 60 and 150, so that the three items
    // come to lie apart.
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {20, 60});
    editor.AddFile(effect, IDM_ADD_EFFECT);
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {20, 150});
    // Posted, so the test does not wait inside the window's own handling; Settle then lets the
    // editor finish closing it.
    PostMessageA(editor.WaitFor(nullptr, "Solid Color"), WM_CLOSE, 0, 0); // its settings
    editor.Settle();
    ASSERT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 3u);
    editor.SaveAs(project);
    ASSERT_EQ(editor.Exit(), 0u);
    const Bytes saved = Contents(project);

    // Overwritten after the editor has ended, as Windows does not let a loaded module be written
    // to. A run of x has no module header, so loading fails at once.
    Store(editor.folder / "AVIMVF.mvf", Bytes(5000, 'x'));
    Store(transition, Bytes(3000, 'x'));
    Store(effect, Bytes(3000, 'x'));
    editor.Start();
    // The clip that no plug-in reads is named, then asked for; each item of the transition and of
    // the effect is reported.
    editor.Open(project);
    const std::string cannotRead = "Trouble opening or reading file:\n";
    EXPECT_EQ(editor.Answer(IDOK), cannotRead + (editor.folder / "first.AVI"));
    editor.Press(editor.Dialog("Find Media File"), IDCANCEL);
    // A set, because several items of one plug-in give the same message and the order does not
    // matter.
    std::set<std::string> reports;
    while (editor.Find("#32770"))
        reports.insert(editor.Answer(IDOK));
    EXPECT_EQ(reports, (std::set{cannotRead + transition, cannotRead + effect}));
    // The clip's item stays although its file cannot be read; the items of the transition and the
    // effect are left out, so one of three remains.
    EXPECT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 1u);

    editor.Command(IDM_MAKE_FILE);
    const std::string film = work / "film.AVI";
    Type(editor.Dialog(), IDC_EXPORT_NAME, film);
    editor.Press(editor.Dialog(), IDOK);
    // Two boxes come one after the other, first the reason and then the file; both must be
    // answered before the editor can exit.
    EXPECT_EQ(editor.Answer(IDOK), "The specified final output settings\nare not supported by this "
                                   "file format.\nUnable to write file:\n" +
                                       film);
    EXPECT_EQ(editor.Answer(IDOK), "Trouble opening or writing file:\n" + film);
    EXPECT_EQ(editor.Exit(), 0u);
    EXPECT_EQ(Contents(project), saved);
}

TEST_F(BadDays, WithoutASoundDevicePlayingIsRefusedWithAMessage) {
    Prepare(noSound, "1");
    editor.Start();
    editor.InjectFaults();
    PlaceClip("first", 40);
    editor.Command(IDM_PLAY_PROJECT);
    // The message comes in place of playing, and the checks after it show that the editor is idle
    // again with no further box open.
    EXPECT_EQ(editor.Answer(IDOK), "Unable to Open Audio out driver.");
    EXPECT_EQ(TextOf(GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION)), "PLAY");
    EXPECT_FALSE(editor.Find("#32770"));
}

TEST_F(BadDays, ASaveCutOffByTheEndOfTheProcessLeavesTheSavedProject) {
    // The disk stalls instead of failing, which holds the save open long enough for the process to
    // be ended in the middle of it.
    Prepare(stalledDisk, "1000");
    const Bytes saved = SavedThenChanged();
    editor.InjectFaults();
    // Posted, so that the test goes on while the save is still under way.
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_SAVE, 0);
    // The temporary file shows that the save has begun. The new contents go there first, which is
    // why the project keeps its old ones when the process ends.
    ASSERT_TRUE(WaitUntil([&] { return !ListFiles(editor.folder / "~mv*.tmp").empty(); }));
    editor.Kill();

    EXPECT_EQ(Contents(project), saved);
    // Must be removed before the next start, or the new editor would inherit the stalled disk.
    SetEnvironmentVariableA(stalledDisk, nullptr);
    editor.Start();
    editor.Open(project);
    // One item, the clip that was saved; the second was added after the save and is lost with the
    // process.
    EXPECT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 1u);
}

} // namespace
