// The File menu.

#include "shell/commands/commands.h"

#include "common/files.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "model/clipboard.h"
#include "model/item_times.h"
#include "model/project_file.h"
#include "model/upcalls.h"
#include "model/source.h"
#include "shell/main_window.h"
#include "windows/library/entries.h"
#include "windows/library/listing.h"
#include "windows/tape_glue.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/paste_markers.h"

#include <commdlg.h>

namespace {

FileDialog ProjectDialog(const char* title) {
    return {.owner = app.mainWindow,
            .title = title,
            .filter = FilterEntry("MAVEK project", "*.mvk"),
            .folder = prefs.defaultDirectory,
            .fileName = app.projectPath,
            .flags = OFN_PATHMUSTEXIST};
}

std::optional<std::string> AskForProject(const char* title) {
    FileDialog dialog = ProjectDialog(title);
    const auto path = AskFileToOpen(dialog);
    if (path)
        prefs.defaultDirectory = FolderOf(*path);
    return path;
}

void SetProjectPath(const std::string& path) {
    app.projectPath = path;
    SetMainTitle(path);
}

// A project brings its own output settings. Reading it has applied them, video output included.
void ShowProjectAsRead() {
    ClearComposedFrame();
    CheckActiveSettings();
    CheckCommand(IDM_PREVIEW_WHILE_RENDER, output.showPreview);
    UpdateItemWindows();
    FillLibraryCells();
    InvalidateAreas(true);
    ShowMediaNotices();
}

// IDNO when there is nothing to save.
int AskToSave(bool unsavedElsewhere) {
    if (!app.projectModified && !unsavedElsewhere)
        return IDNO;
    return ShowMessage(app.mainWindow, MessageCode::SaveChanges, {}, {},
                       MB_ICONSTOP | MB_YESNOCANCEL);
}

void DiscardProject() {
    CancelPaste();
    CloseProject();
    FollowEdit(0, INT32_MAX); // the Preview shows what the next project, if any, puts there
    app.projectModified = false;
    SetProjectPath("");
}

bool ReplaceProject(const std::string& path) {
    DiscardProject();
    const bool read = ReadProject(path, VideoItems, SoundItems, false);
    ShowProjectAsRead();
    return read;
}

void New() {
    if (MayLeaveProject())
        ReplaceProject(ModuleFolder(nullptr) + "default.mvk");
}

void Close() {
    if (MayLeaveProject())
        DiscardProject();
}

// A project that was only half read gets no path, so that Save cannot write it over the file.
void Open() {
    if (!MayLeaveProject())
        return;
    if (const auto path = AskForProject("Open Project"); path && ReplaceProject(*path))
        SetProjectPath(*path);
}

void Merge() {
    const auto path = AskForProject("Select Project to Merge in");
    if (!path)
        return;
    const bool merged = MergeProject(*path);
    EverythingChanged(); // even a failed read may have brought library items and settings
    UpdateAspectFlags();
    UpdateItemLengths();
    ShowProjectAsRead();
    // Behind the commands that the new settings have posted, whose windows would take the focus.
    if (merged)
        PostCommand(IDM_PASTE_INSERT);
}

bool SaveTo(const std::string& path) {
    if (!WriteProject(path))
        return false;
    SetProjectPath(path);
    app.projectModified = false;
    return true;
}

// Nothing when the user gives up, in the dialog or at the overwrite question.
std::optional<std::string> AskWhereToSave() {
    FileDialog dialog = ProjectDialog("Save Project");
    const auto chosen = AskFileToSave(dialog);
    if (!chosen)
        return std::nullopt;
    const std::string path = WithExtension(*chosen, "MVK");
    if (FileExists(path) && ShowMessage(app.mainWindow, MessageCode::OverwriteFile, path, {},
                                        MB_ICONSTOP | MB_YESNO) != IDYES)
        return std::nullopt;
    prefs.defaultDirectory = FolderOf(path);
    return path;
}

bool SaveAs() {
    const auto path = AskWhereToSave();
    return path && SaveTo(*path);
}

std::optional<std::string> WhereToSave() {
    return app.projectPath.empty() ? AskWhereToSave() : app.projectPath;
}

bool Save() {
    const auto path = WhereToSave();
    return path && SaveTo(*path);
}

constexpr Command commands[] = {
    {IDM_NEW, New},
    {IDM_OPEN, Open},
    {IDM_MERGE, Merge},
    {IDM_CLOSE, Close},
    {IDM_SAVE, [] { Save(); }, keepsPlaying},
    {IDM_SAVE_AS, [] { SaveAs(); }, keepsPlaying},
    {IDM_EXIT, [] { PostMessageA(app.mainWindow, WM_CLOSE, 0, 0); }},
};

} // namespace

const CommandTable fileCommands = commands;

bool OfferToSave() {
    const int answer = AskToSave(false);
    return answer == IDNO || (answer == IDYES && Save());
}

// The rows of a batch capture come into the Library only when its window closes, so they are asked
// about before it closes, and saved after. Everything that the user may still cancel, the name to
// save under included, comes before the capture is stopped.
bool MayLeaveProject() {
    const int answer = AskToSave(BatchCaptureIsOpen());
    if (answer != IDYES && answer != IDNO)
        return false;
    const auto path = answer == IDYES ? WhereToSave() : std::nullopt;
    if (answer == IDYES && !path)
        return false;
    CloseBatchWindow();
    return answer == IDNO || SaveTo(*path);
}
