// The two entry points, and the life of the batch window's thread.

#include "common/waiting.h"
#include "mavek/export.h"
#include "tapedeck/batch_list.h"
#include "tapedeck/deck_link.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/trace.h"
#include "tapedeck/window/batch_window.h"
#include "tapedeck/window/grid.h"
#include "tapedeck/window/keyboard.h"
#include "tapedeck/window/row_window.h"

#include <atomic>

namespace {

constexpr DWORD openPollMs = 30;

// Shared by the caller's thread and the window's. list is replaced only after the last window's
// thread has ended, so the two never use it at once; opened is read while the thread runs, hence
// atomic.
struct InterfaceThread {
    Handle thread;
    CallerList list;
    std::atomic<HWND> opened = nullptr; // stays set when the window has gone again
};
InterfaceThread current;

// Ends on WM_QUIT and also when GetMessageA fails with -1. Keys that HandleGridKey takes are not
// dispatched to the cell.
void RunMessageLoop() {
    Trace("before messageloop\n");
    for (MSG message; GetMessageA(&message, nullptr, 0, 0) > 0;) {
        if (HandleGridKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

// False when there never was a window; the list is then untouched.
bool RunWindow() {
    const BatchWindow window;
    const bool opened = window && OpenDeckLink(batch.window, batch.settings);
    if (opened) {
        ImportList(current.list);
        ShowWindow(batch.window, SW_SHOW);
        SetForegroundWindow(batch.window);
        FocusCell(batch.focusRow, batch.focusColumn);
        UpdateWindow(batch.window);
        // Set last, after the list has been imported and the window shown, because it releases the
        // caller waiting in OpenDeckWindow.
        current.opened = batch.window;
        RunMessageLoop();
        CommitPoints(batch.focusRow);
    }
    CloseDeckLink();
    // While window still exists, since its destructor clears the rows on return. HandBack runs
    // only after that, when the window has gone.
    if (opened)
        WriteBackRows(current.list);
    return opened;
}

DWORD WINAPI BatchWindowThread(void*) {
    OpenTrace();
    if (RunWindow())
        HandBack(current.list);
    Trace("before fclose\n");
    CloseTrace();
    return 0;
}

BatchSetup CommonSetup(const char* fileType, const char* folder, const CompressorSettings* settings,
                       const WAVEFORMATEX* wave) {
    BatchSetup setup{.fileType = fileType ? fileType : "", .captureFolder = folder ? folder : ""};
    if (settings)
        setup.compressor = *settings;
    if (wave)
        setup.waveFormat = *wave;
    return setup;
}

HWND OpenDeckWindow(const CallerList& list, BatchSetup setup) {
    // A second call while the window stands is refused with null.
    if (IsWindow(current.opened))
        return nullptr;
    // The last thread may still be handing its list back after its window has gone, and it uses
    // current.list until then.
    if (current.thread)
        WaitAnsweringMessages(current.thread.get());
    given = std::move(setup);
    current.list = list;
    // Cleared before the thread starts, or the loop below would end at once with the last window's
    // handle.
    current.opened = nullptr;
    current.thread.reset(CreateThread(nullptr, 0, BatchWindowThread, nullptr, 0, nullptr));
    // Ends when the window is open, or when the thread has ended without one; the answer is then
    // null.
    while (current.thread && !current.opened &&
           !WaitAnsweringMessages(current.thread.get(), openPollMs)) {
    }
    return current.opened;
}

} // namespace

MAVEK_EXPORT HWND Capturedeck(HWND, BatchItem* list, int32_t count, FromTapeCallback callback,
                              const char* fileType, const char* folder, const VideoFormat* format,
                              const CompressorSettings* settings, const WAVEFORMATEX* wave) try {
    BatchSetup setup = CommonSetup(fileType, folder, settings, wave);
    if (format)
        setup.videoFormat.header = format->header;
    return OpenDeckWindow({.items = list, .count = count, .captureCallback = callback}, setup);
} catch (const std::bad_alloc&) {
    // Keeps the exception from leaving the exported function.
    return nullptr;
}

MAVEK_EXPORT HWND ToTapedeck(HWND, BatchItem* list, int32_t count, ToTapeCallback callback, void*,
                             HMODULE playModule, MediaHandle playList, void*, int32_t tapeStart,
                             const char* fileType, const char* folder,
                             const CompressorSettings* settings, const WAVEFORMATEX* wave) try {
    BatchSetup setup = CommonSetup(fileType, folder, settings, wave);
    setup.projectPlayModule = playModule;
    // When set, it makes the first proposed row a print row; see AddProposedRow.
    setup.projectPlayList = playList;
    setup.projectStart = tapeStart;
    return OpenDeckWindow({.items = list, .count = count, .printCallback = callback}, setup);
} catch (const std::bad_alloc&) {
    return nullptr;
}
