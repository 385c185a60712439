// Setting an effect up in the standard parameter dialog of the running editor, judged by the film
// and by the dialog when it opens again.

#include "common/modules.h"
#include "render/params/control_ids.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"

#include <bit>
#include <gtest/gtest.h>

namespace {

// The dialog's requests to a row's graph. The values are the bits of a float.
constexpr UINT setValueAt = WM_USER + 3;
constexpr UINT getValueAt = WM_USER + 10;

constexpr int endOfTime = 1000;
constexpr int top = 240;

struct EffectDialog : testing::Test {
    Editor editor;

    EffectDialog() {
        LoadAllFileDlls();
        for (const auto& [key, value] : {std::pair{"Width", "32"}, {"Height", "24"}})
            WritePrivateProfileStringA("OUTPUT_SETTINGS", key, value,
                                       (editor.folder / "mavek.ini").c_str());
    }

    HWND Graph(HWND dialog, int row = 0) const {
        return GetDlgItem(dialog, IDC_PARAMS_GRAPH + row);
    }

    std::vector<int> Reds(const std::string& name) {
        const std::string path = editor.folder / (name + ".AVI");
        editor.MakeSingleFile(path);
        const MediaFile file = OpenMediaFile(path, "AVI");
        std::vector<int> reds;
        for (int32_t frame = 0; frame < FrameCount(file); ++frame)
            reds.push_back(GetRValue(PixelAt(ReadFrame(file, frame, {32, 24}).value())));
        return reds;
    }

    HWND OpenAgain() {
        const HWND item = editor.ItemWindows(IDC_VIDEO_AREA).at(0);
        PostMessageA(item, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
        return editor.Dialog("Solid Color");
    }
};

} // namespace

// "1" is on the way to a larger value: the box takes it as it stands, and Enter takes the whole.
TEST_F(EffectDialog, SixteenTypedIntoABoxWhoseLeastIsTwoReachesTheFilm) {
    const std::string plugin = editor.folder / "least_red.vfx";
    ASSERT_TRUE(CopyFileA((ModuleFolder(nullptr) + "fixtures\\least_red.vfx").c_str(),
                          plugin.c_str(), false));
    editor.Start();
    editor.AddFile(plugin, IDM_ADD_EFFECT);
    editor.Command(IDM_EFFECTS_BIN);
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    const HWND dialog = editor.Dialog("Least Red");
    const HWND box = GetDlgItem(dialog, IDC_PARAMS_VALUE);
    editor.Focus(dialog, IDC_PARAMS_VALUE);
    editor.TypeKeys(box, "1");
    EXPECT_EQ(TextOf(box), "1");
    editor.TypeKeys(box, "6");
    EXPECT_EQ(TextOf(box), "16");
    PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    const std::vector<int> reds = Reds("sixteen");
    ASSERT_FALSE(reds.empty());
    for (size_t frame = 0; frame < reds.size(); ++frame)
        EXPECT_EQ(reds[frame], 16) << frame;
}

TEST_F(EffectDialog, ARampReachesTheFilmTheSavedProjectAndTheDialogAgain) {
    editor.Start();
    editor.AddFile(editor.folder / "basic.vfx", IDM_ADD_EFFECT);
    editor.Command(IDM_EFFECTS_BIN);
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    HWND dialog = editor.Dialog("Solid Color");
    editor.Press(dialog, IDC_PARAMS_LOCKED);
    SendMessageA(Graph(dialog), setValueAt, 0, std::bit_cast<uint32_t>(0.0f));
    SendMessageA(Graph(dialog), setValueAt, endOfTime, std::bit_cast<uint32_t>(float(top)));
    editor.Press(dialog, IDOK);

    editor.SaveAs(editor.folder / "ramp");
    editor.Command(IDM_NEW);
    editor.Open(editor.folder / "ramp.MVK");
    const std::vector<int> reds = Reds("ramp");
    ASSERT_GT(reds.size(), 2u);
    for (size_t frame = 0; frame < reds.size(); ++frame) {
        const int time = int(endOfTime * frame / (reds.size() - 1));
        EXPECT_EQ(reds[frame], top * time / endOfTime) << frame;
    }

    // Edited and cancelled, the dialog changes nothing.
    dialog = OpenAgain();
    EXPECT_TRUE(GetDlgItem(dialog, IDC_PARAMS_UNLOCKED)) << "the row is shown unlocked";
    EXPECT_EQ(SendMessageA(Graph(dialog), getValueAt, 0, endOfTime / 2), top / 2);
    SendMessageA(Graph(dialog), setValueAt, endOfTime / 2, std::bit_cast<uint32_t>(9.0f));
    editor.Press(dialog, IDCANCEL);
    EXPECT_EQ(Reds("again"), reds);

    // Nor does it count as a change: the editor ends without asking to save.
    editor.Command(IDM_EXIT);
    ASSERT_FALSE(editor.Find("#32770")) << "a question at the end";
    EXPECT_EQ(editor.WaitForEnd(), 0u);
}
