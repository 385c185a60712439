// Playing the composition while the editor still has windows to paint.

#include "common/geometry.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"

#include <gtest/gtest.h>

#include <dlgs.h>

namespace {

constexpr int fps = 30; // of a first start
constexpr int frames = 45;

// A colour counts only if it survives the round trip to a frame number and back.
bool IsClipColor(COLORREF color) {
    return ClipColor(ClipFrameOf(color)) == color;
}

struct Playing : testing::Test {
    Editor editor;
    const std::string project = editor.folder / "to play.MVK";

    Playing() {
        LoadAllFileDlls();
        editor.Start();
        const ClipRecipe recipe{
            .frames = frames, .rate = fps, .sound = MakeWaveFormat(22050, 16, 1)};
        editor.AddFile(MakeClip(editor.folder / "clip", recipe));
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    }

    HWND PlayButton() const { return GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION); }

    // The player leaves the last frame that it showed in the Preview window.
    int32_t FrameInPreview() const {
        const COLORREF shown = editor.PreviewColor();
        // -1 equals no frame number, so a foreign colour fails the comparison in PlayToTheEnd.
        return IsClipColor(shown) ? ClipFrameOf(shown) : -1;
    }

    // From a Play that has been posted.
    void PlayToTheEnd() {
        // STOP has to be seen first: the Play is only posted, and until it is taken the button may
        // still read PLAY, which would satisfy the second wait at once.
        ASSERT_TRUE(WaitUntil([&] { return TextOf(PlayButton()) == "STOP"; }));
        ASSERT_TRUE(WaitUntil([&] { return TextOf(PlayButton()) == "PLAY"; }));
        EXPECT_FALSE(editor.Find("#32770")); // no player that is refused for a missing device
        // Frames count from 0, so the last of 45 is 44.
        EXPECT_EQ(FrameInPreview(), frames - 1);
    }
};

TEST_F(Playing, APlayPostedRightAfterAnOpenPlaysToTheEnd) {
    editor.SaveAs(project);
    // Exit needs a project with nothing unsaved, hence the SaveAs before it.
    ASSERT_EQ(editor.Exit(), 0u);
    editor.Start();
    editor.Command(IDM_OPEN);
    const HWND dialog = editor.Dialog("Open Project");
    // The file name box has one of two ids, depending on the style of the common dialog.
    Type(dialog, GetDlgItem(dialog, cmb13) ? cmb13 : edt1, project);
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // Waits only for the dialog to go, not for the editor to settle, so that the Play can arrive
    // while the opening is still being finished.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_PLAY_PROJECT, 0);
    PlayToTheEnd();
}

TEST_F(Playing, AZoomWhilePlayingKeepsPlayingAndThePicturesComeAfterTheStop) {
    const HWND clip = editor.ItemWindows(IDC_VIDEO_AREA).at(0);
    const POINT inPicture{40, 30};
    ASSERT_TRUE(WaitUntil([&] { return IsClipColor(OnScreen(clip, inPicture)); }));

    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_PLAY_PROJECT, 0);
    // Posted like the Play, without a wait between them, so the zoom follows directly behind it in
    // the queue.
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_ZOOM_FIRST + 2, 0);
    PlayToTheEnd();
    // Looked up again, so that the check does not rely on the old handle outliving the zoom.
    const HWND zoomed = editor.ItemWindows(IDC_VIDEO_AREA).at(0);
    EXPECT_TRUE(WaitUntil([&] { return IsClipColor(OnScreen(zoomed, inPicture)); }));
}

} // namespace
