// The View menu.

#include "shell/commands/commands.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "core/time.h"
#include "core/ui.h"
#include "core/view.h"
#include "render/waveform.h"
#include "shell/layout.h"
#include "windows/floater.h"
#include "windows/library/library_window.h"
#include "windows/library/listing.h"
#include "windows/preview.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"

#include <commdlg.h>

namespace {

// Limits in points for both font dialogs, which apply them through CF_LIMITSIZE.
constexpr int leastFontPoints = 6;
constexpr int mostFontPoints = 14;

// The Preview window goes away for external output and is created for the other two choices if it
// is not there yet.
void ChooseVideoOut(int id, VideoOut videoOut) {
    if (videoOut == VIDEO_OUT_EXTERNAL)
        DestroyPreviewWindow();
    else if (!app.previewWindow)
        CreatePreviewWindow(app.mainWindow);
    CheckOneOf({IDM_VIDEO_OUT_EXTERNAL, IDM_VIDEO_OUT_SCREEN, IDM_VIDEO_OUT_BOTH}, id);
    output.videoOut = videoOut;
    // Comes last, so that the current frame is shown through the new output and in a window that
    // already exists.
    PreviewAtTime(FramesToMs(view.position));
}

// Three choices are kept in two flags that are not both set here: titles, end pictures, or
// neither, which means filmstrips.
void ChoosePictures(int id) {
    const bool titles = id == IDM_TITLES_ONLY;
    const bool endPictures = id == IDM_END_PICTURES;
    // Choosing the same display again leaves the item pictures alone, so they need not be made
    // anew.
    if (prefs.showByTitle == titles && prefs.showByEndPictures == endPictures)
        return;
    prefs.showByTitle = titles;
    prefs.showByEndPictures = endPictures;
    CheckOneOf({IDM_TITLES_ONLY, IDM_FILMSTRIPS, IDM_END_PICTURES}, id);
    ResetItemPictures();
    InvalidateAreas(true);
}

void ToggleVideoLevels() {
    Toggle(prefs.showTransparencyOn, IDM_SHOW_VIDEO_LEVELS);
    // The false leaves the old background unerased, so the area is drawn over without a blank
    // moment between.
    InvalidateRect(app.videoArea, nullptr, false);
}

void ToggleVolume() {
    Toggle(prefs.showVolumeOn, IDM_SHOW_VOLUME);
    InvalidateRect(app.soundArea, nullptr, false);
}

void ToggleMarkers() {
    Toggle(prefs.showMarkers, IDM_SHOW_MARKERS);
    // The areas and the ruler are separate windows, so each needs its own repaint.
    InvalidateAreas();
    InvalidateRect(app.rulerWindow, nullptr, false);
}

void ToggleWaveforms() {
    // Switching off frees the waveforms and switching on builds them. If building fails, the
    // second Toggle takes the first one back, so that preference and menu mark both say off.
    if (!Toggle(prefs.showWaveforms, IDM_SHOW_WAVEFORMS))
        FreeSoundWaveforms();
    else if (!BuildSoundWaveforms())
        Toggle(prefs.showWaveforms, IDM_SHOW_WAVEFORMS);
    // The item bitmaps have to be dropped before the area repaints, or it could show them with the
    // old setting.
    InvalidateSoundItemBitmaps();
    InvalidateRect(app.soundArea, nullptr, false);
}

void SplitScreen() {
    // Half the window, but no lower than the splitter may go: with a height of 800 and a limit of
    // 350, the result is 350 and not 400.
    SetSplitterPosition(std::min<int>(app.clientHeight / 2, SplitterLimits().bottom));
}

void ToggleStatusBar() {
    SetStatusBarShown(Toggle(prefs.showStatusBar, IDM_SHOW_STATUS_BAR));
}

void ToggleLibrary() {
    const bool wasOpen = app.libraryOpen;
    if (wasOpen)
        PostMessageA(app.libraryWindow, WM_CLOSE, 0, 0);
    // The close is only posted, so app.libraryOpen may still be true here; the mark therefore goes
    // by wasOpen. The && opens the window only if it was closed, and a failed opening leaves the
    // command unmarked.
    CheckCommand(IDM_SHOW_LIBRARY, !wasOpen && OpenLibraryWindow(app.mainWindow));
}

void ToggleFloater() {
    if (app.floaterWindow)
        CloseItemFloater();
    else
        OpenItemFloater(app.mainWindow);
    // Read after the call, so that the mark tells whether there is a floater now, also when
    // opening failed.
    CheckCommand(IDM_SHOW_FLOATER, app.floaterWindow != nullptr);
}

// A raster font comes at its own size, whatever its description asks for. The dialog starts from
// the size in use, so that it takes its first choice back within its limits.
LOGFONTA AsInUse(HFONT font, LOGFONTA description) {
    const WindowDC dc(app.mainWindow);
    const Selected selected(dc, font);
    TEXTMETRICA metrics{};
    // A negative lfHeight asks for the height of the characters without the internal leading: a
    // font 16 high with a leading of 3 gives -13. If the metrics cannot be read, the description
    // goes back unchanged.
    if (GetTextMetricsA(dc, &metrics))
        description.lfHeight = -(metrics.tmHeight - metrics.tmInternalLeading);
    return description;
}

// Answers with the old font, which must last until no window uses it; empty when nothing changed.
GdiObject<HFONT> ReplaceFont(HFONT& font, LOGFONTA& description) {
    // The dialog works on a copy, so cancelling leaves the caller's description as it was.
    LOGFONTA chosen = AsInUse(font, description);
    CHOOSEFONTA dialog{.lStructSize = sizeof dialog,
                       .hwndOwner = app.mainWindow,
                       .lpLogFont = &chosen,
                       .Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_LIMITSIZE,
                       .nSizeMin = leastFontPoints,
                       .nSizeMax = mostFontPoints};
    // Null covers both a cancelled dialog and a font that could not be made.
    const HFONT made = ChooseFontA(&dialog) ? CreateFontIndirectA(&chosen) : nullptr;
    if (!made)
        return {};
    // Stored only once the font exists, so that font and description keep belonging together.
    description = chosen;
    return GdiObject<HFONT>(std::exchange(font, made));
}

void ChooseInterfaceFont() {
    // The old font is held until the end of this block, after the layout calls have gone over to
    // the new one.
    if (const auto old = ReplaceFont(ui.interfaceFont, ui.interfaceLogFont)) {
        InvalidateRect(app.mainWindow, nullptr, true);
        LayoutMainWindow();
        RefreshRuler();
        LayoutLibraryBar();
    }
}

void ChooseNotesFont() {
    // Cells and item info are redone while the old font still exists, as in ChooseInterfaceFont.
    if (const auto old = ReplaceFont(ui.notesFont, ui.notesLogFont)) {
        RebuildLibraryCells();
        ShowItemInfo(view.currentItem);
    }
}

constexpr Command commands[] = {
    {IDM_VIDEO_OUT_EXTERNAL, [] { ChooseVideoOut(IDM_VIDEO_OUT_EXTERNAL, VIDEO_OUT_EXTERNAL); }},
    // The player may go on drawing into the Preview window, but not into one that is destroyed.
    {IDM_VIDEO_OUT_SCREEN, [] { ChooseVideoOut(IDM_VIDEO_OUT_SCREEN, VIDEO_OUT_SCREEN); },
     keepsPlaying},
    {IDM_VIDEO_OUT_BOTH, [] { ChooseVideoOut(IDM_VIDEO_OUT_BOTH, VIDEO_OUT_BOTH); }, keepsPlaying},
    {IDM_TITLES_ONLY, [] { ChoosePictures(IDM_TITLES_ONLY); }, keepsPlaying},
    {IDM_FILMSTRIPS, [] { ChoosePictures(IDM_FILMSTRIPS); }, keepsPlaying},
    {IDM_END_PICTURES, [] { ChoosePictures(IDM_END_PICTURES); }, keepsPlaying},
    {IDM_SHOW_VIDEO_LEVELS, ToggleVideoLevels, keepsPlaying},
    {IDM_SHOW_VOLUME, ToggleVolume, keepsPlaying},
    {IDM_SHOW_MARKERS, ToggleMarkers, keepsPlaying},
    {IDM_SHOW_WAVEFORMS, ToggleWaveforms, keepsPlaying}, // sound is read without stopping a list
    {IDM_SPLIT_SCREEN, SplitScreen, keepsPlaying},
    {IDM_TIME_FORMAT, ToggleTimeFormat, keepsPlaying},
    {IDM_SHOW_STATUS_BAR, ToggleStatusBar, keepsPlaying},
    {IDM_SHOW_LIBRARY, ToggleLibrary, keepsPlaying},
    {IDM_SHOW_FLOATER, ToggleFloater, keepsPlaying},
    {IDM_INTERFACE_FONT, ChooseInterfaceFont, keepsPlaying},
    {IDM_NOTES_FONT, ChooseNotesFont, keepsPlaying},
};

} // namespace

const CommandTable viewCommands = commands;

// Level 0 is the first command of the run, so the level must lie between 0 and the distance to
// IDM_ZOOM_LAST.
void ChooseZoomLevel(int level) {
    CheckOneOfRun(IDM_ZOOM_FIRST, IDM_ZOOM_LAST, IDM_ZOOM_FIRST + level);
    ZoomTimeline(level);
}
