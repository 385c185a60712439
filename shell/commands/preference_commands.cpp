// The Preferences and Help menus.

#include "shell/commands/commands.h"

#include "common/message_box.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/controls.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "model/source.h"
#include "model/undo.h"
#include "render/waveform.h"
#include "shell/about.h"
#include "shell/settings_file.h"
#include "windows/library/listing.h"
#include "windows/timeline/item_windows.h"

namespace {

// Written at once, because with the mark off nothing is written at the end.
void ToggleSaveSettings() {
    // The current state is read back from the menu mark; Toggle flips it and its answer is the
    // value written.
    bool save = IsCommandChecked(IDM_SAVE_SETTINGS_ON_EXIT);
    const ProfileSection section = CompositionSection();
    if (!WriteNumber(section, "SaveLayout", Toggle(save, IDM_SAVE_SETTINGS_ON_EXIT)))
        ShowMessage(app.mainWindow, MessageCode::CannotWrite, section.file);
}

void TogglePreviewWhenDrag() {
    const bool on = Toggle(prefs.previewWhileDragItem, IDM_PREVIEW_WHEN_DRAG);
    SendMessageA(app.previewDragButton, BUTTON_SETHIGHLIGHT, on, 0);
    // Rendering while dragging depends on this option: with it off, that command is greyed and
    // unmarked, but its own preference is kept, so the mark comes back when this option is
    // switched on again.
    EnableCommand(IDM_RENDER_WHEN_DRAG, on);
    CheckCommand(IDM_RENDER_WHEN_DRAG, on && prefs.previewEffectsWhileDragItem);
}

// The flag is a reference to one of two preferences and is flipped first, so that the sources
// reopen under the new choice. Item pictures, sound bitmaps and library cells follow, as they may
// still show what the old files gave.
void ToggleOpenFiles(bool& open, int id) {
    Toggle(open, id);
    ReopenSources();
    ResetItemPictures();
    InvalidateSoundItemBitmaps();
    InvalidateAreas(true);
    FillLibraryCells();
}

void StartHelp() {
    const std::string folder = ModuleFolder(nullptr);
    const std::string viewer = folder + "help\\vozoraz2.exe";
    // The quotes keep a folder name with spaces in one piece. The string is not const because
    // CreateProcess takes a writable command line.
    std::string commandLine = '"' + viewer + "\" guide.mvb";
    STARTUPINFOA startup{
        .cb = sizeof startup, .dwFlags = STARTF_USESHOWWINDOW, .wShowWindow = SW_SHOWNORMAL};
    // Zeroed, so that both handles are null if the process does not start.
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(viewer.c_str(), commandLine.data(), nullptr, nullptr, false, 0, nullptr,
                        folder.c_str(), &startup, &started))
        ShowWarning(app.mainWindow, "Unable to find or execute vozoraz2.EXE", "MAVEK Library");
    // The caller owns both handles that CreateProcess returns; closing them does not end the
    // viewer.
    const Handle process(started.hProcess), thread(started.hThread);
}

// The two commands that reopen the source files are the ones without keepsPlaying.
constexpr Command commands[] = {
    {IDM_SAVE_SETTINGS_ON_EXIT, ToggleSaveSettings, keepsPlaying},
    {IDM_BIG_EFFECTS_DIALOG, [] { Toggle(prefs.useBigEffectsDialog, IDM_BIG_EFFECTS_DIALOG); },
     keepsPlaying},
    {IDM_SNAP_TO, [] { Toggle(prefs.snapToOn, IDM_SNAP_TO); }, keepsPlaying},
    {IDM_PREVIEW_WHILE_RENDER, [] { Toggle(output.showPreview, IDM_PREVIEW_WHILE_RENDER); },
     keepsPlaying},
    {IDM_PREVIEW_WHEN_DRAG, TogglePreviewWhenDrag, keepsPlaying},
    {IDM_RENDER_WHEN_DRAG, [] { Toggle(prefs.previewEffectsWhileDragItem, IDM_RENDER_WHEN_DRAG); },
     keepsPlaying},
    {IDM_OPEN_THUMBNAILS, [] { ToggleOpenFiles(prefs.openThumbnails, IDM_OPEN_THUMBNAILS); }},
    {IDM_OPEN_FINALS, [] { ToggleOpenFiles(prefs.openFinals, IDM_OPEN_FINALS); }},
    {IDM_HELP, StartHelp, keepsPlaying},
    {IDM_ABOUT, ShowAboutWindow, keepsPlaying},
};

} // namespace

const CommandTable preferenceCommands = commands;

// The level is an offset into a run of menu commands: level 0 marks the first, level 2 the third.
// It must not reach past IDM_UNDO_LEVEL_LAST.
void ChooseUndoLevel(int level) {
    CheckOneOfRun(IDM_UNDO_LEVEL_FIRST, IDM_UNDO_LEVEL_LAST, IDM_UNDO_LEVEL_FIRST + level);
    SetUndoLevel(level);
}
