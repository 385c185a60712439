// The Library menu, and the commands that the Library window sends.

#include "shell/commands/commands.h"

#include "common/message_box.h"
#include "common/paths.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "core/file_dialog.h"
#include "core/prefs.h"
#include "windows/library/entries.h"
#include "windows/library/listing.h"

#include <commdlg.h>

#include <utility>

namespace {

// Another bin is shown from its first item; so is the same one when the user chooses it again.
void ShowBin(LibraryBin bin, bool fromTheTop = false) {
    // The table is rebuilt on each call because the button handles in app can change while the
    // program runs.
    const struct {
        LibraryBin bin;
        int command;
        HWND button;
    } tabs[] = {{LibraryBin::Media, IDM_MEDIA_BIN, app.mediaTabButton},
                {LibraryBin::Transitions, IDM_TRANSITIONS_BIN, app.transitionsTabButton},
                {LibraryBin::Effects, IDM_EFFECTS_BIN, app.effectsTabButton}};
    for (const auto& tab : tabs) {
        CheckCommand(tab.command, tab.bin == bin);
        // The menu marks above are set even while the Library is closed; the tab buttons get their
        // message only while it is open.
        if (app.libraryOpen)
            SendMessageA(tab.button, BUTTON_SETHIGHLIGHT, tab.bin == bin, 0);
    }
    // The exchange has to stand left of the ||, so that the new bin is stored whatever fromTheTop
    // says. With Media already shown, AddFiles keeps the scroll position, while the menu command
    // passes true and goes back to item 0.
    if (std::exchange(app.libraryBin, bin) != bin || fromTheTop)
        app.firstShownLibraryItem = 0;
    FillLibraryCells(); // and the scroll bar with it
}

// A bitmap that is added as a transition is a wipe.
std::string FileTypeFor(LibraryBin bin, const std::string& path) {
    const std::string extension = ExtensionOf(path);
    // A .bmp file becomes "TRA" in the Transitions bin but keeps its own extension in the Media
    // bin. A path without an extension gives an empty type, which AddFiles takes as unknown.
    return bin == LibraryBin::Transitions && EqualIgnoringCase(extension, "BMP") ? "TRA"
                                                                                 : extension;
}

// Asks for files, adds them one by one and shows the bin once at the end. An empty list falls
// straight through and leaves the Library as it was.
void AddFiles(LibraryBin bin, const char* title, const std::string& filter, int filterIndex = 1) {
    FileDialog dialog{.owner = app.mainWindow,
                      .title = title,
                      .filter = filter,
                      .filterIndex = filterIndex,
                      .folder = prefs.defaultDirectory,
                      .flags = OFN_PATHMUSTEXIST};
    const std::vector<std::string> paths = AskFilesToOpen(dialog);
    bool added = false;
    for (const std::string& path : paths) {
        // Stored for each path, also one that turns out to be unknown, so the next dialog starts
        // in the folder of the last file handled.
        prefs.defaultDirectory = FolderOf(path);
        // The |= calls AddFileToLibrary for every known file, also after one has succeeded. A lone
        // unknown file gets a plain message; among several the user may go on or stop, and files
        // added before the stop stay and are still shown.
        if (const std::string type = FileTypeFor(bin, path); !type.empty())
            added |= AddFileToLibrary(type, path, "");
        else if (paths.size() == 1)
            ShowBox(app.mainWindow, "Unknown file type", "message", MB_OK);
        else if (!AskToSkipUnknownType(app.mainWindow))
            break;
    }
    if (added)
        ShowBin(bin);
}

void AddMedia() {
    // The dialog counts its filters from 1, hence the + 1.
    AddFiles(LibraryBin::Media, "Add Media File(s)", MediaFilter(FILE_TYPES_DISK),
             FILE_GetExtensionNum(FILE_TYPES_DISK, "AVI") + 1);
}

void AddTransitions() {
    AddFiles(LibraryBin::Transitions, "Add Transition(s)", TransitionFilter());
}

void AddEffects() {
    AddFiles(LibraryBin::Effects, "Add Effect(s)", EffectFilter());
}

// The old cells go before the flags change and the new ones are built after, so no cell outlives
// the flags it was made under.
void ShowCells(bool stats, bool notes) {
    DestroyLibraryCells();
    app.showStats = stats;
    app.showNotes = notes;
    CheckCommand(IDM_SHOW_STATS, stats);
    CheckCommand(IDM_SHOW_NOTES, notes);
    RebuildLibraryCells();
}

void SwitchListAndGrid() {
    // Both flags on is the list, both off the grid. A mixed state, such as stats without notes,
    // counts as list and goes to the grid.
    const bool list = !app.showStats && !app.showNotes;
    ShowCells(list, list);
}

void DeleteFiles() {
    RemoveLibraryItems(true);
    FillLibraryCells();
}

void CloseLibrary() {
    // Posted, not sent, so that a command coming from the Library window is finished before that
    // window closes.
    if (app.libraryOpen)
        PostMessageA(app.libraryWindow, WM_CLOSE, 0, 0);
}

constexpr Command commands[] = {
    {IDM_ADD_MEDIA, AddMedia},
    {IDM_ADD_TRANSITION, AddTransitions},
    {IDM_ADD_EFFECT, AddEffects},
    {IDM_MEDIA_BIN, [] { ShowBin(LibraryBin::Media, true); }, keepsPlaying},
    {IDM_TRANSITIONS_BIN, [] { ShowBin(LibraryBin::Transitions, true); }, keepsPlaying},
    {IDM_EFFECTS_BIN, [] { ShowBin(LibraryBin::Effects, true); }, keepsPlaying},
    {IDM_SHOW_NOTES, [] { ShowCells(app.showStats, !app.showNotes); }, keepsPlaying},
    {IDM_SHOW_STATS, [] { ShowCells(!app.showStats, app.showNotes); }, keepsPlaying},
    {IDM_LIBRARY_LAYOUT, SwitchListAndGrid, keepsPlaying},
    {IDM_LIBRARY_REMOVE, DeleteFiles},
    {IDM_LIBRARY_CLOSE, CloseLibrary, keepsPlaying},
};

} // namespace

const CommandTable libraryCommands = commands;

void AddDeviceFile(int type) {
    // The caller counts types from 0 and the filter from 1, so type 0 asks for entry 1. An empty
    // extension skips the question and ends the same way as no chosen name.
    const std::string extension = MediaFilterExtension(FILE_TYPES_DEVICE, type + 1);
    const auto name =
        extension.empty() ? std::nullopt : AskDeviceFile(extension, prefs.defaultDirectory);
    if (!name)
        return;
    prefs.defaultDirectory = *name;
    if (AddFileToLibrary(extension, *name, ""))
        ShowBin(LibraryBin::Media);
}
