// Making a single file: stopped with Esc, and at 8 bits through a palette made from the film.

#include "tests/journeys/editor.h"
#include "tests/support/clips.h"
#include "tests/support/ffmpeg.h"
#include "windows/dialog_ids.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int width = 32, height = 24;
constexpr uint64_t frameBytes = width * height * 3;

struct MakingFiles : testing::Test {
    Editor editor;
    const std::string film = editor.folder / "film.AVI";

    MakingFiles() {
        LoadAllFileDlls();
        Set("Width", width);
        Set("Height", height);
    }

    void Set(const char* key, int value) {
        WritePrivateProfileStringA("OUTPUT_SETTINGS", key, std::to_string(value).c_str(),
                                   (editor.folder / "mavek.ini").c_str());
    }

    // Frame 0 of a clip is black.
    void PlaceClip(int frames) {
        editor.AddFile(MakeClip(editor.folder / "clip", {.frames = frames, .rate = 30}));
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    }

    // Top-down blue, green and red, as ffmpeg reads them.
    Bytes Pictures(const std::string& more = "") const {
        return FfmpegOutput(editor.folder, "-i film.AVI " + more + " -f rawvideo -pix_fmt bgr24");
    }
};

uint64_t SizeOf(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data))
        return 0;
    return uint64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

TEST_F(MakingFiles, EscapeStopsTheRenderAndTheBoxSaysThatTheFileHoldsWhatWasWritten) {
    constexpr int frames = 5000; // enough for the render to outlast the test's look at its file
    Set("HasAudio", 0);
    editor.Start();
    PlaceClip(frames);
    editor.Command(IDM_MAKE_FILE);
    const HWND dialog = editor.Dialog();
    Type(dialog, IDC_EXPORT_NAME, film);
    PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);

    // Once more than the headers are on the disk, so that the render has finished a frame.
    ASSERT_TRUE(WaitUntil([&] { return SizeOf(film) > 65536; }));
    PostMessageA(editor.MainWindow(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_EQ(editor.Answer(IDOK),
              "Rendering stopped.\n\nThe file holds what was written until then:\n" + film);

    const int32_t written = FrameCount(OpenMediaFile(film, "AVI"));
    EXPECT_GT(written, 0);
    EXPECT_LT(written, frames);
    EXPECT_EQ(Pictures().size(), written * frameBytes);
}

TEST_F(MakingFiles, BlackStaysBlackThroughAComputedPalette) {
    Set("BitDepth", 8);
    editor.Start();
    PlaceClip(30);
    editor.MakeSingleFile(film);
    const Bytes first = Pictures("-frames:v 1");
    ASSERT_EQ(first.size(), frameBytes);
    EXPECT_EQ(std::ranges::count(first, 0), std::ssize(first));
}

} // namespace
