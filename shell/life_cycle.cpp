#include "shell/life_cycle.h"

#include "common/geometry.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "core/ui.h"
#include "core/window_place.h"
#include "model/source.h"
#include "render/buffers.h"
#include "render/host_callbacks.h"
#include "render/play_list.h"
#include "shell/commands/commands.h"
#include "shell/dib_resource.h"
#include "shell/layout.h"
#include "shell/output_dialog/output_settings.h"
#include "shell/settings_file.h"
#include "shell/swap_file.h"
#include "shell/window_classes.h"
#include "windows/floater.h"
#include "windows/library/drag.h"
#include "windows/preview.h"
#include "windows/tape_glue.h"
#include "windows/timeline/item_input.h"

namespace {

constexpr int exitDeclined = 0;
constexpr int exitFailed = 1;

constexpr int messageQueueSize = 70;
constexpr int leastScreenBits = 7;

std::string FontFile() {
    return ModuleFolder(nullptr) + "uifont.fon";
}

bool BringRunningCopyToFront() {
    const HWND window = FindWindowA(mainWindowClass, nullptr);
    if (!window)
        return false;
    if (IsIconic(window))
        ShowWindowAsync(window, SW_RESTORE);
    SetForegroundWindow(window);
    return true;
}

bool ScreenHasEnoughColors() {
    const WindowDC screen(nullptr);
    return GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES) >= leastScreenBits;
}

void LoadMainMenu() {
    app.mainMenu = LoadMenuA(app.appInstance, "studioMenu");
    const auto filter = SplitAtNuls(MediaFilter(FILE_TYPES_DEVICE).c_str());
    for (size_t type = 0; type < filter.size() / 2; ++type)
        AppendMenuA(AddItemMenu(), MF_STRING, IDM_ADD_DEVICE_FIRST + type,
                    filter[2 * type].c_str());
}

WorkBuffers TryWorkBuffers() {
    const SIZE size = LargestOutputSize();
    const WorkBuffers made = AllocWorkBuffers(size.cx, size.cy);
    if (made != WorkBuffers::Made)
        FreeWorkBuffers();
    return made;
}

// Without a hold file the user has been told which file could not be made.
bool MakeWorkBuffers() {
    WorkBuffers made = TryWorkBuffers();
    if (made == WorkBuffers::MemoryShort) {
        ActiveSet().width = fallbackOutputSize.cx;
        ActiveSet().height = fallbackOutputSize.cy;
        made = TryWorkBuffers();
        if (made == WorkBuffers::MemoryShort)
            ShowMessage(nullptr, MessageCode::OutOfMemory);
    }
    return made == WorkBuffers::Made;
}

bool CreateMainWindow() {
    const int usualTop = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 5;
    const int usualWidth = GetSystemMetrics(SM_CXSCREEN) - 2 * GetSystemMetrics(SM_CXFRAME) -
                           GetSystemMetrics(SM_CXVSCROLL) - 11;
    const RECT place = KeptOnScreen(
        ReadWindowRect(CompositionSection(), RectAt(2, usualTop, usualWidth, app.clientHeight)));
    app.mainWindow =
        CreateWindowA(mainWindowClass, ProgramTitle(), WS_OVERLAPPEDWINDOW, place.left, place.top,
                      Width(place), Height(place), nullptr, app.mainMenu, app.appInstance, nullptr);
    return app.mainWindow != nullptr;
}

void ShowWindows(int showCommand) {
    // The stored height leaves the status bar out: the window is laid out without it, and the
    // command that shows it adds its height.
    const bool wantStatusBar = std::exchange(prefs.showStatusBar, false);
    CreateMainChildren(app.mainWindow);

    if (!app.tapedeckModule) {
        for (const UINT id : {IDM_BATCH_CAPTURE, IDM_PRINT_TO_TAPE, IDM_PRINT_TO_TAPE_SELECTION})
            EnableCommand(id, false);
    }
    if (ReadNumber(CompositionSection(), "ShowItemFloater", 1)) {
        OpenItemFloater(app.mainWindow);
        CheckCommand(IDM_SHOW_FLOATER, true);
    }
    CheckActiveSettings();

    if (wantStatusBar)
        PostCommand(IDM_SHOW_STATUS_BAR);
    ShowWindow(app.mainWindow, showCommand);
    UpdateWindow(app.mainWindow);
    if (ReadNumber(CompositionSection(), "StartLibrary", 1))
        PostCommand(IDM_SHOW_LIBRARY);
}

} // namespace

std::optional<int> StartUp(HINSTANCE instance, int showCommand) {
    if (!CheckSwapFileSize() || BringRunningCopyToFront())
        return exitDeclined;
    SelectLanguage();
    app.appInstance = instance;
    if (!SetMessageQueue(messageQueueSize))
        return exitDeclined;
    SetErrorMode(GetErrorMode() | SEM_NOALIGNMENTFAULTEXCEPT);
    LoadAllFileDlls();
    if (!ScreenHasEnoughColors()) {
        ShowMessage(nullptr, MessageCode::TooFewColors);
        return exitDeclined;
    }

    CreateUiResources();
    SetCursor(LoadCursor(nullptr, IDC_WAIT));
    if (!AddFontResourceA(FontFile().c_str()))
        ShowMessage(nullptr, MessageCode::NoInterfaceFont);
    LoadMainMenu();
    ReadSettings();
    if (!RegisterWindowClasses() || !MakeWorkBuffers())
        return exitFailed;
    ClearComposedFrame();
    RegisterDragMessages();
    app.tapedeckModule = LoadQuietly(ModuleFolder(nullptr) + "tapedeck.dll").release();

    if (!CreateMainWindow())
        return exitFailed;
    ShowWindows(showCommand);
    InstallHostCallbacks();
    ApplyOutputSettings(fallbackOutputSize.cx, fallbackOutputSize.cy);
    PostCommand(IDM_ABOUT); // the splash comes last, or the other windows would open over it
    app.accelerators = LoadAcceleratorsA(instance, "STUDIOMAIN");
    SetCursor(LoadCursor(nullptr, IDC_ARROW));
    return std::nullopt;
}

void ShutDown() {
    EndTimelineGestures();
    StopPlaying();
    if (IsCommandChecked(IDM_SAVE_SETTINGS_ON_EXIT) && !WriteSettings())
        ShowMessage(app.mainWindow, MessageCode::CannotWrite, CompositionSection().file);
    if (!MayLeaveProject())
        return;

    CloseProject();
    FreeWorkBuffers();
    FreeUiResources();
    DeleteDIBPalette();
    DestroyPreviewWindow();
    RemoveHostCallbacks();
    RemoveFontResourceA(FontFile().c_str());
    DestroyWindow(app.mainWindow);
}

void UnloadTapedeck() {
    if (app.tapedeckModule)
        FreeLibrary(std::exchange(app.tapedeckModule, nullptr));
}
