/*
 * Runs the modal dialog in which the current item's parameters are set, and hands its messages to
 * the code for rows, navigation, preview, presets and text. RunSetParamsDialog fills the shared
 * paramsDialog, from which that code learns the item and its rows, and then opens the window.
 * Commands and scrolling are sorted by control id, and notices from a graph go to the row that
 * owns it. The window classes must be registered before a dialog that uses them can open.
 */
#include "render/params/params_dialog.h"

#include "common/dialog_controls.h"
#include "common/geometry.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "core/time.h"
#include "model/records.h"
#include "render/effect_host.h"
#include "render/params/block_controls.h"
#include "render/params/buttons.h"
#include "render/params/graph_control.h"
#include "render/params/navigation.h"
#include "render/params/panes.h"
#include "render/params/preview.h"
#include "render/params/rows.h"
#include "render/params/text_controls.h"
#include "render/pixels.h"

namespace {

constexpr int noticeGap = 5; // pixels
constexpr INT_PTR notConfirmed = 0;

// --- Opening

void SetControlTop(int id, int top) {
    const HWND control = ParamsControl(id);
    SetWindowPos(control, nullptr, PlaceInParent(control).left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves the buttons up to the first unused row and shortens the window by as much. With that row
// at 150 and OK at 400, the window loses 250 pixels. When every row is in use, there is no unused
// one to measure, hence the early return.
void CloseUpUnusedRows() {
    if (paramsDialog.rows.size() == maxDialogParams)
        return;
    const int top = PlaceInParent(RowGraph(int(paramsDialog.rows.size()))).top;
    // Measured before anything moves, because the old top is still needed for the window's new
    // height.
    const RECT ok = PlaceInParent(ParamsControl(IDOK));
    for (const int id :
         {IDOK, IDCANCEL, IDC_PARAMS_ADD_PRESET, IDC_PARAMS_DELETE_PRESET, IDC_PARAMS_PRESET})
        SetControlTop(id, top);
    SetControlTop(IDC_PARAMS_NOTICE, top + Height(ok) + noticeGap);
    const RECT whole = ScreenRect(paramsDialog.window);
    SetWindowPos(paramsDialog.window, nullptr, 0, 0, Width(whole), Height(whole) - (ok.top - top),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The window handle is stored first, since the setup functions reach their controls through
// paramsDialog. Navigation is set up before the source frames are fetched, as it settles the
// preview's size.
void Initialise(HWND window) {
    paramsDialog.window = window;
    SetUpPresetBox();
    SetUpNavigation();
    SetWindowTextA(window, paramsDialog.title.c_str());
    SetControlText(window, IDC_PARAMS_NOTICE, paramsDialog.notice);
    ShowControl(window, IDC_PARAMS_PATH, AnyRowHas(pathDescriptors));
    ShowControl(window, IDC_PARAMS_COLOR, AnyRowHas(colorDescriptors | PARAM_TEXT));
    SetUpTextControls();
    SetUpRows();
    LoadPluginBlock();
    FetchSourceFrames();
    CloseUpUnusedRows();
    if (paramsDialog.automaticPreview)
        PostMessageA(window, WM_COMMAND, IDC_PARAMS_PREVIEW, 0);
}

// A modal dialog disables only its owner. From the Library, the user could still delete the item
// that is being set up, or set up another.
class OtherWindowsDisabled : Pinned {
public:
    OtherWindowsDisabled() {
        for (const HWND window : {app.libraryWindow, app.floaterWindow, app.previewWindow})
            if (window && !EnableWindow(window, false))
                disabled.push_back(window);
    }
    ~OtherWindowsDisabled() {
        for (const HWND window : disabled)
            EnableWindow(window, true);
    }

private:
    std::vector<HWND> disabled;
};

int RunDialog() {
    // Owned here so that the cursor outlives the dialog, whose panes use it through paramsDialog.
    const Owned<HCURSOR, DestroyCursor> eyeDropper(LoadCursorA(app.appInstance, "EYE_DROPPER"));
    paramsDialog.eyeDropper = eyeDropper.get();
    const OtherWindowsDisabled others;
    const INT_PTR result =
        DialogBoxParamA(app.appInstance, prefs.useBigEffectsDialog ? "SETPARAMSBIG" : "SETPARAMS",
                        app.mainWindow, SetParamsDlgProc, 0);
    FillBackground(render.composedFrame.data(), ActiveSet().width, ActiveSet().height);
    // DialogBoxParamA answers 0 or -1 when it fails, and both count as not confirmed.
    return result == IDOK ? IDOK : notConfirmed;
}

// --- Commands

void Confirm() {
    TakeTypedValues(); // Enter leaves the focus in the box
    // If the block cannot be replaced, the dialog stays open and the user's settings are still
    // there.
    if (ReplacePluginBlock())
        EndDialog(paramsDialog.window, IDOK);
}

void TogglePath() {
    paramsDialog.pathShown = !paramsDialog.pathShown;
    PreviewOrRepaint();
}

// Matched by id alone, whatever the notification. IDCANCEL also arrives for Esc and for the
// window's close box.
constexpr std::pair<int, void (*)()> buttonCommands[] = {
    {IDOK, Confirm},
    {IDCANCEL, [] { EndDialog(paramsDialog.window, notConfirmed); }},
    {IDC_PARAMS_PREVIEW, RenderPreview},
    {IDC_PARAMS_AUTOMATIC, ToggleAutomaticPreview},
    {IDC_PARAMS_OVER_PLAIN, [] { ChoosePreviewBackground(PreviewBackground::Plain); }},
    {IDC_PARAMS_OVER_WHITE, [] { ChoosePreviewBackground(PreviewBackground::White); }},
    {IDC_PARAMS_OVER_BLACK, [] { ChoosePreviewBackground(PreviewBackground::Black); }},
    {IDC_PARAMS_OVER_COMPOSITION, [] { ChoosePreviewBackground(PreviewBackground::Composition); }},
    {IDC_PARAMS_ZOOM_IN, [] { ZoomPreview(1); }},
    {IDC_PARAMS_ZOOM_OUT, [] { ZoomPreview(-1); }},
    {IDC_PARAMS_ADD_PRESET, AddNamedPreset},
    {IDC_PARAMS_DELETE_PRESET, DeleteNamedPreset},
    {IDC_PARAMS_PATH, TogglePath},
    {IDC_PARAMS_COLOR, PickColor},
    {IDC_PARAMS_FONT, ChooseTextFont},
    {IDC_PARAMS_ALIGN_CENTER, [] { ChooseAlignment(PARAMS_ALIGN_CENTER); }},
    {IDC_PARAMS_ALIGN_RIGHT, [] { ChooseAlignment(PARAMS_ALIGN_RIGHT); }},
    {IDC_PARAMS_ALIGN_LEFT, [] { ChooseAlignment(PARAMS_ALIGN_LEFT); }},
};

void OnCommand(int id, int notification) {
    for (const auto& [button, command] : buttonCommands)
        if (id == button)
            return command();
    // The two buttons stand for the row's present state, so pressing the locked one unlocks it.
    // Locking takes the longer way because it flattens the graph to its value at time 0.
    if (const auto row = RowOfControl(id, IDC_PARAMS_LOCKED))
        return UnlockRow(*row);
    if (const auto row = RowOfControl(id, IDC_PARAMS_UNLOCKED))
        return AskToLockRow(*row);
    // EN_CHANGE comes with each edit and EN_KILLFOCUS when the user leaves the box, so a value is
    // followed while it is typed and taken at the end.
    if (const auto row = RowOfControl(id, IDC_PARAMS_VALUE); row && notification == EN_CHANGE)
        return FollowTypedValue(*row);
    if (const auto row = RowOfControl(id, IDC_PARAMS_VALUE); row && notification == EN_KILLFOCUS)
        return TakeTypedValue(*row);
    if (id == IDC_PARAMS_PRESET && notification == CBN_SELCHANGE)
        return LoadChosenPreset();
    // Text that the program itself puts into the box also sends EN_CHANGE; the flag keeps that
    // from starting a preview.
    if (id == IDC_PARAMS_TEXT && notification == EN_CHANGE && !paramsDialog.fillingControls)
        PreviewIfAutomatic();
}

void OnScroll(HWND control, int code, int thumb) {
    const int id = GetDlgCtrlID(control);
    if (id == IDC_PARAMS_FRAME_BAR)
        ScrollFrameBar(code, thumb);
    else if (id == IDC_PARAMS_PAN_X)
        PanHorizontal(code, thumb);
    else if (id == IDC_PARAMS_PAN_Y)
        PanVertical(code, thumb);
    else if (const auto row = RowOfControl(id, IDC_PARAMS_SPIN))
        SpinRow(*row, code);
}

// Both notices bring a value to show. Only a changed value goes on to FollowChangedGraph, because
// a new current time leaves the graph as it was.
void OnGraphNotice(UINT message, int id, float value) {
    const std::optional<int> row = RowOfControl(id, IDC_PARAMS_GRAPH);
    if (!row)
        return;
    ShowRowValue(*row, value);
    if (message == GRAPH_NOTIFY_VALUE)
        FollowChangedGraph(*row);
}

// A std::string must not be built from a null pointer, so null is taken as no text.
std::string TextOrNothing(const char* text) {
    return text ? text : "";
}

} // namespace

MAVEK_EXPORT INT_PTR CALLBACK SetParamsDlgProc(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) try {
    switch (message) {
    case WM_INITDIALOG: Initialise(window); return true;
    case WM_DRAWITEM: DrawPictureButton(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam)); return true;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return true;
    case WM_HSCROLL:
    case WM_VSCROLL:
    // The thumb position arrives in 16 bits, so no bar here can report one above 65535.
    case PARAMS_SCROLLFRAME: OnScroll(HWND(lParam), LOWORD(wParam), HIWORD(wParam)); return false;
    case GRAPH_NOTIFY_VALUE:
    case GRAPH_NOTIFY_TIME: OnGraphNotice(message, int(wParam), ValueFrom(lParam)); return true;
    }
    return false;
} catch (const std::bad_alloc&) {
    ShowMessage(window, MessageCode::OutOfMemory);
    // A dialog that ran out of memory while being set up is closed as not confirmed. Later on,
    // just the one message is given up and the dialog stays open.
    if (message == WM_INITDIALOG)
        EndDialog(window, notConfirmed);
    return true;
}

void RegisterEffectDialogClasses(HINSTANCE instance) {
    // The class has no cursor of its own, because the system would keep putting it back in place
    // of the eyedropper.
    const WNDCLASSA pane{.lpfnWndProc = BlankImageWndProc,
                         .hInstance = instance,
                         .hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)),
                         .lpszClassName = paneClass};
    // The extra bytes give each graph window room for one pointer of its own.
    const WNDCLASSA graph{.lpfnWndProc = BVGraphWndProc,
                          .cbWndExtra = sizeof(void*),
                          .hInstance = instance,
                          .hCursor = LoadCursorA(nullptr, IDC_ARROW),
                          .hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)),
                          .lpszClassName = graphClass};
    if (RegisterClassA(&pane))
        RegisterClassA(&graph);
}

int RunSetParamsDialog(int32_t count, const int32_t* minima, const int32_t* maxima,
                       const int32_t* startValues, const int32_t* endValues,
                       const char* const* names, const uint32_t* descriptors, const char* notice,
                       const char* title, HGLOBAL* block) try {
    // The item is set for as long as a dialog runs, so this also refuses a second dialog inside
    // the first.
    if (!currentPluginItem || !block || paramsDialog.item)
        return notConfirmed;
    // An item shorter than a frame counts as one, so the last frame is never below 0. With 25
    // frames, the last is 24.
    const int32_t frames = std::max(MsToFrames(ItemLength(*currentPluginItem)), 1);
    // The dialog starts without images, and what it makes of them lasts no longer than this call.
    const Override noImages(previewImages, {});
    const Override state(paramsDialog, {.item = currentPluginItem,
                                        .notice = TextOrNothing(notice),
                                        .title = TextOrNothing(title),
                                        .block = block,
                                        .lastFrame = frames - 1});
    // Rows beyond maxDialogParams are dropped, and a count of 0 or less gives none. Each array
    // must hold an entry for every row that is read; only a name may be null.
    for (int row = 0; row < std::min(count, maxDialogParams); ++row)
        paramsDialog.rows.push_back({minima[row], maxima[row], startValues[row], endValues[row],
                                     TextOrNothing(names[row]), descriptors[row]});
    return RunDialog();
} catch (const std::bad_alloc&) {
    ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
    return notConfirmed;
}
