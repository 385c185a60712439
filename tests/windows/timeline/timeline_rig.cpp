/*
 * Builds the ruler, the areas and the scroll bars in a window of the test process and feeds them
 * mouse messages. The constructor resets the global state, creates the shared resources once, and
 * then makes the windows; the destructor closes the project and destroys them. Tests turn frames
 * and rows into points with At, and Drag and Hold pass these to Mouse, which sends them straight
 * to a window procedure.
 */
#include "tests/windows/timeline/timeline_rig.h"

#include "common/geometry.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "model/source.h"
#include "windows/floater.h"
#include "windows/timeline/areas.h"
#include "windows/timeline/item_input.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/track.h"

#include <ostream>

namespace {

constexpr int sourceFrames = 100;
constexpr int width = 640;

// The window class outlives a single rig, so its procedure reaches the current rig's list through
// this pointer, which each constructor sets again.
std::vector<int>* commandLog;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND)
        commandLog->push_back(LOWORD(wParam));
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses() {
    const std::pair<const char*, WNDPROC> classes[] = {
        {"Frame", FrameProc},
        {"TimeLineWnd", TimelineShowWndProc},
        {"MediaMain", MainMediaWndProc},
        {"SoundsMain", MainSoundWndProc},
        {"MediaWnd", ItemMediaWndProc},
        {"SoundsWnd", ItemSoundWndProc},
        {"PasteWnd", PasteWndProc},
        {"ItemFloater", ItemFloaterWndProc},
    };
    for (const auto& [name, procedure] : classes) {
        const WNDCLASSA windowClass{.lpfnWndProc = procedure,
                                    .cbWndExtra = sizeof(void*),
                                    .hInstance = app.appInstance,
                                    .hbrBackground = ui.lightGreyBrush,
                                    .lpszClassName = name};
        RegisterClassA(&windowClass);
    }
}

HWND Child(const char* className, int top, int height) {
    return CreateWindowA(className, "", WS_CHILD | WS_VISIBLE, 0, top, width, height,
                         app.mainWindow, nullptr, app.appInstance, nullptr);
}

} // namespace

TimelineRig::TimelineRig() {
    commandLog = &commands;
    // These assignments replace the whole structures, so what an earlier test left in fields not
    // named here is gone too.
    app = {.appInstance = GetModuleHandleA(nullptr)};
    view = {.zoomLevel = 2};
    prefs = {.showByTitle = true, .showStatusBar = false, .snapToOn = false, .undoLevel = 10};
    output = {.videoOut = VIDEO_OUT_NONE};
    ActiveSet().fps = 25;
    // The resources and window classes last for the whole process, so the first rig makes them and
    // later ones find drawDib set. The resources come first, as the classes use their grey brush.
    if (!ui.drawDib) {
        CreateUiResources();
        RegisterClasses();
    }

    app.mainWindow = CreateWindowA("Frame", "", WS_POPUP | WS_VISIBLE, 0, 0, width, 400, nullptr,
                                   nullptr, app.appInstance, nullptr);
    app.timeScrollBar = Child("scrollbar", 380, 10);
    app.videoRowScrollBar = Child("scrollbar", 390, 5);
    app.soundRowScrollBar = Child("scrollbar", 395, 5);
    app.rulerWindow = Child("TimeLineWnd", 0, 30);
    // High enough for four video rows of 61 pixels.
    app.videoArea = Child("MediaMain", 30, 244);
    app.soundArea = Child("SoundsMain", 280, 93);
    UpdateItemWindows();
}

TimelineRig::~TimelineRig() {
    // A test may end while a paste is still open, so that is ended before the project and the
    // windows go.
    CancelPaste();
    CloseProject();
    DestroyWindow(app.mainWindow);
}

Source& TimelineRig::AddSource(SourceKind kind, bool video, bool sound) {
    LibrarySources.push_back(
        new Source{.kind = kind, .hasAudio = {sound, sound}, .hasVideo = {video, video}});
    return *LibrarySources.back();
}

Item& TimelineRig::Add(Source& source, int32_t start, int32_t length, int32_t row, int32_t in) {
    Item& item = *CreateItem(source,
                             {.videoRow = row,
                              .soundRow = row,
                              .start = FramesToMs(start),
                              .inPoint = FramesToMs(in),
                              .outPoint = FramesToMs(in + length),
                              .name = "Item"},
                             VideoItems, SoundItems);
    item.inputs = source.kind == SourceKind::Transition ? 2 : 1;
    // The partner is null for a source with picture or sound alone. Stills and sources other than
    // media get no length here, so trims are not held to 100 frames.
    for (Item* member : {&item, item.partner})
        if (member && IsMedia(item) && !source.still)
            member->sourceLength = FramesToMs(sourceFrames);
    UpdateItemWindows();
    return item;
}

POINT TimelineRig::At(const Item& item, int32_t frame, int32_t row, int pixels) {
    const Track& track = TrackOf(item);
    return {MsToX(FramesToMs(frame)) + pixels, track.RowTop(row) + track.rowHeight / 2};
}

// The point is given in the parent of the named window, even when another window holds the mouse
// and gets the message. The named window must exist: with a null handle the point would be taken
// as a screen position. SendMessageA returns after the message is handled, so results can be
// checked at once.
void TimelineRig::Mouse(HWND window, UINT message, POINT inParent, WPARAM keys) {
    const HWND target = GetCapture() ? GetCapture() : window;
    MapWindowPoints(GetParent(window), target, &inParent, 1);
    SendMessageA(target, message, keys, MAKELPARAM(inParent.x, inParent.y));
}

void TimelineRig::Hold(const Item& item, POINT from, POINT to, WPARAM keys) {
    Mouse(item.window, WM_LBUTTONDOWN, from, keys);
    Mouse(item.window, WM_MOUSEMOVE, to, keys);
}

void TimelineRig::Drag(const Item& item, POINT from, POINT to, WPARAM keys) {
    Hold(item, from, to, keys);
    Mouse(item.window, WM_LBUTTONUP, to, keys);
}

// Draws just what is already marked as invalid and marks nothing itself, so a missing invalidation
// shows as stale pixels.
void TimelineRig::Paint() {
    RedrawWindow(app.mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// Whole frames hide small offsets: a start of 415 ms reads as frame 10.
Placement PlacementOf(const Item& item) {
    return {MsToFrames(item.start), MsToFrames(ItemLength(item)), item.row,
            MsToFrames(item.inPoint)};
}

std::ostream& operator<<(std::ostream& out, const Placement& placement) {
    return out << placement.length << " frames from " << placement.in << ", at " << placement.start
               << " on row " << placement.row;
}
