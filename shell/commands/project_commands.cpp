// The Project menu.

#include "shell/commands/commands.h"

#include "common/message_box.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/playback.h"
#include "core/ui.h"
#include "mavek/media.h"
#include "render/buffers.h"
#include "render/final_render.h"
#include "render/play_list.h"
#include "render/render_cache.h"
#include "shell/output_dialog/output_settings.h"
#include "windows/export_dialog.h"
#include "windows/floater.h"
#include "windows/tape_glue.h"
#include "windows/thumbnails.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"

#include <commdlg.h>

namespace {

void EditOutputSettings() {
    if (RunOutputSettingsDialog(app.mainWindow))
        EverythingChanged();
}

void ChooseBackgroundColor() {
    // CC_RGBINIT makes the dialog start from the colour in use. The custom colours live in ui, so
    // those the user mixes are there again the next time.
    CHOOSECOLORA dialog{.lStructSize = sizeof dialog,
                        .hwndOwner = app.mainWindow,
                        .rgbResult = output.backgroundColor,
                        .lpCustColors = ui.customColors,
                        .Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP};
    // Zero means cancelled or failed; either way the colour stays as it was.
    if (!ChooseColorA(&dialog))
        return;
    output.backgroundColor = dialog.rgbResult;
    EverythingChanged();
    // The item windows are made anew once the new colour is stored, instead of being kept with
    // what they showed before.
    DestroyItemWindows();
    UpdateItemWindows();
}

void ToggleBackground() {
    // Toggle answers with the new state, so a colour can be chosen only while a background is in
    // use.
    EnableCommand(IDM_BACKGROUND_COLOR, !Toggle(output.noBackgroundColor, IDM_NO_BACKGROUND_COLOR));
    EverythingChanged();
}

// Asks for a name, renders the span into that file and reports the outcome together with any
// source files that were not found.
void MakeSingleFile(TimeSpan span) {
    OutputSet& set = ActiveSet();
    auto name = RunExportFileDialog(app.mainWindow, set.fileType, OutputFolder(set));
    if (!name)
        return;
    // Stored through the reference into the active set before the render request is built from the
    // active settings.
    set.compressor = CompressorAtRate(set);
    const RenderResult result = MakeFinalFile(ActiveRenderRequest(span.start, span.end), *name);
    // A failed render ends here without the report. One that was stopped still gets it, with its
    // own text.
    if (result == RenderResult::Failed)
        return;
    std::string report =
        FilledInMessage(result == RenderResult::Done ? MessageCode::RenderingCompleted
                                                     : MessageCode::RenderingStopped,
                        *name);
    // The line break goes before each name but the first, so two names give "a\nb" with none left
    // at the end.
    if (!render.missingFiles.empty()) {
        std::string names;
        for (const std::string& missing : render.missingFiles)
            names += (names.empty() ? "" : "\n") + missing;
        report += "\n\n" + FilledInMessage(MessageCode::FilesMissing, names);
    }
    ShowBox(app.mainWindow, report, ProgramTitle(), MB_OK | MB_ICONWARNING);
}

// Building a play list is what fills the render cache.
void RenderAll() {
    // While playing, this command acts as Stop and renders nothing; it is marked keepsPlaying in
    // the table so that it can find the player still running.
    if (playback.playing) {
        StopPlaying();
    } else if (BuildPlaybackList(WholeComposition())) {
        // The list was built only for its rendering, so what was opened for it is stopped and
        // closed again instead of played. The exchanges clear both globals before the close call
        // runs, so that nothing can pick up a closed handle.
        FILE_Stop(playback.playModule);
        FILE_CloseMediaFile(std::exchange(playback.playModule, nullptr),
                            std::exchange(playback.playHandle, nullptr));
    }
}

void PrintToTape(TimeSpan span) {
    // The order matters: without a tape deck module nothing happens, an open batch window is only
    // brought to the front, and the list, which may need rendering, is built last.
    if (app.tapedeckModule && !BringBatchWindowToFront() && BuildPlaybackList(span))
        StartPrintToTape();
}

void Activate(SettingsIndex index) {
    // The index is stored in any case, but the ruler, sizes and item windows are redone only if it
    // differs. The menu marks are set every time, also when the active set is chosen again.
    if (std::exchange(output.settingsIndex, index) != index) {
        RefreshRuler();
        ApplyOutputSettings(fallbackOutputSize.cx, fallbackOutputSize.cy);
        UpdateItemWindows();
        ShowItemInfo(view.currentItem);
    }
    CheckActiveSettings();
}

// Answers whether thumbnails are enabled, and tells the user where to enable them if not.
bool RequireThumbnails() {
    if (!output.enableThumbnails)
        ShowWarning(app.mainWindow,
                    "Thumbnails are not enabled.\n"
                    "You must enable thumbnails in the Output Settings dialog.",
                    "MAVEK");
    return output.enableThumbnails;
}

void UseThumbnailSettings() {
    // With thumbnails disabled the user sees the warning and ends up on the final settings,
    // whichever set was active before.
    Activate(RequireThumbnails() ? THUMBNAIL_SETTINGS : FINAL_SETTINGS);
}

void MakeThumbnails() {
    if (RequireThumbnails())
        MakeAllThumbnails();
}

void ClearSelectedRendering() {
    ClearRenderCache(SelectedArea().start, SelectedArea().end);
}

// Clearing everything passes 0 to INT32_MAX as the span, so it does not depend on where the
// composition ends.
constexpr Command commands[] = {
    {IDM_OUTPUT_SETTINGS, EditOutputSettings},
    {IDM_BACKGROUND_COLOR, ChooseBackgroundColor},
    {IDM_NO_BACKGROUND_COLOR, ToggleBackground},
    {IDM_MAKE_FILE, [] { MakeSingleFile(WholeComposition()); }},
    {IDM_MAKE_FILE_SELECTION, [] { MakeSingleFile(SelectedArea()); }},
    {IDM_RENDER_ALL, RenderAll, keepsPlaying},
    {IDM_PRINT_TO_TAPE, [] { PrintToTape(WholeComposition()); }},
    {IDM_PRINT_TO_TAPE_SELECTION, [] { PrintToTape(SelectedArea()); }},
    {IDM_USE_THUMBNAIL_SETTINGS, UseThumbnailSettings},
    {IDM_USE_FINAL_SETTINGS, [] { Activate(FINAL_SETTINGS); }},
    {IDM_MAKE_THUMBNAILS, MakeThumbnails},
    {IDM_CLEAR_RENDERING, [] { ClearRenderCache(0, INT32_MAX); }},
    {IDM_CLEAR_RENDERING_SELECTION, ClearSelectedRendering},
};

} // namespace

const CommandTable projectCommands = commands;
