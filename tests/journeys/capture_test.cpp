// Live capture on the simulated card, and what the editor makes of the clip.

#include "common/profile.h"
#include "mavek/media_types.h"
#include "shell/output_dialog/control_ids.h"
#include "tests/journeys/editor.h"
#include "tests/support/ffmpeg.h"
#include "tests/support/simulated_card.h"
#include "windows/dialog_ids.h"

#include <gtest/gtest.h>

namespace {

constexpr int width = 128;
constexpr int height = 96;

struct Capture : testing::Test {
    SimulatedCard card;
    Editor editor;
    HWND dialog = nullptr;

    void StartWithCardOutput(bool sound = false) {
        const std::string settings = editor.folder / "mavek.ini";
        const ProfileSection set{settings, "OUTPUT_SETTINGS"};
        WriteText(set, "FileType", "ani");
        WriteText(set, "FileName", "1:\\ROOT\\");
        WriteNumber(set, "HasAudio", sound);
        WriteNumber(set, "BitDepth", 24);
        WriteNumber(set, "Width", width);
        WriteNumber(set, "Height", height);
        WriteNumber(set, "MicroSecondsPerFrame", 33366);
        WriteNumber({settings, "COMPOSITION"}, "VideoOut", VIDEO_OUT_EXTERNAL);
        WriteNumber({settings, "LIBRARY"}, "ShowNotes", true);
        editor.Start();
        editor.Command(IDM_CAPTURE);
        dialog = editor.Dialog("Capture Video");
    }

    void Go(const std::string& name, const std::string& frames) {
        Type(dialog, IDC_CLIP_NAME, name);
        Type(dialog, IDC_CAPTURE_FRAMES, frames);
        editor.Press(dialog, IDC_CAPTURE_GO);
    }

    bool WaitForButton(const char* text) {
        const bool met =
            WaitUntil([&] { return TextOf(GetDlgItem(dialog, IDC_CAPTURE_GO)) == text; });
        editor.Settle();
        return met;
    }

    void Record(const std::string& name, int frames) {
        Go(name, std::to_string(frames));
        FinishRecording(frames);
    }

    void FinishRecording(int frames) {
        const size_t expected = card.Recorded().size() + frames;
        ASSERT_EQ(editor.Answer(IDOK), "Press OK to Start Recording");
        ASSERT_TRUE(WaitUntil([&] { return card.Recorded().size() == expected; }));
        ASSERT_TRUE(WaitForButton("GO"));
    }

    HWND FirstCell(const char* className) const {
        const HWND listing = GetDlgItem(editor.WaitFor("LibraryWindow"), IDC_LISTING);
        return ChildrenOf(listing, className).at(0);
    }

    std::string FirstTitle() const {
        return TextOf(ChildrenOf(FirstCell("ItemPicture"), "ItemTitle").at(0));
    }

    // Drops a clip of the Library on the timeline, and gives the frames that the card plays.
    std::vector<CardFrame> PlaceAndPlay(size_t cell, size_t frames) {
        editor.DragFromLibrary(cell, IDC_VIDEO_AREA, {1, 30});
        editor.Command(IDM_PLAY_PROJECT);
        const HWND play = GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION);
        EXPECT_TRUE(
            WaitUntil([&] { return card.Played().size() >= frames && TextOf(play) == "PLAY"; }));
        return card.Played();
    }
};

TEST_F(Capture, AClipIsRecordedPlayedAndRenderedForFfmpegInRealTime) {
    constexpr int frames = 20;
    StartWithCardOutput();
    EXPECT_TRUE(TextOf(GetDlgItem(dialog, IDC_CLIP_NAME)).starts_with("1:\\ROOT\\MAV_TMP_"));
    Type(dialog, IDC_CLIP_NOTES, "from the camera");
    Record("Take", frames);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_CAPTURE_FRAMES)), std::to_string(frames));
    editor.Press(dialog, IDOK);
    EXPECT_EQ(FirstTitle(), "Take");
    EXPECT_EQ(TextOf(FirstCell("ItemNotes")), "from the camera");

    std::vector<CardFrame> expected;
    for (int frame = 0; frame < frames; ++frame)
        expected.push_back({"1:\\ROOT\\Take.PVD", frame});
    EXPECT_EQ(PlaceAndPlay(0, frames), expected);

    editor.Command(IDM_OUTPUT_SETTINGS);
    Choose(editor.Dialog(), IDC_FILE_TYPE, "Video (*.avi)");
    editor.Press(editor.Dialog(), IDOK);
    editor.MakeSingleFile(editor.folder / "film.AVI");
    const Bytes film = FfmpegOutput(editor.folder, "-i film.AVI -f rawvideo -pix_fmt gray");
    ASSERT_EQ(film.size(), size_t(frames) * width * height);
    for (int frame = 0; frame < frames; ++frame) {
        const auto bottomRow = std::span(film).first((frame + 1) * width * height).last(width);
        EXPECT_EQ(CardInputNumber(bottomRow, 1), frame);
    }
}

TEST_F(Capture, CloseFirstStopsAnOpenEndedRecordingWithSoundInRealTime) {
    StartWithCardOutput(true);
    Go("0:\\Live", "");
    editor.Answer(IDOK);
    ASSERT_TRUE(WaitForButton("STOP"));
    EXPECT_TRUE(WaitUntil([&] {
        WIN32_FILE_ATTRIBUTE_DATA sound{};
        GetFileAttributesExA((editor.folder / "Disk0\\ROOT\\Live.WAV").c_str(),
                             GetFileExInfoStandard, &sound);
        return sound.nFileSizeLow > 20000 && card.Recorded().size() > 2;
    }));
    editor.Press(dialog, IDOK);
    ASSERT_TRUE(WaitForButton("GO"));
    EXPECT_EQ(FirstTitle(), "Live");
    editor.Press(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));

    const size_t pictureCell = 1; // behind that of its sound
    EXPECT_EQ(PlaceAndPlay(pictureCell, 2).at(1), (CardFrame{"0:\\ROOT\\Live.PVD", 1}));
    EXPECT_EQ(editor.ItemWindows(IDC_SOUND_AREA).size(), 1u);
}

TEST_F(Capture, AFailedCaptureIsReportedAndTheEntryToBeOverwrittenLivesOnInRealTime) {
    StartWithCardOutput();
    Record("Take", 5);

    card.Set("FailingCall", "DdrCompleteAnim");
    Go("Other", "2");
    editor.Answer(IDOK);
    editor.Dialog("Anim file Reader/Writer");
    EXPECT_EQ(editor.Answer(IDOK), "The card failed in DdrCompleteAnim.");
    editor.Dialog("MAVEK Composition");
    EXPECT_NE(editor.Answer(IDOK).find("1:\\ROOT\\Other"), std::string::npos);

    Go("Take", "2");
    EXPECT_TRUE(editor.Answer(IDNO).starts_with("Do you want to overwrite"));
    EXPECT_EQ(editor.Answer(IDOK), "Unable to Open File for Writing");
    editor.Press(dialog, IDOK);
    EXPECT_EQ(PlaceAndPlay(0, 5).size(), 5u);
}

TEST_F(Capture, AFilmIsNeverRenderedOverOneOfItsClipsOnTheCardInRealTime) {
    StartWithCardOutput();
    Record("Take", 4);
    editor.Press(dialog, IDOK);
    editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
    for (const char* name : {"Take", "1:\\TAKE.PVD"}) {
        editor.Command(IDM_MAKE_FILE);
        Type(editor.Dialog(), IDC_EXPORT_NAME, name);
        editor.Press(editor.Dialog(), IDOK);
        const std::string refusal = editor.Answer(IDOK);
        ASSERT_TRUE(refusal.starts_with("Cannot write to")) << name << ": " << refusal;
    }
    editor.MakeSingleFile("0:\\ROOT\\Take");
}

TEST_F(Capture, OverwritingAClipByItsNameOnTheCardRenewsItsEntryInRealTime) {
    StartWithCardOutput();
    Record("Take", 4);
    Go("TAKE.PVD", "9");
    editor.Answer(IDYES);
    FinishRecording(9);
    editor.Press(dialog, IDOK);
    EXPECT_EQ(PlaceAndPlay(0, 9).size(), 9u);
}

} // namespace
