// From the start of the program to its end, and on to the next start.

#include "common/geometry.h"
#include "common/profile.h"
#include "shell/output_dialog/control_ids.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"
#include "tests/support/ffmpeg.h"

#include <gtest/gtest.h>

namespace {

// Takes the editor through whole sessions in a folder of its own: saving, reopening and rendering
// a project, restarting with the same windows, running without its settings files, starting a
// second copy, typing keys and playing. Most tests start the editor, place a generated clip if
// they need one, and then read window texts, saved files or FFmpeg's decoding of the film. What
// has to outlast a session is checked after an exit and a new start in the same folder.
constexpr int fps = 30; // of a first start

struct StartToExit : testing::Test {
    Editor editor;
    // Declared after editor, since its value is built from editor.folder.
    const std::string project = editor.folder / "my cut.MVK";

    // Needs a started editor with an empty Library, as it drags the first cell. The clip runs at
    // the film's own rate, so each of its frames becomes one frame of the film.
    void PlaceClip(int frames, int mark = 0) {
        LoadAllFileDlls();
        const ClipRecipe recipe{
            .frames = frames, .mark = mark, .rate = fps, .sound = MakeWaveFormat(22050, 16, 1)};
        editor.AddFile(MakeClip(editor.folder / "first clip", recipe));
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    }

    std::string SizeInOutputSettings() {
        editor.Command(IDM_OUTPUT_SETTINGS);
        const HWND dialog = editor.Dialog();
        const std::string size =
            TextOf(GetDlgItem(dialog, IDC_WIDTH)) + "x" + TextOf(GetDlgItem(dialog, IDC_HEIGHT));
        // Cancel leaves the settings as they were, so the size can be read at any point of a test.
        editor.Press(dialog, IDCANCEL);
        return size;
    }
};

TEST_F(StartToExit, AProjectIsOpenedRenderedAndSavedAndFfmpegReadsTheResult) {
    constexpr int frames = 12;
    editor.Start();
    PlaceClip(frames);
    editor.SaveAs(editor.folder / "my cut");
    ASSERT_EQ(editor.Exit(), 0u);

    editor.Start();
    editor.Open(project);
    EXPECT_EQ(TextOf(editor.MainWindow()), "MAVEK Composition - my cut.MVK");
    EXPECT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 1u);
    EXPECT_EQ(editor.ItemWindows(IDC_SOUND_AREA).size(), 1u);
    editor.Command(IDM_OUTPUT_SETTINGS);
    Type(editor.Dialog(), IDC_WIDTH, "64");
    Type(editor.Dialog(), IDC_HEIGHT, "48");
    editor.Press(editor.Dialog(), IDOK);
    editor.MakeSingleFile(editor.folder / "the film.AVI");
    editor.Command(IDM_EXIT);
    // The new size was set after the project was saved; Yes writes it into the project, where the
    // last check of this test finds it.
    EXPECT_EQ(editor.Answer(IDYES), "Save changes to project?");
    ASSERT_EQ(editor.WaitForEnd(), 0u);

    Bytes expected;
    for (int frame = 0; frame < frames; ++frame) {
        const COLORREF color = ClipColor(frame);
        // The low three bytes of a COLORREF are red, green and blue in that order, which is the
        // layout of rgb24.
        for (int pixel = 0; pixel < 64 * 48; ++pixel)
            Append(expected, BytesOf(color).first(3));
    }
    EXPECT_TRUE(FfmpegOutput(editor.folder, "-i 'the film.AVI' -f rawvideo -pix_fmt rgb24") ==
                expected);
    const Bytes sound = FfmpegOutput(editor.folder, "-i 'the film.AVI' -f s16le");
    // 12 frames at 30 a second last 0.4 seconds: 44100 * 4 * 12 / 30 = 70560 bytes of 16-bit
    // stereo, give or take two sample frames.
    EXPECT_NEAR(sound.size(), 44100 * 4 * frames / fps, 8);

    editor.Start();
    // No project is open yet, so this size was kept from the last session. A new project then
    // replaces it, and opening the saved one brings it back.
    EXPECT_EQ(SizeInOutputSettings(), "64x48");
    editor.Command(IDM_NEW);
    EXPECT_EQ(SizeInOutputSettings(), "640x480");
    editor.Open(project);
    EXPECT_EQ(SizeInOutputSettings(), "64x48");
}

TEST_F(StartToExit, TheFirstLayoutShowsEverythingAndSurvivesARestart) {
    const auto layout = [&] {
        std::vector<RECT> rects;
        for (const char* name : {"StudioMain", "LibraryWindow", "Preview", "ItemFloater"})
            rects.push_back(ScreenRect(editor.WaitFor(name)));
        rects.push_back(ScreenRect(GetDlgItem(editor.MainWindow(), IDC_VIDEO_AREA)));
        rects.push_back(ScreenRect(GetDlgItem(editor.MainWindow(), IDC_SOUND_AREA)));
        return rects;
    };
    editor.Start();
    const std::vector<RECT> first = layout();
    // Only the first four are windows of their own. The two areas after them lie inside the main
    // window and would always overlap it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(first[i].right <= 1280 && first[i].bottom <= 800) << i;
        for (int j = 0; j < i; ++j) {
            RECT common;
            EXPECT_FALSE(IntersectRect(&common, &first[i], &first[j])) << i << " and " << j;
        }
    }
    EXPECT_GE(Height(first[4]), 3 * 61);
    EXPECT_GE(Height(first[5]), 2 * 31);

    ASSERT_EQ(editor.Exit(), 0u);
    editor.Start();
    // A RECT is four LONGs without padding, so comparing bytes compares all the coordinates.
    EXPECT_EQ(std::memcmp(layout().data(), first.data(), std::span(first).size_bytes()), 0);
}

TEST_F(StartToExit, TheTemplateProjectChangesNoSettingOfAFirstStart) {
    editor.Start();
    editor.SaveAs(editor.folder / "before");
    editor.Command(IDM_NEW);
    editor.SaveAs(editor.folder / "after");
    EXPECT_EQ(Contents(editor.folder / "before.MVK"), Contents(editor.folder / "after.MVK"));
}

TEST_F(StartToExit, TheProgramWorksWithoutItsSettingsAndTemplate) {
    ASSERT_TRUE(RemoveFile(editor.folder / "mavek.ini"));
    ASSERT_TRUE(RemoveFile(editor.folder / "default.mvk"));
    editor.Start();
    EXPECT_EQ(SizeInOutputSettings(), "160x120");
    EXPECT_EQ(editor.Exit(), 0u);
    // The default of 0 makes a missing file or key fail, so this shows that the exit wrote the
    // settings anew.
    EXPECT_EQ(ReadNumber({editor.folder / "mavek.ini", "OUTPUT_SETTINGS"}, "Width", 0), 160);
}

TEST_F(StartToExit, ASecondCopyBringsTheFirstToTheFront) {
    editor.Start();
    const Owned<HWND, DestroyWindow> other(CreateWindowA(
        "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr));
    SetForegroundWindow(other.get());
    // Without this the last check could pass with the editor in front all along.
    ASSERT_EQ(GetForegroundWindow(), other.get());

    EXPECT_EQ(editor.RunAnotherCopy(), 0u);
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == editor.MainWindow(); }));
}

TEST_F(StartToExit, KeysAreCommandsExceptInALibraryItemsTitle) {
    editor.Start();
    PlaceClip(2, 1);
    // Keys typed while the Preview is drawn are thrown away; the user sees it done.
    ASSERT_TRUE(editor.PreviewShows(ClipColor(0, 1)));
    const auto pressR = [&](HWND window) {
        // Posted, so that the key passes through the program's message loop, which a sent message
        // would bypass.
        PostMessageA(window, WM_KEYDOWN, 'R', 0);
        editor.Settle();
    };
    pressR(editor.MainWindow());
    EXPECT_EQ(TextOf(GetDlgItem(editor.MainWindow(), IDM_RELATIVE_MODE_OFF)), "RELATIVE");

    const HWND listing = GetDlgItem(editor.WaitFor("LibraryWindow"), IDC_LISTING);
    const HWND title = GetWindow(ChildrenOf(listing, "ItemPicture").at(0), GW_CHILD);
    SendMessageA(title, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    SendMessageA(title, WM_LBUTTONUP, 0, 0);
    pressR(title);
    // The click at the title's left edge put the caret before the name, so the letter was typed
    // there instead of switching the mode.
    EXPECT_EQ(TextOf(title), "rfirst clip.AVI");
}

TEST_F(StartToExit, PlayingEndsByItselfInRealTime) {
    editor.Start();
    PlaceClip(30);
    const HWND play = GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION);
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_PLAY_PROJECT, 0);
    // Waiting for STOP first matters: the button also says PLAY before playing begins, and the
    // next wait would end at once.
    ASSERT_TRUE(WaitUntil([&] { return TextOf(play) == "STOP"; }));
    EXPECT_TRUE(WaitUntil([&] { return TextOf(play) == "PLAY"; }));
    EXPECT_FALSE(editor.Find("#32770"));
}

} // namespace
