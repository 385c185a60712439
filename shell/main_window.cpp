/*
 * Receives the main window's messages and hands each to the part of the editor that answers for
 * it, with small helpers here for scrolling, menu hints, palettes and the drag grip. Messages that
 * a case answers with return stop there, while those that break, and those that TakeDragMessage
 * declines, go on to DefWindowProcA. Closing takes two steps: WM_CLOSE asks ShutDown, and
 * WM_DESTROY then posts the quit message that ends the message loop.
 */
#include "shell/main_window.h"

#include "common/geometry.h"
#include "common/paths.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/status_bar.h"
#include "core/ui.h"
#include "core/view.h"
#include "mavek/export.h"
#include "render/play_list.h"
#include "shell/about.h"
#include "shell/commands/commands.h"
#include "shell/layout.h"
#include "shell/library_drop.h"
#include "shell/life_cycle.h"
#include "shell/main_surface.h"
#include "windows/popups.h"
#include "windows/preview.h"
#include "windows/tape_glue.h"
#include "windows/timeline/glyphs.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/splitter.h"
#include "windows/timeline/track.h"

namespace {

void ScrollTime(int code, int thumb) {
    if (ScrollTimeline(code, thumb))
        RefreshTimeline();
}

// A step past either end is ignored. Codes other than the two line steps leave the level as it is
// and choose it again.
void StepZoom(int code) {
    const int level = view.zoomLevel + (code == SB_LINEUP) - (code == SB_LINEDOWN);
    if (level >= 0 && level < zoomLevelCount)
        ChooseZoomLevel(level);
}

void ScrollVertically(HWND control, int code, int thumb) {
    if (control == app.zoomSpin)
        StepZoom(code);
    // The test for null keeps a message without a control from matching a track whose scroll bar
    // handle is null.
    for (const Track* track : {&videoTrack, &soundTrack}) {
        if (control && control == track->rowScrollBar && ScrollRows(*track, code, thumb))
            UpdateItemWindows();
    }
}

// For a popup the message holds its position, which is no command's id.
void ShowMenuHint(HWND window, int item, UINT flags) {
    // When a menu closes, Windows sends flags of 0xFFFF. These include MF_POPUP, so the hint is
    // cleared then too.
    ShowStatusHint(window, flags & MF_POPUP ? IDH_NONE : item);
}

void RealizeOwnPalette(HWND window) {
    DrawDibRealize(ui.drawDib, WindowDC(window), false);
    InvalidateVideoItems(false);
}

// A change that comes from the item areas or the preview is passed over, since redrawing the items
// in answer could set off the next change, and so on without end.
void FollowPaletteChange(HWND changer) {
    if (!IsChild(app.videoArea, changer) && !IsChild(app.soundArea, changer) &&
        changer != app.previewWindow)
        InvalidateVideoItems(false);
}

bool IsOnGrip(LPARAM position) {
    return PtInRect(&app.dragGripRect, PointFrom(position));
}

// A press anywhere on the bare window stops playback, before the modal move can hold up the
// message loop.
void PressLeftButton(HWND window, LPARAM position) {
    StopPlaying();
    if (IsOnGrip(position))
        BeginWindowMove(window);
}

void ReleaseRightButton(LPARAM position) {
    if (IsOnGrip(position))
        ShowAboutWindow();
}

// A dialog disables only its owner. The Library must rest too, or its items could be removed from
// under the dialog.
void EnableLibraryAlike(bool enabled) {
    // Runs on WM_ENABLE, so the Library follows when a dialog disables the main window and again
    // when it enables it.
    if (app.libraryOpen)
        EnableWindow(app.libraryWindow, enabled);
}

} // namespace

void SetMainTitle(const std::string& projectPath) {
    std::string title = ProgramTitle();
    if (!projectPath.empty())
        title += " - " + FileNameOf(projectPath);
    SetWindowTextA(app.mainWindow, title.c_str());
}

MAVEK_EXPORT LRESULT CALLBACK MainWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const int low = LOWORD(wParam);
    const int high = HIWORD(wParam);
    switch (message) {
    case WM_COMMAND: RunCommand(low); return 0;
    case WM_MENUSELECT: ShowMenuHint(window, low, high); break;
    case WM_PAINT: PaintMainWindow(window); return 0;
    case WM_DRAWITEM: DrawToolButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return TRUE;
    case WM_QUERYNEWPALETTE: RealizeOwnPalette(window); return TRUE;
    case WM_PALETTECHANGED: FollowPaletteChange(HWND(wParam)); return 0;
    case WM_SIZE:
        ResizeMainWindow(wParam == SIZE_MINIMIZED, {LOWORD(lParam), HIWORD(lParam)});
        return 0;
    case SPLITTER_GETLIMITS: *reinterpret_cast<RECT*>(lParam) = SplitterLimits(); return 0;
    case SPLITTER_SETPOSITION: SetSplitterPosition(int(lParam)); return 0;
    case WM_HSCROLL: ScrollTime(low, high); return 0;
    case WM_VSCROLL: ScrollVertically(HWND(lParam), low, high); return 0;
    case WM_LBUTTONDOWN: PressLeftButton(window, lParam); return 0;
    case WM_RBUTTONUP: ReleaseRightButton(lParam); return 0;
    case WM_MOUSEMOVE:
        ShowStatusHint(window, IsOnGrip(lParam) ? IDH_DRAG_GRIP : IDH_NONE);
        return 0;
    case WM_ENABLE: EnableLibraryAlike(wParam); return 0;
    case MAIN_SHOWEDIT: ShowEditedComposition(); return 0;
    case WM_ACTIVATE:
        // When the batch window has been brought forward, the default handling is skipped, because
        // it would give the keyboard focus to this window.
        if (low != WA_INACTIVE && BringBatchWindowToFront())
            return 0;
        break;
    // This must not reach DefWindowProcA, which would destroy the window at once, unsaved work or
    // not.
    case WM_CLOSE: ShutDown(); return 0;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default:
        if (TakeDragMessage(message, wParam))
            return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
