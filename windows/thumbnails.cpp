#include "windows/thumbnails.h"

#include "common/dialog_controls.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/time.h"
#include "core/user_abort.h"
#include "model/item.h"
#include "model/source.h"
#include "render/buffers.h"
#include "render/final_render.h"
#include "render/play_list.h"
#include "windows/dialog_ids.h"
#include "windows/library/listing.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr UINT_PTR percentTimer = 1;
constexpr UINT percentInterval = 1000;
constexpr int32_t stillLength = 30; // ms

// Both are set before the dialog's thread starts.
uint64_t thumbnailFramesTotal = 0;
HANDLE dialogIsUp = nullptr;

std::atomic<HWND> thumbnailDialog = nullptr;

bool TakesPart(const Source& source) {
    return source.kind == SourceKind::Media && source.fileOpen[FINAL_SETTINGS] &&
           !source.fileOpen[THUMBNAIL_SETTINGS] && !source.items.empty();
}

uint64_t FramesToWrite(const Source& source) {
    if (source.still)
        return 1;
    return uint64_t(source.items[0]->sourceLength * double(output.sets[THUMBNAIL_SETTINGS].fps)) /
           1000;
}

// A thumbnail stands in for its file, and so keeps that file's level: the gain and the limiter act
// when something is rendered from it.
OutputSet SettingsForThumbnailOf(const Source& source) {
    OutputSet set = output.sets[THUMBNAIL_SETTINGS];
    set.masterGain = 0;
    set.autoGainOn = false;
    if (set.hasVideo && !source.hasAudio[FINAL_SETTINGS])
        set.hasAudio = false; // with a silent track, a still would no longer count as one
    return set;
}

// Renders the whole final file, at its own speed, through items that exist only meanwhile.
RenderResult RenderThumbnail(Source& source, std::string& name) {
    // The engine reads the files of the active variant and writes to the active set. So the final
    // variant is made active, and its set is lent the thumbnail values.
    const Override variant(output.settingsIndex, FINAL_SETTINGS);
    const Override values(output.sets[FINAL_SETTINGS], SettingsForThumbnailOf(source));

    ItemList video;
    ItemList sound;
    const Item* whole = CreateItem(source, {.name = FileNameOf(source.path[0])}, video, sound);
    if (!whole)
        return RenderResult::Failed;
    const OnExit deleteItems([&] {
        for (const ItemList& list : {video, sound}) {
            for (Item* item : list)
                DeleteItem(*item);
        }
    });

    const int32_t length = source.still ? stillLength : whole->sourceLength;
    RenderRequest request = ActiveRenderRequest(0, std::max(length, FramesToMs(1)));
    request.videoItems = video;
    request.soundItems = sound;
    request.callerOwnsAbort = true; // so that Cancel is not forgotten as the render begins
    return MakeFinalFile(request, name);
}

RenderResult MakeThumbnailFile(Source& source) {
    const OutputSet& set = output.sets[THUMBNAIL_SETTINGS];
    const std::string folder = OutputFolder(set);
    char proposal[mediaNameBytes] = "";
    if (!FILE_GetTempFileName(set.fileType.c_str(), folder.c_str(), proposal)) {
        ShowMessage(app.mainWindow, MessageCode::CannotWrite, folder);
        return RenderResult::Failed;
    }
    std::string name = FieldText(proposal);
    const RenderResult result = RenderThumbnail(source, name);
    if (result == RenderResult::Failed) {
        FILE_DeleteFile(StampedName(name).data(), set.fileType.c_str());
        return result;
    }
    source.path[THUMBNAIL_SETTINGS] = name;
    source.fileType[THUMBNAIL_SETTINGS] = set.fileType;
    ReopenSource(source, {true, true});
    MarkProjectModified();
    return result;
}

void ShowPercent(HWND dialog) {
    const uint64_t percent = uint64_t(render.thumbnailFramesDone) * 100 / thumbnailFramesTotal;
    SetControlInteger(dialog, IDC_THUMBNAIL_PERCENT, int32_t(std::min<uint64_t>(percent, 100)));
}

// The dialog's thread sends messages to the main window, its owner, and needs them answered.
void WaitAnsweringSentMessages(std::initializer_list<HANDLE> anyOf) {
    const DWORD count = DWORD(anyOf.size());
    MSG message;
    while (MsgWaitForMultipleObjects(count, anyOf.begin(), FALSE, INFINITE, QS_SENDMESSAGE) ==
           WAIT_OBJECT_0 + count)
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
}

void RenderEntries() {
    for (Source* source : LibrarySources) {
        // Cancel, or Esc in the dialog, ends the whole run. The dialog's thread marks the job idle
        // before it sets the abort flag, so the stop is either seen here, before an entry begins,
        // or left set for the render, which ends the entry under way with the frames it has.
        userAbort = false;
        if (render.thumbnailsIdle)
            return;
        if (!TakesPart(*source))
            continue;
        SetControlText(thumbnailDialog, IDC_THUMBNAIL_STATUS, "Now Rendering: " + source->path[0]);
        if (MakeThumbnailFile(*source) == RenderResult::Failed)
            return;
        ShowPercent(thumbnailDialog);
    }
}

void Open(HWND dialog) {
    thumbnailDialog = dialog;
    ShowPercent(dialog);
    StartTimer(dialog, percentTimer, percentInterval);
    SetEvent(dialogIsUp);
}

} // namespace

void MakeAllThumbnails() {
    thumbnailFramesTotal = 0;
    for (const Source* source : LibrarySources)
        thumbnailFramesTotal += TakesPart(*source) ? FramesToWrite(*source) : 0;
    if (thumbnailFramesTotal == 0)
        return;

    StopPlaying(); // the final files are about to be reopened
    render.thumbnailFramesDone = 0;
    const Handle event(dialogIsUp = CreateEventA(nullptr, TRUE, FALSE, nullptr));
    render.thumbnailsIdle = false;
    const Handle thread(CreateThread(nullptr, 0, CThumbnailsThread, nullptr, 0, nullptr));
    if (!thread) {
        render.thumbnailsIdle = true;
        return;
    }
    SetThreadPriority(thread.get(), THREAD_PRIORITY_HIGHEST);
    const OnExit endDialog([&] {
        if (const HWND dialog = thumbnailDialog)
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        WaitAnsweringSentMessages({thread.get()});
        userAbort = false;
        FillLibraryCells();
    });
    WaitAnsweringSentMessages({event.get(), thread.get()});
    RenderEntries();
}

MAVEK_EXPORT DWORD WINAPI CThumbnailsThread(void*) {
    DialogBoxA(app.appInstance, "CREATETHUMBNAILS", app.mainWindow, CreateThumbnailsDlgProc);
    render.thumbnailsIdle = true;
    userAbort = true;
    thumbnailDialog = nullptr;
    return 1;
}

MAVEK_EXPORT INT_PTR CALLBACK CreateThumbnailsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                      LPARAM) {
    switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_TIMER: ShowPercent(dialog); break;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, IDOK);
        break;
    case WM_DESTROY: KillTimer(dialog, percentTimer); break;
    }
    return FALSE;
}
