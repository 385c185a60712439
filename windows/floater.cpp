/*
 * Shows the facts about one item in a popup that holds a read-only edit. The window's handle and
 * place are kept in app, and a null handle means closed. WM_DESTROY saves the place and clears the
 * handle, whichever way the window was closed, and the other functions rely on that.
 */
#include "windows/floater.h"

#include "common/text.h"
#include "core/command_ids.h"
#include "core/view.h"
#include "mavek/export.h"
#include "windows/popups.h"
#include "windows/timeline/splitter.h"

#include <algorithm>

namespace {

constexpr int infoTextId = 1;

// Keeps a strip one caption high or wide on the screen. With a width of 1920 and a caption of 23,
// an edge at 2500 moves to 1897 and one at -40 to 0.
LONG OntoScreen(LONG edge, int screenMetric) {
    return std::clamp<LONG>(edge, 0,
                            GetSystemMetrics(screenMetric) - GetSystemMetrics(SM_CYCAPTION));
}

void CreateInfoText(HWND window) {
    SetWindowFont(CreateChild(window, "Edit", "",
                              WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY, infoTextId),
                  ui.notesFont);
}

void Layout(HWND window) {
    const RECT client = ClientRect(window);
    MoveWindow(GetDlgItem(window, infoTextId), 0, 0, client.right, client.bottom, TRUE);
}

} // namespace

void OpenItemFloater(HWND owner) {
    // Closing stores the old window's place in app.floaterRect, which the next lines read.
    CloseItemFloater();
    RECT& rect = app.floaterRect;
    rect.left = OntoScreen(rect.left, SM_CXSCREEN);
    rect.top = OntoScreen(rect.top, SM_CYSCREEN);
    app.floaterSplitHeight = std::min(app.floaterSplitHeight, Height(rect));
    app.floaterWindow = CreatePopup("ItemFloater", "Item Info", rect, owner);
    // Called with the handle now set; ShowItemInfo below does nothing without it.
    Layout(app.floaterWindow);
    ShowItemInfo(view.currentItem);
}

void CloseItemFloater() {
    // The handle is not cleared here, because WM_DESTROY does it during this call.
    if (app.floaterWindow)
        DestroyWindow(app.floaterWindow);
}

void ShowItemInfo(const Item* item) {
    if (!app.floaterWindow)
        return;
    const HWND infoText = GetDlgItem(app.floaterWindow, infoTextId);
    SetWindowFont(infoText, ui.notesFont);
    // The same text again would only scroll the edit back to its top.
    if (const std::string text = BuildItemInfoText(item); text != WindowText(infoText))
        SetWindowTextA(infoText, text.c_str());
}

MAVEK_EXPORT LRESULT CALLBACK ItemFloaterWndProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    switch (message) {
    case WM_CREATE: CreateInfoText(window); return 0;
    case WM_DESTROY:
        // The window still exists during WM_DESTROY, so its place can still be read.
        app.floaterRect = ScreenRect(window);
        app.floaterWindow = nullptr;
        CheckCommand(IDM_SHOW_FLOATER, false);
        return 0;
    case WM_SIZE:
        // A minimized window has no client area worth filling.
        if (wParam != SIZE_MINIMIZED)
            Layout(window);
        return 0;
    case WM_CTLCOLOREDIT:
    // A read-only edit asks for its colours with WM_CTLCOLORSTATIC, so both messages are answered
    // alike.
    case WM_CTLCOLORSTATIC: return ColorGreyEdit(wParam);
    case SPLITTER_GETLIMITS: *reinterpret_cast<RECT*>(lParam) = ClientRect(window); return 0;
    case SPLITTER_SETPOSITION:
        app.floaterSplitHeight = int(lParam);
        Layout(window);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
