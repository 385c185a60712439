// The 32-bit and the 64-bit program make the same film of the same project, byte for byte.

#include "shell/output_dialog/control_ids.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"

#include <gtest/gtest.h>

namespace {

// What the 64-bit program made of the project below. Both builds run this test, so a change of
// either that alters the film fails it; a deliberate change of the film renews this figure.
constexpr uint64_t filmChecksum = 4364415948056228934;

uint64_t Checksum(const Bytes& bytes) { // FNV-1a
    uint64_t sum = 0xcbf29ce484222325;
    for (const uint8_t byte : bytes)
        sum = (sum ^ byte) * 0x100000001b3;
    return sum;
}

TEST(WordSize, BothProgramsRenderAProjectToTheSameBytes) {
    Editor editor;
    editor.Start();
    LoadAllFileDlls();
    // Scaled, blended over each other, and with sound of two rates and depths to convert and mix.
    editor.AddFile(
        MakeClip(editor.folder / "lower",
                 {.frames = 20, .size = {80, 60}, .sound = MakeWaveFormat(22050, 16, 1)}));
    editor.AddFile(MakeClip(editor.folder / "upper", {.frames = 8,
                                                      .size = {40, 30},
                                                      .mark = 9,
                                                      .rate = 15,
                                                      .sound = MakeWaveFormat(11025, 8, 2)}));
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 90});
    editor.DragFromLibrary(1, IDC_VIDEO_AREA, {30, 30});
    editor.Command(IDM_OUTPUT_SETTINGS);
    Type(editor.Dialog(), IDC_WIDTH, "64");
    Type(editor.Dialog(), IDC_HEIGHT, "48");
    editor.Press(editor.Dialog(), IDOK);
    editor.SaveAs(editor.folder / "both");
    editor.MakeSingleFile(editor.folder / "film.AVI");
    ASSERT_EQ(editor.Exit(), 0u);

    EXPECT_EQ(Checksum(Contents(editor.folder / "film.AVI")), filmChecksum);
}

} // namespace
