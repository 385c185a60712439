#include "shell/window_classes.h"

#include "core/app_state.h"
#include "core/ui.h"
#include "shell/about.h"
#include "shell/controls/button.h"
#include "shell/controls/spin.h"
#include "shell/main_window.h"
#include "windows/floater.h"
#include "windows/library/library_window.h"
#include "windows/library/listing.h"
#include "windows/preview.h"
#include "windows/timeline/areas.h"
#include "windows/timeline/item_input.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/ruler.h"
#include "windows/timeline/splitter.h"

#include <algorithm>

namespace {

constexpr int withRecord = sizeof(void*);
constexpr UINT itemStyle = CS_BYTEALIGNCLIENT | CS_DBLCLKS;

struct WindowClass {
    const char* name;
    WNDPROC procedure;
    HBRUSH background;
    UINT style = 0;
    int windowBytes = 0;
    const char* cursor = IDC_ARROW;
    bool hasIcon = false;
};

bool Register(const WindowClass& kind) {
    const WNDCLASSA description{.style = kind.style,
                                .lpfnWndProc = kind.procedure,
                                .cbWndExtra = kind.windowBytes,
                                .hInstance = app.appInstance,
                                .hIcon =
                                    kind.hasIcon ? LoadIconA(app.appInstance, "AVIICON") : nullptr,
                                .hCursor = LoadCursorA(nullptr, kind.cursor),
                                .hbrBackground = kind.background,
                                .lpszClassName = kind.name};
    return RegisterClassA(&description);
}

bool RegisterEditClass(const char* name, WNDPROC procedure) {
    WNDCLASSA description;
    if (!GetClassInfoA(nullptr, "Edit", &description))
        return false;
    ui.editProc = std::exchange(description.lpfnWndProc, procedure);
    description.hbrBackground = ui.lightGreyBrush;
    description.hInstance = app.appInstance;
    description.lpszClassName = name;
    return RegisterClassA(&description);
}

} // namespace

bool RegisterWindowClasses() {
    const HBRUSH light = ui.lightGreyBrush;
    const HBRUSH mid = ui.midGreyBrush;
    const WindowClass classes[] = {
        {mainWindowClass, MainWndProc, mid, 0, 0, IDC_ARROW, true},
        {buttonClass, BrevikButtonWndProc, mid, 0, withRecord},
        {spinClass, BrevikMicroScrollWndProc, mid, 0, withRecord},
        {"MediaMain", MainMediaWndProc, light},
        {"SoundsMain", MainSoundWndProc, light},
        {"AVSplitGrab", GrabAVsplitWndProc, light, 0, 0, IDC_SIZENS},
        {"Preview", PreviewWndProc, light, CS_BYTEALIGNCLIENT},
        {"ItemFloater", ItemFloaterWndProc, light, CS_BYTEALIGNCLIENT},
        {aboutClass, AboutWndProc, light, CS_BYTEALIGNCLIENT},
        {"MediaWnd", ItemMediaWndProc, mid, itemStyle, withRecord},
        {"SoundsWnd", ItemSoundWndProc, mid, itemStyle, withRecord},
        {"PasteWnd", PasteWndProc, ui.darkGreyBrush, 0, 0, IDC_CROSS},
        {"TimeLineWnd", TimelineShowWndProc, light},
        {"LibraryWindow", LibraryWndProc, mid, 0, 0, IDC_ARROW, true},
        {"Listing", ListingWndProc, light},
        {"ItemPicture", ItemPictureWndProc, light, CS_DBLCLKS, withRecord},
    };
    return std::ranges::all_of(classes, Register) &&
           RegisterEditClass("ItemStats", ItemStatsWndProc) &&
           RegisterEditClass("ItemNotes", ItemNotesWndProc) &&
           RegisterEditClass("ItemTitle", ItemTitleWndProc);
}
