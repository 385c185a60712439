// The editor inside the test's own process, with a bare main window that only notes its messages.
#pragma once

#include "core/app_state.h"
#include "core/prefs.h"
#include "core/ui.h"
#include "model/item.h"
#include "model/source.h"
#include "render/buffers.h"
#include "shell/window_classes.h"
#include "tests/support/clips.h"
#include "windows/library/drag.h"
#include "windows/library/entries.h"

// The editor keeps its state in globals, so the constructor puts them back to a known start for
// each test. The two lists are static because a window procedure has no object to reach them
// through.
struct EditorTest : MediaTest {
    static inline std::vector<UINT> messages;
    static inline std::vector<int> commands;

    // Both sets are 16 x 12 at 24 bits and 25 frames a second, like the usual test clip.
    EditorTest() {
        app = {.appInstance = GetModuleHandleA(nullptr)};
        app.mainMenu = LoadMenuA(app.appInstance, "studioMenu");
        view = {};
        prefs = {.showStatusBar = false};
        output = {.noBackgroundColor = false};
        for (OutputSet& set : output.sets) {
            set = {.fps = 25, .width = 16, .height = 12, .bitDepth = 24};
            set.outputFolder = folder.Path();
            set.compressor = ClipSettings({});
        }
        // These last for the whole process, and a window class can be registered just once, so
        // later tests skip them. For the same reason ui is not reset above.
        if (!ui.drawDib) {
            CreateUiResources();
            RegisterWindowClasses();
            RegisterDragMessages();
        }
        AllocWorkBuffers(16, 12);
        app.mainWindow = CreateWindowA("Static", "", WS_POPUP, 0, 0, 100, 100, nullptr,
                                       app.mainMenu, app.appInstance, nullptr);
        // Replaced after creation, so the lists get nothing from the window's making; clearing
        // them drops what an earlier test left.
        SetWindowLongPtrA(app.mainWindow, GWLP_WNDPROC, LONG_PTR(NoteMessage));
        messages.clear();
        commands.clear();
    }

    ~EditorTest() {
        // The project is closed while its main window still exists.
        CloseProject();
        DestroyWindow(app.mainWindow);
    }

    static LRESULT CALLBACK NoteMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        messages.push_back(message);
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return DefWindowProcA(window, message, wParam, lParam);
    }

    static void Pump() {
        // PeekMessage returns at once when the queue is empty, so this ends where GetMessage would
        // wait.
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&message);
    }

    // One second of noise.
    static std::string MakeWave(std::string path) {
        // At 8 bits and one channel a sample is one byte, so 22050 serves as the count of both.
        // The path is a copy that comes back with the extension: "tone" returns as "tone.WAV".
        const WAVEFORMATEX format = MakeWaveFormat(22050, 8, 1);
        const MediaFile file =
            CreateMediaFile(path, "WAV", Overwrite::Silently, 0, nullptr, nullptr, &format);
        FILE_WriteNextAudioSamples(file.module, file.handle, Noise(22050, 1).data(), 22050);
        return path;
    }

    // Makes a clip, adds it to the library and answers with its library item.
    Item& AddClip(const std::string& name, const ClipRecipe& recipe = {}) {
        // EXPECT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(AddFileToLibrary("AVI", MakeClip(folder / name, recipe), ""));
        return *CollectLibraryItems(LibrarySources).back();
    }

    // The new item shares the library item's source, and its sound goes on the same row number as
    // its video. The start is in milliseconds.
    static Item& Place(const Item& libraryItem, int32_t start = 0, int32_t row = 0) {
        return *CreateItem(
            *libraryItem.source,
            {.videoRow = row, .soundRow = row, .start = start, .name = libraryItem.name});
    }
};
