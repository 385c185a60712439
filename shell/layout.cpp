#include "shell/layout.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/controls.h"
#include "core/prefs.h"
#include "core/ui.h"
#include "render/params/params_dialog.h"
#include "windows/popups.h"
#include "windows/timeline/track.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr int toolBarLeft = 61;
constexpr int toolButtonGap = 10;
constexpr int textPadding = 8;
constexpr SIZE splitToolSize = {36, 35};
constexpr int splitterHeight = 4;
constexpr int leastVideoHeight = 60;
constexpr int leastSoundHeight = 35;

// Outside the client area, where a collapsed area waits.
constexpr RECT parked = RectAt(-4, -4, 2, 2);

HWND AddChild(const char* className, const char* text, int id, DWORD style = 0) {
    return CreateChild(app.mainWindow, className, text, style, id);
}

void Place(HWND window, const RECT& rect) {
    MoveWindow(window, rect.left, rect.top, Width(rect), Height(rect), true);
}

int ScrollBarWidth() {
    return GetSystemMetrics(SM_CXVSCROLL);
}

// The client height that the time scroll bar and the status bar leave.
int HeightAboveBars() {
    return app.clientHeight - GetSystemMetrics(SM_CYHSCROLL) - app.statusBarHeight;
}

int LowestSplit() {
    return HeightAboveBars() - layoutMargin;
}

// The ruler, the areas and the time scroll bar share one column, and what stands beside them
// another. The two overlap by their border.
RECT MainColumn(int top, int height) {
    return RectAt(layoutMargin, top, app.clientWidth - 2 * layoutMargin - ScrollBarWidth(), height);
}

RECT SideColumn(int top, int height) {
    return RectAt(MainColumn(0, 0).right - 1, top, ScrollBarWidth(), height);
}

SIZE Measure(std::string_view text) {
    return TextExtent(app.mainWindow, ui.interfaceFont, text);
}

void PlaceToolBar() {
    const HWND columns[][2] = {{app.powerButton, app.previewDragButton},
                               {app.separateButton, app.undoButton},
                               {app.relativeButton, app.playButton}};
    const int tops[] = {layoutMargin, app.textHeight + 15};
    const int width = Measure("  NON-RELATIVE BIG ").cx + textPadding;
    int x = toolBarLeft;
    for (const auto& column : columns) {
        for (const int line : {0, 1}) {
            SetWindowFont(column[line], ui.interfaceFont);
            Place(column[line], RectAt(x, tops[line], width, app.textHeight + textPadding));
        }
        x += width + toolButtonGap;
    }
    Place(app.splitToolButton,
          RectAt(x, (2 * app.textHeight + 19) / 2 - 12, splitToolSize.cx, splitToolSize.cy));
}

void PlaceProgressBox() {
    const RECT client = ClientRect(app.mainWindow);
    const int right = client.right - app.timeBoxWidth - 14;
    app.progressBox = {right - 2 * app.timeBoxWidth, client.bottom - app.statusBarHeight + 1, right,
                       client.bottom - 5};
}

// An area counts as shown while it has a scroll bar, and looks at that when it is resized.
void ShowArea(const Track& track, int scrollBarId, const RECT& area, const RECT& scrollBar) {
    if (!track.rowScrollBar) {
        track.rowScrollBar = AddChild("scrollbar", "", scrollBarId, SBS_VERT);
        SetScrollRange(track.rowScrollBar, SB_CTL, 0, scrollBarRange, false);
        SetRowScrollPos(track);
    }
    Place(track.area, area);
    Place(track.rowScrollBar, scrollBar);
}

void CollapseArea(const Track& track) {
    if (track.rowScrollBar)
        DestroyWindow(std::exchange(track.rowScrollBar, nullptr));
    Place(track.area, parked);
}

void PlaceAreas() {
    app.splitY = std::max(std::min(app.splitY, LowestSplit()), app.videoTop);
    const int videoHeight = app.splitY - app.videoTop;
    const int belowSplit = LowestSplit() - app.splitY;
    const int belowSplitter = app.splitY + splitterHeight;

    if (videoHeight > 0)
        ShowArea(videoTrack, IDC_VIDEO_ROW_SCROLL, MainColumn(app.videoTop, videoHeight),
                 SideColumn(app.videoTop, videoHeight));
    else
        CollapseArea(videoTrack);

    if (belowSplit <= 0)
        CollapseArea(soundTrack);
    else if (videoHeight > 0)
        ShowArea(soundTrack, IDC_SOUND_ROW_SCROLL,
                 MainColumn(belowSplitter, belowSplit - splitterHeight),
                 SideColumn(belowSplitter, belowSplit - splitterHeight));
    else
        ShowArea(soundTrack, IDC_SOUND_ROW_SCROLL, MainColumn(app.splitY, belowSplit),
                 SideColumn(belowSplitter, belowSplit - 2));

    // Beside a collapsed area only a small grip of the splitter is left.
    RECT splitter = SideColumn(app.splitY, splitterHeight);
    if (videoHeight > 0 && belowSplit > 0)
        splitter.left = layoutMargin;
    Place(app.splitter, splitter);
}

// All that follows the window's size.
void PlaceBelowToolBar() {
    PlaceProgressBox();
    Place(app.rulerWindow, MainColumn(app.rulerTop, app.rulerHeight));
    Place(app.zoomSpin, SideColumn(app.rulerTop, app.rulerHeight));
    PlaceAreas();
    Place(app.timeScrollBar, MainColumn(LowestSplit() - 1, GetSystemMetrics(SM_CYHSCROLL)));
}

void TakeWindowSize(SIZE client) {
    app.windowRect = ScreenRect(app.mainWindow);
    app.clientWidth = client.cx;
    app.clientHeight = client.cy;
}

void SetButtonCommand(HWND button, int command) {
    SetWindowLongPtrA(button, GWLP_ID, command);
    InvalidateRect(button, nullptr, true);
}

} // namespace

void CreateMainChildren(HWND window) {
    const RECT client = ClientRect(window);
    TakeWindowSize({client.right, client.bottom});

    app.powerButton = AddChild(buttonClass, "POWER", IDM_EXIT);
    app.separateButton = AddChild(buttonClass, "SEPARATE", IDM_SEPARATE, WS_DISABLED);
    app.splitToolButton = AddChild("button", "Button", IDM_SPLIT_TOOL, BS_OWNERDRAW);
    app.previewDragButton = AddChild(buttonClass, "PREV WHEN DRAG", IDM_PREVIEW_WHEN_DRAG);
    SendMessageA(app.previewDragButton, BUTTON_SETHIGHLIGHT, prefs.previewWhileDragItem, 0);
    app.undoButton = AddChild(buttonClass, "UNDO", IDM_UNDO_POPUP);
    app.relativeButton = AddChild(buttonClass, "", IDM_RELATIVE_MODE);
    UpdateRelativeButton();
    app.playButton = AddChild(buttonClass, "PLAY", IDM_PLAY_SELECTION);
    app.timeScrollBar = AddChild("scrollbar", "", IDC_TIME_SCROLL, SBS_HORZ);
    app.videoArea = AddChild("MediaMain", "", IDC_VIDEO_AREA, WS_BORDER);
    app.soundArea = AddChild("SoundsMain", "", IDC_SOUND_AREA, WS_BORDER);
    app.zoomSpin = AddChild(spinClass, "", IDC_ZOOM_SPIN);
    app.rulerWindow = AddChild("TimeLineWnd", "", IDC_RULER, WS_BORDER);
    app.splitter = AddChild("AVSplitGrab", "", IDC_SPLITTER);
    LayoutMainWindow();
    RegisterEffectDialogClasses(app.appInstance);
}

void LayoutMainWindow() {
    constexpr char widestTime[] = "00:00:00"; // measured with its NUL, as one more character
    app.timeBoxWidth = Measure({widestTime, sizeof widestTime}).cx + 4;
    app.textHeight = Measure("POWER").cy;
    if (prefs.showStatusBar)
        app.statusBarHeight = app.textHeight + textPadding;
    app.rulerTop = 2 * app.textHeight + 27;
    app.rulerHeight = app.textHeight + 15;
    app.videoTop = app.rulerTop + app.rulerHeight + 5;
    PlaceToolBar();
    PlaceBelowToolBar();
    InvalidateRect(app.mainWindow, nullptr, false);
}

void ResizeMainWindow(bool minimized, SIZE client) {
    app.minimized = minimized;
    if (minimized || !app.splitter)
        return;
    const bool soundCollapsed = app.splitY >= LowestSplit();
    TakeWindowSize(client);
    if (soundCollapsed)
        app.splitY = LowestSplit();
    PlaceBelowToolBar();
    InvalidateRect(app.mainWindow, nullptr, true);
}

void SetStatusBarShown(bool shown) {
    const int height = shown ? app.textHeight + textPadding : 0;
    const int growth = height - std::exchange(app.statusBarHeight, height);
    prefs.showStatusBar = shown;
    if (app.minimized || IsZoomed(app.mainWindow)) { // the size is not ours to change
        PlaceBelowToolBar();
        InvalidateRect(app.mainWindow, nullptr, true);
        return;
    }
    app.windowRect = ScreenRect(app.mainWindow);
    SetWindowPos(app.mainWindow, nullptr, 0, 0, Width(app.windowRect),
                 Height(app.windowRect) + growth, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceProgressBox();
}

RECT SplitterLimits() {
    return {layoutMargin, app.videoTop, app.clientWidth - layoutMargin, LowestSplit() - 1};
}

void SetSplitterPosition(int y) {
    if (y < app.videoTop + leastVideoHeight)
        y = app.videoTop;
    if (y > HeightAboveBars() - leastSoundHeight)
        y = HeightAboveBars();
    app.splitY = y;
    LayoutMainWindow();
}

void UpdateRelativeButton() {
    SetWindowTextA(app.relativeButton, prefs.relativeMode ? "RELATIVE" : "NON-RELATIVE");
    SetButtonCommand(app.relativeButton,
                     prefs.relativeMode ? IDM_RELATIVE_MODE_OFF : IDM_RELATIVE_MODE);
}

void UpdateSplitToolButton() {
    SetButtonCommand(app.splitToolButton, prefs.splitTool ? IDM_SPLIT_TOOL_OFF : IDM_SPLIT_TOOL);
}
