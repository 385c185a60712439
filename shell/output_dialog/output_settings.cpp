/*
 * Runs the Output Settings dialog on a working copy of both sets and, once it is accepted, makes
 * the rest of the program follow. CommitWorkingCopy copies the sets back, and ApplyOutputSettings
 * renews the work buffers before it asks the file type what it can draw and record, from which the
 * menus and the video output are set. The timeline's item windows are then built anew. A cancelled
 * dialog leaves the sets in force untouched.
 */
#include "shell/output_dialog/output_settings.h"

#include "common/message_box.h"
#include "core/app_state.h"
#include "core/command_ids.h"
#include "model/item_times.h"
#include "model/source.h"
#include "render/buffers.h"
#include "render/play_list.h"
#include "shell/commands/commands.h"
#include "shell/main_window.h"
#include "shell/output_dialog/page.h"
#include "windows/preview.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/ruler.h"

#include <algorithm>

namespace {

// From the best to the least.
constexpr struct {
    VideoOut videoOut;
    UINT command;
} videoOutputs[] = {{VIDEO_OUT_BOTH, IDM_VIDEO_OUT_BOTH},
                    {VIDEO_OUT_EXTERNAL, IDM_VIDEO_OUT_EXTERNAL},
                    {VIDEO_OUT_SCREEN, IDM_VIDEO_OUT_SCREEN}};

// Without a hold file the user has been told which file could not be made.
WorkBuffers RenewWorkBuffers(const char* complaint) {
    // The old buffers go first, so that memory need not hold both at once.
    FreeWorkBuffers();
    const SIZE size = LargestOutputSize();
    // A size outside the permitted range is reported as a lack of memory, so the caller falls back
    // to another size for it as well.
    const WorkBuffers made = IsOutputSize(size.cx, size.cy) ? AllocWorkBuffers(size.cx, size.cy)
                                                            : WorkBuffers::MemoryShort;
    if (made == WorkBuffers::Made)
        return made;
    // A failed attempt may have made some of the buffers.
    FreeWorkBuffers();
    if (made == WorkBuffers::MemoryShort)
        ShowBox(nullptr, complaint, "Out of Memory", MB_OK);
    return made;
}

void OfferBackgroundCommands() {
    const bool hasAlpha = ActiveSet().bitDepth == 32;
    EnableCommand(IDM_NO_BACKGROUND_COLOR, hasAlpha);
    if (hasAlpha)
        return;
    // Without alpha the command that clears this flag is disabled, so the flag is cleared here.
    output.noBackgroundColor = false;
    CheckCommand(IDM_NO_BACKGROUND_COLOR, false);
    EnableCommand(IDM_BACKGROUND_COLOR, true);
}

void OfferCaptureCommands(const VideoFormat& format) {
    const OutputSet& set = ActiveSet();
    const bool canRecord =
        FILE_CanRecord(set.fileType.c_str(), &format, &set.compressor, &set.audioFormat);
    // Batch capture also needs the tape deck module, and plain capture needs the final set to be
    // the active one.
    EnableCommand(IDM_BATCH_CAPTURE, canRecord && app.tapedeckModule);
    EnableCommand(IDM_CAPTURE, canRecord && output.settingsIndex == FINAL_SETTINGS);
}

// Keeps the present output if it is among those offered. Otherwise the first offered entry of
// videoOutputs is taken, and later entries no longer replace it because the output is then set.
// The command of the output in use is posted, and with none left the preview window goes.
void OfferVideoOutputs(int offered) {
    if (!(output.videoOut & offered))
        output.videoOut = VIDEO_OUT_NONE;
    for (const auto& [videoOut, command] : videoOutputs) {
        CheckCommand(command, false);
        EnableCommand(command, offered & videoOut);
        if (output.videoOut == VIDEO_OUT_NONE && (offered & videoOut))
            output.videoOut = videoOut;
        if (output.videoOut == videoOut)
            PostCommand(command);
    }
    if (output.videoOut == VIDEO_OUT_NONE)
        DestroyPreviewWindow();
}

void CommitWorkingCopy() {
    // Read before the copy below overwrites it, as this is the size to return to if the new one
    // finds no memory.
    const SIZE before = {ActiveSet().width, ActiveSet().height};
    std::ranges::copy(outputDialog.sets, output.sets);
    RefreshRuler();
    ApplyOutputSettings(before.cx, before.cy);
    ClearComposedFrame();
    UpdateAspectFlags();
    UpdateItemLengths();
    DestroyItemWindows();
    UpdateItemWindows();
}

} // namespace

void ApplyOutputSettings(int32_t fallbackWidth, int32_t fallbackHeight) {
    OutputSet& set = ActiveSet();
    WorkBuffers made =
        RenewWorkBuffers("Not enough RAM to render this project's specified resolution.");
    // Just a lack of memory leads to the fallback size. If that fails too, or a hold file could
    // not be made, the menus and the title stay as they were.
    if (made == WorkBuffers::MemoryShort) {
        set.width = fallbackWidth;
        set.height = fallbackHeight;
        made = RenewWorkBuffers("Not enough RAM to run This application.");
    }
    if (made != WorkBuffers::Made)
        return;
    OfferBackgroundCommands();
    // Built after any fallback, so that the questions below concern the size in use.
    VideoFormat format = OutputFormat(set);
    const int offered = FILE_HowCanDrawFrame(set.fileType.c_str(), &format, &set.compressor);
    OfferCaptureCommands(format);
    OfferVideoOutputs(offered);
    SetMainTitle(app.projectPath);
}

bool RunOutputSettingsDialog(HWND owner) {
    StopPlaying();
    outputDialog = {.sets = {output.sets[0], output.sets[1]}, .dialogIndex = output.settingsIndex};
    // A dialog that cannot be opened returns something other than IDOK and counts as cancelled.
    if (DialogBoxA(app.appInstance, "SETFINALOUTPUTSETTINGS", owner,
                   SetFinalOutputSettingsDlgProc) != IDOK)
        return false;
    CommitWorkingCopy();
    return true;
}
