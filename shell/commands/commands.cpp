/*
 * Turns a menu id into a call. RunCommand looks the id up in the tables that the command files
 * supply, then in the runs of consecutive ids, and prepares for whichever it finds by ending
 * timeline gestures and, unless the entry is marked keepsPlaying, stopping playback. PostCommand
 * sends an id round through the main window's queue instead, so it is handled after the current
 * work. The remaining functions are steps that several commands share: check marks, redraw
 * requests, time spans and the play list.
 */
#include "shell/commands/commands.h"

#include "core/app_state.h"
#include "core/playback.h"
#include "model/changes.h"
#include "model/lists.h"
#include "render/buffers.h"
#include "render/pixels.h"
#include "render/play_list.h"
#include "windows/timeline/item_input.h"

namespace {

// Both ends belong to the run, and `run` receives the distance from `first`: IDM_ZOOM_FIRST + 2
// calls ChooseZoomLevel(2).
struct CommandRun {
    int first;
    int last;
    void (*run)(int place);
    Playback playback;
};

constexpr CommandRun commandRuns[] = {
    {IDM_UNDO_FIRST, IDM_UNDO_LAST, ApplyUndoEntry, stopsPlaying},
    {IDM_UNDO_LEVEL_FIRST, IDM_UNDO_LEVEL_LAST, ChooseUndoLevel, keepsPlaying},
    {IDM_ZOOM_FIRST, IDM_ZOOM_LAST, ChooseZoomLevel, keepsPlaying},
    {IDM_ADD_DEVICE_FIRST, IDM_ADD_DEVICE_LAST, AddDeviceFile, stopsPlaying},
};

// The answer points into a static table, so it stays valid. The first match wins, and null means
// that no table has the id.
const Command* FindCommand(int id) {
    for (const CommandTable table :
         {fileCommands, editCommands, trimCommands, playCommands, itemCommands, projectCommands,
          viewCommands, libraryCommands, preferenceCommands}) {
        if (const auto found = std::ranges::find(table, id, &Command::id); found != table.end())
            return &*found;
    }
    return nullptr;
}

// Gestures end for every command, even one that lets playback go on, so no command runs in the
// middle of a drag.
void PrepareFor(Playback playback) {
    EndTimelineGestures();
    if (playback == stopsPlaying)
        StopPlaying();
}

} // namespace

void RunCommand(int id) {
    if (const Command* command = FindCommand(id)) {
        PrepareFor(command->playback);
        command->run();
    }
    // Also reached after a table command has run, so an id in a table must not lie within one of
    // these runs, or both would be carried out.
    for (const CommandRun& commands : commandRuns) {
        if (id >= commands.first && id <= commands.last) {
            PrepareFor(commands.playback);
            commands.run(id - commands.first);
        }
    }
}

void PostCommand(int id) {
    PostMessageA(app.mainWindow, WM_COMMAND, id, 0);
}

bool Toggle(bool& flag, int id) {
    flag = !flag;
    CheckCommand(id, flag);
    return flag;
}

void CheckOneOf(std::initializer_list<int> group, int chosen) {
    // Every id in the group is set, not just the chosen one, so the previous mark need not be
    // known. A choice outside the group clears them all.
    for (const int id : group)
        CheckCommand(id, id == chosen);
}

void CheckOneOfRun(int first, int last, int chosen) {
    for (int id = first; id <= last; ++id)
        CheckCommand(id, id == chosen);
}

void CheckActiveSettings() {
    CheckCommand(IDM_USE_THUMBNAIL_SETTINGS, output.settingsIndex == THUMBNAIL_SETTINGS);
    CheckCommand(IDM_USE_FINAL_SETTINGS, output.settingsIndex == FINAL_SETTINGS);
}

// Null for a library item as well as for no item, so callers need a single test.
Item* PlacedCurrentItem() {
    return view.currentItem && IsPlaced(*view.currentItem) ? view.currentItem : nullptr;
}

void EverythingChanged() {
    SpanChanged(0, INT32_MAX);
}

void ClearComposedFrame() {
    // The length is in bytes and covers the whole buffer, not just the part that the present
    // output size uses.
    FillPixels(render.composedFrame.data(), std::span(render.composedFrame).size_bytes(),
               sizeof(uint32_t), output.backgroundColor);
}

void InvalidateAreas(bool erase) {
    InvalidateRect(app.videoArea, nullptr, erase);
    InvalidateRect(app.soundArea, nullptr, erase);
}

TimeSpan WholeComposition() {
    return {0, GetCompositionEnd()};
}

TimeSpan SelectedArea() {
    return {view.previewStart, view.previewEnd};
}

bool BuildPlaybackList(TimeSpan span) {
    return BuildPlayList(playback.playModule, playback.playHandle, span.start, span.end);
}
