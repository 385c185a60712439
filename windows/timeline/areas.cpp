/*
 * Handles the messages of the two timeline areas, which lie behind the item windows. Each window
 * procedure first does what is special to its own area, then hands the message with its track to
 * one shared router. The router lays out the item windows on a resize, paints the row lines, sets
 * cursor and hint, and clears the selection on a click.
 */
#include "windows/timeline/areas.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/status_bar.h"
#include "core/ui.h"
#include "mavek/export.h"
#include "render/play_list.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/selection.h"
#include "windows/timeline/source_links.h"
#include "windows/timeline/track.h"

namespace {

void SetRange(HWND scrollBar, int range) {
    if (scrollBar && range > 0)
        SetScrollRange(scrollBar, SB_CTL, 0, range, FALSE);
}

void PaintRowLines(HWND area, const Track& track) {
    UpdateLastVisibleRow(track);
    const PaintDC dc(area);
    const RECT client = ClientRect(area);
    // A line closes each row at its lower edge: with rows 40 high and a pitch of 44, lines fall at
    // 40, 84 and 128.
    for (int y = track.rowHeight; y < client.bottom; y += track.RowPitch())
        DrawLines(dc, ui.darkGreyPen, {{0, y}, {client.right, y}});
}

void PassPointer(const Track& track) {
    ShowStatusHint(app.mainWindow, IDH_NONE);
    // The split tool goes before a choose mode, which counts over the video area alone.
    if (prefs.splitTool)
        SetCursor(ui.splitCursor);
    else if (const auto mode = ActiveChooseMode(); mode && &track == &videoTrack)
        SetCursor(ChoosePrompt(*mode).cursor);
}

void ClickEmptySpace(WPARAM keys) {
    StopPlaying();
    SetCurrentItem(nullptr);
    if (!(keys & MK_SHIFT))
        DeselectAllItems();
}

LRESULT RouteAreaMessage(const Track& track, HWND window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
    switch (message) {
    case WM_SIZE: UpdateItemWindows(); return 0;
    case WM_PAINT: PaintRowLines(window, track); return 0;
    case WM_MOUSEMOVE: PassPointer(track); return 0;
    case WM_LBUTTONDOWN: ClickEmptySpace(wParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

MAVEK_EXPORT LRESULT CALLBACK MainMediaWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        SetRange(app.timeScrollBar, scrollBarRange);
        SetRange(app.videoRowScrollBar, scrollBarRange);
        break;
    // No return here: the click must still reach ClickEmptySpace.
    case WM_LBUTTONDOWN: EndChooseModes(); break;
    }
    return RouteAreaMessage(videoTrack, window, message, wParam, lParam);
}

MAVEK_EXPORT LRESULT CALLBACK MainSoundWndProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    if (message == WM_SIZE) {
        // The range is the area's new height in pixels, so a resize sets it anew; at height 0 the
        // old one stays.
        SetRange(app.soundRowScrollBar, HIWORD(lParam));
        SetRowScrollPos(soundTrack);
    }
    return RouteAreaMessage(soundTrack, window, message, wParam, lParam);
}
