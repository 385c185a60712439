// Cutting a film with the mouse, judged by the files that come out.

#include "common/geometry.h"
#include "common/profile.h"
#include "tests/journeys/editor.h"
#include "tests/support/clips.h"

#include <gtest/gtest.h>

namespace {

// Of a first start
constexpr int fps = 30;
constexpr int pixelsPerFrame = 3;
constexpr int rowPitch = 61;

constexpr int clipFrames = 40;

POINT At(int frame, int row, int pixels = 0) {
    return {frame * pixelsPerFrame + pixels, row * rowPitch + rowPitch / 2};
}

struct Cutting : testing::Test {
    Editor editor;
    int clipCount = 0;

    Cutting() {
        LoadAllFileDlls();
        Set("Width", 32);
        Set("Height", 24);
    }

    void Set(const char* key, int value) {
        WritePrivateProfileStringA("OUTPUT_SETTINGS", key, std::to_string(value).c_str(),
                                   (editor.folder / "mavek.ini").c_str());
    }

    // From a fresh start at 30 and at 29.97 frames a second; the work is then left unsaved. The
    // steps are given the rate's name.
    void AtBothTapeRates(const std::function<void(const std::string&)>& steps) {
        for (const int microseconds : {33333, 33367}) {
            SCOPED_TRACE(microseconds);
            Set("MicroSecondsPerFrame", microseconds);
            editor.Start();
            clipCount = 0;
            steps(std::to_string(microseconds));
            editor.Command(IDM_EXIT);
            editor.Answer(IDNO);
            ASSERT_EQ(editor.WaitForEnd(), 0u);
        }
    }

    // The clips are marked 1, 2 and so on.
    void DropClip(int frame, int row) {
        const ClipRecipe recipe{.frames = clipFrames,
                                .mark = ++clipCount,
                                .rate = fps,
                                .sound = MakeWaveFormat(22050, 16, 1)};
        editor.AddFile(MakeClip(editor.folder / ("clip " + std::to_string(clipCount)), recipe));
        editor.DragFromLibrary(clipCount - 1, IDC_VIDEO_AREA, At(frame + 1, row, 1));
    }

    HWND Area() const { return GetDlgItem(editor.MainWindow(), IDC_VIDEO_AREA); }

    // The real pointer goes along, because the system reports on it whenever windows move.
    void Mouse(HWND window, UINT message, POINT inArea, WPARAM keys) {
        ClientToScreen(Area(), &inArea);
        SetCursorPos(inArea.x, inArea.y);
        editor.Settle();
        ScreenToClient(window, &inArea);
        PostMessageA(window, message, keys, MAKELPARAM(inArea.x, inArea.y));
        editor.Settle();
    }

    HWND Hold(POINT from, POINT to) {
        const HWND window = ChildWindowFromPoint(Area(), from);
        Mouse(window, WM_LBUTTONDOWN, from, 0);
        Mouse(window, WM_MOUSEMOVE, to, 0);
        return window;
    }

    void Drag(POINT from, POINT to) { Mouse(Hold(from, to), WM_LBUTTONUP, to, 0); }

    // Above the ticks, where a click moves the play marker.
    void ClickRuler(int frame) {
        const HWND ruler = GetDlgItem(editor.MainWindow(), IDC_RULER);
        const LPARAM at = MAKELPARAM(frame * pixelsPerFrame + 1, 2);
        PostMessageA(ruler, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageA(ruler, WM_LBUTTONUP, 0, at);
        editor.Settle();
    }

    void Split(POINT at) {
        editor.Command(IDM_SPLIT_TOOL);
        Drag(at, at);
    }

    struct Film {
        std::vector<COLORREF> colors; // of each frame
        Bytes sound;
        bool operator==(const Film&) const = default;
    };

    Film Render(const std::string& name) {
        const std::string path = editor.folder / (name + ".AVI");
        editor.MakeSingleFile(path);
        const MediaFile file = OpenMediaFile(path, "AVI");
        Film film{.sound = ReadSound(file, 0, SampleCount(file)).value()};
        for (int32_t frame = 0; frame < FrameCount(file); ++frame)
            film.colors.push_back(PixelAt(ReadFrame(file, frame, {32, 24}).value()));
        return film;
    }
};

void Append(std::vector<COLORREF>& colors, int mark, int from, int to) {
    for (int frame = from; frame < to; ++frame)
        colors.push_back(ClipColor(frame, mark));
}

TEST_F(Cutting, TrimsMovesAndASplitReachTheSavedProjectAndTheFilm) {
    editor.Start();
    DropClip(0, 0);
    DropClip(80, 1);
    Drag(At(0, 0, 2), At(10, 0));
    Drag(At(20, 0), At(10, 0));
    Drag(At(90, 1), At(42, 0)); // snaps to the end of the first clip, at 30
    Split(At(50, 0));
    Drag(At(50, 0, 2), At(60, 0));
    Drag(At(64, 0), At(150, 2));
    editor.Command(IDM_UNDO);

    // Saving in the middle of a drag keeps the item, where it has got to.
    Hold(At(64, 0), At(54, 0));
    editor.SaveAs(editor.folder / "cut");
    editor.Command(IDM_NEW);
    editor.Open(editor.folder / "cut.MVK");
    EXPECT_EQ(editor.ItemWindows(IDC_SOUND_AREA).size(), 3u);

    std::vector<COLORREF> expected;
    Append(expected, 1, 10, 40);
    Append(expected, 2, 0, 20);
    Append(expected, 2, 30, 40);
    EXPECT_EQ(Render("film").colors, expected);
}

// In relative mode, a clip dragged by its end takes along the clip that ends before it. Where that
// cannot go further, the clip after them makes way instead, and the film keeps every distance.
TEST_F(Cutting, ARelativeMoveByTheEndNearTheStartKeepsTheSpacingInTheFilm) {
    editor.Start();
    DropClip(0, 0);
    DropClip(30, 1);
    DropClip(100, 0);
    // By the button: a key pressed while the Preview catches up with the drop is thrown away, as
    // keys are during all such work.
    editor.Command(IDM_RELATIVE_MODE);
    ASSERT_EQ(TextOf(GetDlgItem(editor.MainWindow(), IDM_RELATIVE_MODE_OFF)), "RELATIVE");
    {
        const HWND window = Hold(At(60, 1), At(0, 1));
        Mouse(window, WM_MOUSEMOVE, At(60, 1), 0); // a late report of where the pointer was
        Mouse(window, WM_LBUTTONUP, At(0, 1), 0);
    }

    const Film film = Render("film");
    ASSERT_EQ(film.colors.size(), 170u);
    EXPECT_EQ(film.colors[50], ClipColor(20, 2));
    std::vector<COLORREF> expected;
    Append(expected, 3, 0, 40);
    EXPECT_EQ(std::vector(film.colors.begin() + 130, film.colors.end()), expected);
}

TEST_F(Cutting, ACutClipIsPastedWhereItsMarkerIsLeftAndUndoingAndRedoingThePasteReachTheFilm) {
    editor.Start();
    DropClip(0, 0);
    DropClip(50, 0);
    Drag(At(60, 0), At(60, 0));
    editor.Command(IDM_CUT);
    ASSERT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 1u);

    editor.Command(IDM_PASTE);
    const std::vector<HWND> markers = ChildrenOf(Area(), "PasteWnd");
    ASSERT_EQ(markers.size(), 1u);
    const RECT marker = PlaceInParent(markers[0]);
    const POINT onMarker{marker.left + 2, marker.top + 2};
    Mouse(markers[0], WM_LBUTTONDOWN, onMarker, 0);
    Mouse(markers[0], WM_MOUSEMOVE, At(45, 1), 0);
    Mouse(markers[0], WM_LBUTTONUP, At(45, 1), 0);
    Mouse(markers[0], WM_LBUTTONDOWN, At(100, 3), 0); // away from the marker
    ASSERT_TRUE(ChildrenOf(Area(), "PasteWnd").empty());
    ASSERT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 2u);

    editor.Command(IDM_UNDO);
    EXPECT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 1u);
    editor.Command(IDM_REDO);
    editor.SaveAs(editor.folder / "pasted");
    editor.Command(IDM_NEW);
    editor.Open(editor.folder / "pasted.MVK");
    ASSERT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 2u);

    const Film film = Render("film");
    ASSERT_EQ(film.colors.size(), 85u);
    std::vector<COLORREF> first(film.colors.begin(), film.colors.begin() + 40);
    std::vector<COLORREF> pasted(film.colors.begin() + 45, film.colors.end());
    std::vector<COLORREF> expected;
    Append(expected, 1, 0, 40);
    EXPECT_EQ(first, expected);
    expected.clear();
    Append(expected, 2, 0, 40);
    EXPECT_EQ(pasted, expected);
}

TEST_F(Cutting, SplittingAFadingSourceOfATransitionChangesNoFrameAndNoSample) {
    AtBothTapeRates([&](const std::string& rate) {
        DropClip(0, 0);
        DropClip(20, 2);
        editor.AddFile(editor.folder / "dissolve.tra", IDM_ADD_TRANSITION);
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, At(30, 1));
        editor.Command(IDM_SHOW_VIDEO_LEVELS);
        Mouse(ChildWindowFromPoint(Area(), At(25, 0)), WM_RBUTTONDOWN, At(25, 0), MK_CONTROL);
        const Film whole = Render("whole " + rate);
        ASSERT_EQ(whole.colors.size(), 60u);
        EXPECT_NE(whole.colors[10], ClipColor(10, 1));

        Split(At(13, 0));
        Split(At(31, 2));
        ASSERT_EQ(editor.ItemWindows(IDC_VIDEO_AREA).size(), 5u);
        const Film split = Render("split " + rate);
        EXPECT_EQ(split.colors, whole.colors);
        EXPECT_TRUE(split.sound == whole.sound);
        editor.Command(IDM_SHOW_VIDEO_LEVELS);
    });
}

// Dropped within reach of another clip's end, a clip starts on the frame after that clip's last,
// and the film holds every frame of both.
TEST_F(Cutting, AClipDroppedBehindAnotherFollowsItFrameForFrame) {
    AtBothTapeRates([&](const std::string& rate) {
        DropClip(0, 0);
        DropClip(42, 0); // two frames after the end
        std::vector<COLORREF> expected;
        Append(expected, 1, 0, clipFrames);
        Append(expected, 2, 0, clipFrames);
        const Film film = Render("film " + rate);
        EXPECT_EQ(film.colors.size(), expected.size());
        EXPECT_EQ(film.colors, expected);
    });
}

// As at a first start, the Preview shows nothing on the way of a drag. Once the drag or a render is
// over, it shows what the film has under the marker.
TEST_F(Cutting, AfterADragOrARenderThePreviewShowsTheFrameUnderTheMarker) {
    editor.Start();
    DropClip(0, 0);
    ClickRuler(30);
    ASSERT_TRUE(editor.PreviewShows(ClipColor(30, 1)));
    Drag(At(clipFrames, 0, -1), At(20, 0)); // the end, past the marker, which follows it to 19
    EXPECT_TRUE(editor.PreviewShows(ClipColor(19, 1)));
    ClickRuler(5);
    ASSERT_TRUE(editor.PreviewShows(ClipColor(5, 1)));
    Film film = Render("trimmed");
    ASSERT_EQ(film.colors.size(), 20u);
    EXPECT_EQ(film.colors[19], ClipColor(19, 1));
    EXPECT_TRUE(editor.PreviewShows(film.colors[19])) << "the render leaves the marker at its end";

    // A level point added at 10, half way up, and dragged down to the bottom of the row. Each
    // changes the frame under the marker.
    editor.Command(IDM_SHOW_VIDEO_LEVELS);
    ClickRuler(15);
    ASSERT_TRUE(editor.PreviewShows(ClipColor(15, 1)));
    const HWND clip = ChildWindowFromPoint(Area(), At(10, 0));
    Mouse(clip, WM_RBUTTONDOWN, At(10, 0), MK_CONTROL);
    Mouse(clip, WM_RBUTTONUP, At(10, 0), 0);
    ASSERT_TRUE(WaitUntil([&] { return editor.PreviewColor() != ClipColor(15, 1); }));
    const COLORREF halfWay = editor.PreviewColor();
    const POINT low{At(10, 0).x, rowPitch - 4};
    Mouse(clip, WM_RBUTTONDOWN, At(10, 0), 0);
    Mouse(clip, WM_MOUSEMOVE, low, 0);
    Mouse(clip, WM_RBUTTONUP, low, 0);
    ASSERT_TRUE(WaitUntil([&] { return editor.PreviewColor() != halfWay; }));
    const COLORREF dragged = editor.PreviewColor();
    film = Render("faded");
    EXPECT_EQ(dragged, film.colors[15] & RGB(0xF8, 0xF8, 0xF8));
}

TEST_F(Cutting, WithoutASettingsFileADroppedClipPlaysInRealTimeAndRenders) {
    ASSERT_TRUE(RemoveFile(editor.folder / "mavek.ini"));
    editor.Start();
    DropClip(-1, 0);
    const HWND play = GetDlgItem(editor.MainWindow(), IDM_PLAY_SELECTION);
    PostMessageA(editor.MainWindow(), WM_COMMAND, IDM_PLAY_SELECTION, 0);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(play) == "STOP"; }));
    ASSERT_TRUE(WaitUntil([&] { return TextOf(play) == "PLAY"; }));

    // The built-in rate is half the clip's.
    const Film film = Render("film");
    ASSERT_EQ(film.colors.size(), size_t(clipFrames / 2));
    EXPECT_EQ(ClipFrameOf(film.colors[10]), 20);
}

} // namespace
