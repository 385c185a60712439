// The editor's windows, their layout, and the state of the open project's file.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The Library's three bins. The numbers are those of SourceKind and of the settings file.
enum class LibraryBin : int32_t { Effects = 1, Transitions = 2, Media = 3 };

struct AppState {
    HINSTANCE appInstance = nullptr;
    HWND mainWindow = nullptr;
    HMENU mainMenu = nullptr;
    HACCEL accelerators = nullptr;
    int languageSlot = 0; // the column of the text tables

    std::string projectPath; // empty while the project has no file
    bool projectModified = false;

    HMODULE tapedeckModule = nullptr;
    HWND deckWindow = nullptr; // the batch window, while it is open

    // The main window and its children
    int clientWidth = 0;
    int clientHeight = 0;
    bool minimized = false;
    RECT windowRect{}; // on the screen, when it was last not minimized
    HWND powerButton = nullptr;
    HWND separateButton = nullptr;
    HWND splitToolButton = nullptr;
    HWND previewDragButton = nullptr;
    HWND undoButton = nullptr;
    HWND relativeButton = nullptr;
    HWND playButton = nullptr;
    HWND rulerWindow = nullptr;
    HWND zoomSpin = nullptr;
    HWND videoArea = nullptr;
    HWND soundArea = nullptr;
    HWND splitter = nullptr;
    HWND timeScrollBar = nullptr;
    HWND videoRowScrollBar = nullptr; // only while its area is in view
    HWND soundRowScrollBar = nullptr;
    int textHeight = 0;
    int timeBoxWidth = 0;
    int statusBarHeight = 0; // 0 while it is hidden
    int rulerTop = 0;
    int rulerHeight = 0;
    int videoTop = 0;
    int splitY = 0; // the top of the splitter
    RECT progressBox{};
    RECT dragGripRect{7, 2, 44, 32}; // also of the Library and the About window

    // The other windows; rectangles are on the screen.
    HWND aboutWindow = nullptr;
    HWND previewWindow = nullptr;
    RECT previewRect{};
    HWND floaterWindow = nullptr;
    RECT floaterRect{};
    int floaterSplitHeight = 0;
    HWND libraryWindow = nullptr;
    RECT libraryRect{};
    bool libraryOpen = false;
    HWND mediaTabButton = nullptr;
    HWND transitionsTabButton = nullptr;
    HWND effectsTabButton = nullptr;
    HWND listingWindow = nullptr;
    LibraryBin libraryBin = LibraryBin::Media;
    bool showStats = true;
    bool showNotes = true;
    int firstShownLibraryItem = 0;
};

inline AppState app;

// Items of the main menu
void CheckCommand(UINT command, bool checked);
bool IsCommandChecked(UINT command);
void EnableCommand(UINT command, bool enabled);

// The two popups whose items change while the program runs
HMENU UndoMenu();
HMENU AddItemMenu();

// When the system refuses the timer, the user may retry or go on without it.
bool StartTimer(HWND window, UINT_PTR id, UINT milliseconds);
