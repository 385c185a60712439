/*
 * Plays clips in the running editor and checks what may happen beside playback, then how the
 * preview, the status bar hint, the floater and the library list keep up with changes. Reading a
 * frame under the player stops it, so the pictures on the clips have to keep out of its way. Tests
 * place clips, give commands and let queued painting run with TakeMessages before they judge the
 * result.
 */
#include "running_editor.h"

#include "common/files.h"
#include "common/geometry.h"
#include "common/text.h"
#include "core/playback.h"
#include "core/status_bar.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/view.h"
#include "mavek/media.h"
#include "model/lists.h"
#include "render/play_list.h"
#include "tests/support/clips.h"
#include "windows/floater.h"
#include "windows/preview.h"
#include "windows/library/entries.h"
#include "windows/timeline/item_window_data.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/selection.h"

namespace {

constexpr int fps = 30;

struct Playing : RunningEditor {
    // A clip of its own file, long enough to play through any of these tests.
    Item& PlaceClip(int startFrame, ClipRecipe recipe = {.frames = 900, .rate = fps}) {
        // The library size makes the name unique, starting with "clip 0", and back() is then the
        // source just added.
        const std::string name = "clip " + std::to_string(LibrarySources.size());
        AddFileToLibrary("avi", MakeClip(folder / name, recipe), "");
        // The out point is the end of the last frame less outPointMargin: 900 frames at 30 a
        // second give 30000 ms minus that margin.
        Item* item = CreateItem(*LibrarySources.back(),
                                {.start = FramesToMs(startFrame),
                                 .outPoint = FramesToMs(recipe.frames) - outPointMargin,
                                 .name = name});
        if (!item)
            throw std::runtime_error("the clip cannot be placed");
        UpdateItemWindows();
        return *item;
    }

    // The plug-in's player stops by itself when something reads a frame under it.
    static bool PlayerGoesOn() {
        // The flag alone does not tell that the plug-in's player has ended by itself, so its
        // position is asked for too; a negative one counts as stopped.
        return playback.playing && FILE_Position(playback.playModule, 0) >= 0;
    }

    static bool HasPictures(const Item& item) {
        const ItemWndData* data = WindowDataOf(item);
        return data && data->pictureStrip.has_value();
    }
};

TEST_F(Playing, CommandsThatChangeNoFrameLeaveItPlayingAndThePicturesComeAfterTheStop) {
    const Item& clip = PlaceClip(0);
    // With a path set, IDM_SAVE in the list below can write without asking for a name.
    app.projectPath = folder / "kept.MVK";
    Do(IDM_PLAY_PROJECT);
    ASSERT_TRUE(PlayerGoesOn());
    // The list is built before its first command runs, so IDM_ZOOM_FIRST + view.zoomLevel returns
    // to the zoom level the test began with. The marker and waveform commands stand twice, to flip
    // each setting and to flip it back.
    for (const int command :
         {IDM_ZOOM_FIRST, IDM_ZOOM_FIRST + view.zoomLevel, IDM_TITLES_ONLY, IDM_END_PICTURES,
          IDM_FILMSTRIPS, IDM_SAVE, IDM_HELP, IDM_SPLIT_SCREEN, IDM_VIDEO_OUT_SCREEN,
          IDM_SHOW_MARKERS, IDM_SHOW_MARKERS, IDM_SHOW_WAVEFORMS, IDM_SHOW_WAVEFORMS}) {
        Do(command);
        EXPECT_TRUE(PlayerGoesOn()) << command;
    }
    EXPECT_TRUE(FileExists(app.projectPath));
    // Painting has had its chance after each command, but pictures made now would have been read
    // under the player.
    EXPECT_FALSE(HasPictures(clip));

    StopPlaying();
    TakeMessages();
    EXPECT_TRUE(HasPictures(clip));
}

TEST_F(Playing, PlayRightAfterAnOpenOrAGotoIsNotStoppedByThePicturesThatAreStillToBePainted) {
    PlaceClip(0);
    // The first clip ends at frame 900 and this one starts at 3000, which gives the goto case a
    // long way to go and return.
    PlaceClip(3000);
    const std::string project = folder / "two clips.MVK";
    WillChoose(project);
    Do(IDM_SAVE_AS);

    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"open",
         [&] {
             WillChoose(project);
             RunCommand(IDM_OPEN);
         }},
        {"goto",
         [] {
             RunCommand(IDM_GOTO_END);
             RunCommand(IDM_GOTO_BEGINNING);
         }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        StopPlaying();
        TakeMessages();
        // No messages are taken between this step and the play command, so the painting that the
        // step calls for is still waiting when playback starts.
        row.before();
        RunCommand(IDM_PLAY_PROJECT);
        TakeMessages();
        EXPECT_TRUE(PlayerGoesOn());
        EXPECT_TRUE(HasPictures(*VideoItems.at(0)));
    }
}

// The hint box lies at the left of the status bar, in front of the progress box.
int InkInHintBox() {
    const RECT client = ClientRect(app.mainWindow);
    const WindowDC dc(app.mainWindow);
    int inked = 0;
    // Only pure black counts, the colour that the hint's text adds. The area is the foot of the
    // client area, as high as the status bar and ending where the progress box begins.
    for (int y = client.bottom - app.statusBarHeight; y < client.bottom; ++y)
        for (int x = 0; x < app.progressBox.left; ++x)
            inked += GetPixel(dc, x, y) == RGB(0, 0, 0);
    return inked;
}

TEST_F(Playing, ADoubleClickOnAClipThatCannotPlayFromItsFileSaysWhyInTheStatusBar) {
    ASSERT_TRUE(prefs.showStatusBar);
    // The padding decides the case: the clip made with 512 plays from its file, while the one made
    // with 0 does not and has to give its reason in the hint box.
    for (const int32_t padding : {512, 0}) {
        SCOPED_TRACE(padding);
        ClearComposition();
        const Item& clip = PlaceClip(0, {.frames = 90, .rate = fps, .paddingSize = padding});
        TakeMessages();
        // A hint left from before would count as ink, so the box is emptied and checked first.
        ShowStatusHint(app.mainWindow, IDH_NONE);
        ASSERT_EQ(InkInHintBox(), 0);
        SendMessageA(clip.window, WM_LBUTTONDBLCLK, 0, MAKELPARAM(20, 30));
        EXPECT_EQ(playback.playing, padding != 0);
        EXPECT_EQ(InkInHintBox() > 0, padding == 0);
        StopPlaying();
    }
    EXPECT_TRUE(spy.boxes.empty());
}

struct PreviewWindow : Playing {
    PreviewWindow() { Do(IDM_VIDEO_OUT_SCREEN); }

    // Members are initialised before the constructor's body runs, so the preview opens with this
    // background and the level graphs already in force.
    const Override<COLORREF> black{output.backgroundColor, RGB(0, 0, 0)};
    const Override<bool> levelGraphs{prefs.showTransparencyOn, true};

    static COLORREF Shown() {
        // The mask drops the low three bits of each channel, so that small rounding differences do
        // not count: 0x1F and 0x18 both give 0x18.
        const RECT client = ClientRect(app.previewWindow);
        return GetPixel(WindowDC(app.previewWindow), client.right / 2, client.bottom / 2) &
               RGB(0xF8, 0xF8, 0xF8);
    }

    static void ShowMarkerAt(int32_t frame) {
        MovePlayMarker(FramesToMs(frame));
        PreviewAtTime(FramesToMs(frame));
    }
};

TEST_F(PreviewWindow, FollowsAnUndoAndARedoOfALevelPointUnderTheMarker) {
    const Item& clip = PlaceClip(0);
    constexpr int frame = 20;
    ShowMarkerAt(frame);
    ASSERT_EQ(Shown(), ClipColor(frame));

    // Ctrl and the right button add a point at half level.
    POINT point{MsToX(FramesToMs(frame)), 30};
    // The marker's x is known in the video area but the message needs it in the clip's window.
    // Only x is taken from the mapped point; 30 is already a height in the clip's window.
    MapWindowPoints(app.videoArea, clip.window, &point, 1);
    PostMessageA(clip.window, WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(point.x, 30));
    TakeMessages();
    const COLORREF faded = Shown();
    ASSERT_NE(faded, ClipColor(frame));
    // The faded colour was there before this explicit redraw, so the preview followed the new
    // point by itself; the redraw confirms that it was the right colour.
    ShowMarkerAt(frame);
    ASSERT_EQ(Shown(), faded);

    Do(IDM_UNDO);
    EXPECT_EQ(Shown(), ClipColor(frame));
    Do(IDM_REDO);
    EXPECT_EQ(Shown(), faded);
}

TEST_F(PreviewWindow, ShowsTheBackgroundAfterAnOpenThatFailed) {
    PlaceClip(0);
    ShowMarkerAt(5);
    ASSERT_EQ(Shown(), ClipColor(5));
    const std::string broken = folder / "broken.MVK";
    Store(broken, Noise(300, 1));
    // Otherwise the open could first ask about saving the placed clip, and the count of boxes
    // below would be off.
    app.projectModified = false;
    WillChoose(broken);
    Do(IDM_OPEN);
    ASSERT_EQ(spy.boxes.size(), 1u) << spy.boxes.at(0).text; // the reader says why
    EXPECT_EQ(Shown(), output.backgroundColor);
}

TEST_F(Playing, TheFloaterCountsAnInstanceThatIsAddedBesideTheCurrentItem) {
    if (!app.floaterWindow)
        Do(IDM_SHOW_FLOATER);
    Item& clip = PlaceClip(0, {.frames = 30, .rate = fps});
    MakeItemCurrent(clip);
    const HWND text = GetWindow(app.floaterWindow, GW_CHILD);
    const std::string before = WindowText(text);
    ASSERT_EQ(before, BuildItemInfoText(&clip));

    // The new instance shares the source but is not made current. The floater's text must change
    // all the same, because it still describes the first clip and that clip's source is now used
    // twice.
    CreateItem(*clip.source, {.videoRow = 1, .soundRow = 1, .outPoint = clip.outPoint});
    TakeMessages();
    EXPECT_NE(WindowText(text), before);
    EXPECT_EQ(WindowText(text), BuildItemInfoText(&clip));
}

TEST_F(Playing, ChoosingTheBinAlreadyShownShowsItFromTheTop) {
    // Twelve clips are more than the list shows at once, so a page down really moves it; the
    // assertions below make sure of that.
    for (int clip = 0; clip < 12; ++clip)
        AddFileToLibrary("avi", MakeClip(folder / ("bin " + std::to_string(clip))), "");
    Do(IDM_MEDIA_BIN);
    SendMessageA(app.listingWindow, WM_VSCROLL, SB_PAGEDOWN, 0);
    TakeMessages();
    ASSERT_GT(app.firstShownLibraryItem, 0);
    ASSERT_GT(GetScrollPos(app.listingWindow, SB_VERT), 0);

    // The place in the list is kept both in app.firstShownLibraryItem and in the scroll bar, and
    // the two have to go back together.
    Do(IDM_MEDIA_BIN);
    EXPECT_EQ(app.firstShownLibraryItem, 0);
    EXPECT_EQ(GetScrollPos(app.listingWindow, SB_VERT), 0);
}

} // namespace
