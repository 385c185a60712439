/*
 * Works the output settings dialog through window messages and checks what reaches the output
 * sets. Run gives the steps to the dialog spy, which takes them while the dialog is open and then
 * presses OK; the result tells whether the settings were accepted, and complaints are found in
 * spy.boxes. Other tests call the functions around the dialog directly, to take settings from a
 * media file, check a palette source or apply a set to the menus, the buffers and the hold file.
 */
#include "common/dialog_controls.h"
#include "core/command_ids.h"
#include "render/hold_store.h"
#include "shell/output_dialog/control_ids.h"
#include "shell/output_dialog/files.h"
#include "shell/output_dialog/output_settings.h"
#include "tests/support/faults.h"
#include "tests/windows/editor_test.h"

namespace {

struct OutputDialog : EditorTest {
    // Set when the dialog opens, so the helpers that use it work only within the steps given to
    // Run.
    HWND dialog = nullptr;

    // Takes the steps in the open dialog and presses OK; cancels it when that is refused.
    bool Run(const std::function<void()>& steps) {
        spy.onDialog = [&](HWND window) {
            dialog = window;
            steps();
            // OK is sent, so it has been dealt with before the cancel is queued. After an accepted
            // OK the late cancel does not change the result.
            SendMessageA(dialog, WM_COMMAND, IDOK, 0);
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        return RunOutputSettingsDialog(app.mainWindow);
    }

    void Type(int id, const char* text) { SetControlText(dialog, id, text); }
    std::string Text(int id) { return ControlText(dialog, id); }
    void Click(int id) { SendDlgItemMessageA(dialog, id, BM_CLICK, 0, 0); }
    bool Enabled(int id) { return IsWindowEnabled(GetDlgItem(dialog, id)); }
    // Reads the control's own style bit, because IsWindowVisible would also depend on whether the
    // dialog around it is already shown.
    bool Shown(int id) { return GetWindowLongA(GetDlgItem(dialog, id), GWL_STYLE) & WS_VISIBLE; }

    void Pick(int id, int entry) {
        // Windows sends CBN_SELCHANGE for a user's choice but not for one set by CB_SETCURSEL, so
        // the dialog is told by hand.
        SelectInCombo(dialog, id, entry);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), 0);
    }

    void Scroll(int id, UINT message, int code) {
        // The bar's handle goes along in lParam, which is how a dialog with several bars and spins
        // tells them apart.
        SendMessageA(dialog, message, code, LPARAM(GetDlgItem(dialog, id)));
    }

    static bool IsGrey(UINT command) {
        return GetMenuState(app.mainMenu, command, MF_BYCOMMAND) & MF_GRAYED;
    }
};

TEST_F(OutputDialog, CommitsBothSetsAndFitsTheBuffersToThem) {
    ASSERT_TRUE(Run([&] {
        // Both sets start at 16 by 12 and keep that shape: a width of 641 gives 641 * 12 / 16 =
        // 480.75, cut to 480, and further down the thumbnail height of 60 gives a width of 80.
        Type(IDC_WIDTH, "641");
        Type(IDC_FRAME_RATE, "45");
        Click(IDC_STEREO);
        Click(IDC_16_BIT);
        Click(IDC_RATE_OTHER);
        Type(IDC_OTHER_RATE, "32.3");
        Click(IDC_THUMBNAIL_SET);
        // The other page shows its own 16 and not the 641 just typed, so changing pages has to
        // store one set and load the other.
        EXPECT_EQ(Text(IDC_WIDTH), "16");
        Type(IDC_HEIGHT, "60");
        Click(IDC_HAS_AUDIO);
        Click(IDC_FINAL_SET);
    }));
    const auto& [final, thumbnail] = output.sets;
    // The typed 45 frames a second is brought down to 30 on commit.
    EXPECT_EQ(std::tuple(final.width, final.height, final.fps), std::tuple(641, 480, 30));
    // 32.3 kHz is 32300 samples a second, each with two channels of two bytes.
    EXPECT_EQ(final.audioFormat.nAvgBytesPerSec, 32300u * 4);
    EXPECT_EQ(std::tuple(thumbnail.width, thumbnail.hasAudio), std::tuple(80, false));
    EXPECT_GE(render.composedFrame.size(), 641u * 480);
}

TEST_F(OutputDialog, ARefusedPageChangesNothing) {
    // A frequency of 96 brings a question and not a plain refusal; IDNO turns it down, so that
    // case ends like the others.
    spy.answer = IDNO;
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { Type(IDC_WIDTH, "99999999999"); }, "Not enough RAM to render this size image."},
        {[&] {
             // The size is typed on one page and the other page is then asked for, so a size too
             // large must not slip through by a change of page.
             Type(IDC_WIDTH, "32000");
             Click(IDC_THUMBNAIL_SET);
         },
         "Not enough RAM to render this size image."},
        {[&] {
             Click(IDC_RATE_OTHER);
             Type(IDC_OTHER_RATE, "96");
         },
         "You have entered an audio sampling frequency"},
        {[&] { Click(IDC_RATE_OTHER); }, "Please enter the audio sampling frequency"},
        // Sound that the editor would not read back from the film or from the spans it renders
        {[&] {
             Click(IDC_RATE_OTHER);
             Type(IDC_OTHER_RATE, "0.999");
         },
         "Please enter the audio sampling frequency"},
        {[&] {
             Click(IDC_RATE_OTHER);
             Type(IDC_OTHER_RATE, "192.001");
         },
         "Please enter the audio sampling frequency"},
    };
    for (const auto& [steps, complaint] : cases) {
        EXPECT_FALSE(Run(steps));
        ASSERT_FALSE(spy.boxes.empty());
        // Emptying the list in each round keeps a complaint from being credited to the next case.
        EXPECT_TRUE(std::exchange(spy.boxes, {}).back().text.starts_with(complaint));
    }
    EXPECT_EQ(ActiveSet().width, 16);
    EXPECT_EQ(ActiveSet().audioFormat.nSamplesPerSec, 22050u);
}

TEST_F(OutputDialog, AnEmptyDepthListIsFineForSoundAndRefusedForVideo) {
    ActiveSet().compressor.fccHandler = FourCC("NONO");
    EXPECT_FALSE(Run([&] { Pick(IDC_FILE_TYPE, -1); }));
    EXPECT_EQ(spy.boxes.back().text, "Unable to compress with the given parameters.");

    ASSERT_TRUE(Run([&] {
        // A file with sound alone needs no video compressor, so the same empty list no longer
        // stands in the way of OK, and the depth is still a valid 24 afterwards.
        Pick(IDC_FILE_TYPE, FILE_GetExtensionNum(FILE_TYPES_ALL, "WAV"));
        Pick(IDC_DEPTH, 0);
        EXPECT_FALSE(Enabled(IDC_HAS_VIDEO) || Enabled(IDC_WIDTH));
    }));
    EXPECT_EQ(std::tuple(ActiveSet().hasVideo, ActiveSet().bitDepth), std::tuple(false, 24));
    EXPECT_EQ(output.videoOut, VIDEO_OUT_NONE);
}

TEST_F(OutputDialog, AStoredSizeOfAnotherShapeSurvivesTheConstraint) {
    // 30 by 12 does not have the 4 to 3 shape. Merely opening the dialog and pressing OK must not
    // correct it.
    ActiveSet().width = 30;
    ASSERT_TRUE(Run([] {}));
    EXPECT_EQ(std::tuple(ActiveSet().width, ActiveSet().height), std::tuple(30, 12));
}

TEST_F(OutputDialog, BarsSpinsAndEditsKeepEachOtherWithinLimits) {
    ASSERT_TRUE(Run([&] {
        Type(IDC_GAIN, "25");
        EXPECT_EQ(Text(IDC_GAIN), "20");
        // The gain stands at its limit of 20, so the step right does nothing. The page and two
        // steps left take off 1.2 in all, which gives 18.8, and the track message without a moved
        // thumb must leave that alone.
        for (int code : {SB_LINERIGHT, SB_PAGELEFT, SB_LINELEFT, SB_LINELEFT, SB_THUMBTRACK})
            Scroll(IDC_GAIN_BAR, WM_HSCROLL, code);
        // Eight rounds push the threshold down to 0 and the frame rate up to 30, where both stop.
        // The width goes from 16 to 24, which makes the height 24 * 12 / 16 = 18.
        for (int i = 0; i < 8; ++i) {
            Scroll(IDC_THRESHOLD_BAR, WM_HSCROLL, SB_PAGELEFT);
            Scroll(IDC_FRAME_RATE_SPIN, WM_VSCROLL, SB_LINEUP);
            Scroll(IDC_WIDTH_SPIN, WM_VSCROLL, SB_LINEUP);
        }
        EXPECT_EQ(Text(IDC_FRAME_RATE), "30");
        EXPECT_EQ(Text(IDC_HEIGHT), "18");
        // A typed rate above 30 stays in the field while editing. A step down counts from it and
        // gives 44, while a step up falls back to the limit of 30.
        Type(IDC_FRAME_RATE, "45");
        Scroll(IDC_FRAME_RATE_SPIN, WM_VSCROLL, SB_LINEDOWN);
        EXPECT_EQ(Text(IDC_FRAME_RATE), "44");
        Scroll(IDC_FRAME_RATE_SPIN, WM_VSCROLL, SB_LINEUP);
        EXPECT_EQ(Text(IDC_FRAME_RATE), "30");
    }));
    EXPECT_DOUBLE_EQ(ActiveSet().masterGain, 18.8);
    EXPECT_EQ(ActiveSet().dynamicGainThreshold, 0);
}

TEST_F(OutputDialog, StandsWhereItsTemplateSaysAndGivesTheNamesTheirRoom) {
    Run([&] {
        // Dialog units scale with the dialog's font, so the expected places are converted through
        // the dialog and not written in pixels.
        const auto [left, top, right, bottom] = FromDialogUnits(dialog, 15, 19, 0, 0);
        EXPECT_EQ(CornerInOwner(dialog), std::pair(left, top));
        const std::pair<HWND, Corners> controls[] = {
            {FindWindowExA(dialog, nullptr, "Static", "Compressor:"),
             FromDialogUnits(dialog, 11, 89, 39, 9)},
            {GetDlgItem(dialog, IDC_COMPRESSOR_NAME), FromDialogUnits(dialog, 52, 89, 155, 9)},
            {GetDlgItem(dialog, IDC_PALETTE_NAME), FromDialogUnits(dialog, 144, 108, 64, 8)},
        };
        for (const auto& [control, place] : controls)
            EXPECT_EQ(PlaceInDialog(control), place);
    });
}

TEST_F(OutputDialog, EachPaletteDepthShowsItsOwnControls) {
    ASSERT_TRUE(Run([&] {
        // Entry 3 offers the palette button and entry 4 the number of colours, never both. Entry 4
        // is stored as 8 bits, and the 0 typed for it is raised to 1.
        Pick(IDC_DEPTH, 3);
        EXPECT_TRUE(Shown(IDC_CHANGE_PALETTE) && !Shown(IDC_COLORS));
        Pick(IDC_DEPTH, 4);
        EXPECT_TRUE(!Shown(IDC_CHANGE_PALETTE) && Shown(IDC_COLORS));
        Type(IDC_COLORS, "0");
    }));
    EXPECT_EQ(std::tuple(ActiveSet().bitDepth, ActiveSet().colorsInPalette), std::tuple(8, 1));
}

TEST_F(OutputDialog, SwitchingThumbnailsOffLeavesTheirPage) {
    // The dialog opens on the thumbnail page, so the click takes away the page in use and the
    // final page has to step in. The setting is already off before OK is pressed.
    output.settingsIndex = THUMBNAIL_SETTINGS;
    Run([&] {
        Click(IDC_USE_THUMBNAILS);
        EXPECT_TRUE(IsChecked(dialog, IDC_FINAL_SET) && !Enabled(IDC_THUMBNAIL_SET));
        EXPECT_FALSE(output.enableThumbnails);
    });
}

TEST_F(OutputDialog, TakesSettingsAndPalettesFromMediaFiles) {
    const std::string eightBits = MakeClip(folder / "a", {.size = {40, 12},
                                                          .bitCount = 8,
                                                          .rate = 30000,
                                                          .scale = 1001,
                                                          .sound = MakeWaveFormat(11025, 16, 2)});
    OutputSet set;
    ASSERT_TRUE(TakeSettingsOfFile(nullptr, eightBits, "AVI", set));
    // 30000 / 1001 gives the rate of 29.97. The clip has 8 bits, so the file itself is entered as
    // the source of the palette.
    EXPECT_EQ(std::tuple(set.width, set.fps, set.bitDepth, set.paletteFileName),
              std::tuple(40, 29.97f, depthWithPaletteFile, eightBits));
    EXPECT_EQ(set.audioFormat.nAvgBytesPerSec, 11025u * 4);
    // The file is 40 by 12, a shape that the constraint would not allow.
    EXPECT_FALSE(output.constrainAspectRatio);

    EXPECT_TRUE(CheckPaletteSource(nullptr, eightBits));
    // This name passes although no such file was made; the refusal is for a media file that has no
    // palette.
    EXPECT_TRUE(CheckPaletteSource(nullptr, "missing.PAL"));
    EXPECT_FALSE(CheckPaletteSource(nullptr, MakeClip(folder / "b")));
    EXPECT_TRUE(spy.boxes.back().text.starts_with("No Palette in File."));
}

TEST_F(OutputDialog, ApplyingFollowsTheDepthAndWhatThePluginCanDo) {
    // The external output is not available here, so applying has to fall back to the screen and
    // post the command for it, which Pump lets the fixture collect.
    output.videoOut = VIDEO_OUT_EXTERNAL;
    ApplyOutputSettings(80, 60);
    Pump();
    EXPECT_EQ(output.videoOut, VIDEO_OUT_SCREEN);
    EXPECT_EQ(commands, std::vector({IDM_VIDEO_OUT_SCREEN}));
    EXPECT_TRUE(IsGrey(IDM_VIDEO_OUT_BOTH) && IsGrey(IDM_CAPTURE));
    EXPECT_TRUE(IsGrey(IDM_NO_BACKGROUND_COLOR) && !output.noBackgroundColor);

    ActiveSet().bitDepth = 32;
    // A picture of this size at 32 bits is more than the buffers can be given. The two arguments
    // are the size to fall back to, so the width becomes 80.
    ActiveSet().width = ActiveSet().height = maxOutputSide;
    ApplyOutputSettings(80, 60);
    EXPECT_EQ(spy.boxes.back().caption, "Out of Memory");
    EXPECT_EQ(ActiveSet().width, 80);
    EXPECT_FALSE(IsGrey(IDM_NO_BACKGROUND_COLOR));
}

// A smaller size would not mend that, nor is memory short.
TEST_F(OutputDialog, ApplyingWithoutAPlaceForTheHoldFileNamesTheFileOnly) {
    ClearHoldStore(); // which deletes the file that the fixture made
    // The hold file can now be made neither beside the program nor in the temporary folder, which
    // leaves it no place at all.
    NoHoldFileBesideProgram blocked;
    holdSettings.holdFileName = blocked.beside;
    blocked.LoseTemporaryFolder(folder / "gone\\");
    ActiveSet().width = 32;
    ApplyOutputSettings(80, 60);
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(spy.boxes[0].text, "Trouble opening or writing file:\n" + blocked.beside);
    // Unlike after a lack of memory, the set keeps its 32 and does not fall back to 80.
    EXPECT_EQ(ActiveSet().width, 32);
}

} // namespace
