// Working from thumbnails, from their making to the next start.

#include "shell/output_dialog/control_ids.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"

#include <gtest/gtest.h>

namespace {

TEST(Thumbnails, AreSavedWithTheProjectAndRenderTheSameFilmAtTheirOwnRate) {
    Editor editor;
    LoadAllFileDlls();
    const std::string project = editor.folder / "draft.MVK";
    editor.Start();
    editor.AddFile(MakeClip(editor.folder / "clip", {.frames = 30, .rate = 30}));
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    editor.Command(IDM_OUTPUT_SETTINGS);
    const HWND dialog = editor.Dialog();
    editor.Press(dialog, IDC_THUMBNAIL_SET);
    Type(dialog, IDC_FRAME_RATE, "10");
    editor.Press(dialog, IDOK);
    editor.Command(IDM_MAKE_THUMBNAILS);
    EXPECT_FALSE(editor.Find(nullptr, "Create Thumbnails"));
    editor.Command(IDM_USE_THUMBNAIL_SETTINGS);
    editor.SaveAs(project);
    ASSERT_EQ(editor.Exit(), 0u);

    // What the clip's own file holds from now on must not reach the film.
    MakeClip(editor.folder / "clip", {.frames = 30, .mark = 9, .rate = 30});
    editor.Start();
    editor.Open(project);
    editor.Command(IDM_USE_THUMBNAIL_SETTINGS);
    editor.MakeSingleFile(editor.folder / "draft.AVI");

    const MediaFile film = OpenMediaFile(editor.folder / "draft.AVI", "AVI");
    ASSERT_EQ(FrameCount(film), 10);
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(PixelAt(ReadFrame(film, frame, {16, 12}).value()), ClipColor(3 * frame));
}

// At 8 bits each entry is first rendered small for its palette: Cancel then must not be forgotten
// as its frames begin.
TEST(Thumbnails, CancelEndsTheRunAndNoEntryIsRenderedWhole) {
    constexpr int frames = 900;
    Editor editor;
    LoadAllFileDlls();
    WritePrivateProfileStringA("THUMBNAIL_SETTINGS", "BitDepth", "8",
                               (editor.folder / "mavek.ini").c_str());
    editor.Start();
    for (const char* name : {"first", "second"})
        editor.AddFile(MakeClip(editor.folder / name, {.frames = frames, .rate = 30}));

    // A command that renders takes its time before the editor is ready for the next step.
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_MAKE_THUMBNAILS, 0);
    editor.Press(editor.WaitFor(nullptr, "Create Thumbnails"), IDCANCEL);
    EXPECT_FALSE(editor.Find(nullptr, "Create Thumbnails"));
    const std::vector<std::string> made = ListFiles(editor.folder / "MVK*");
    ASSERT_LE(made.size(), 1u);
    if (!made.empty()) {
        EXPECT_LT(FrameCount(OpenMediaFile(editor.folder / made[0], "AVI")), frames);
    }
}

} // namespace
