/*
 * Records a clip from a device in a modal dialog and puts it into the library. RunCaptureDialog
 * keeps the Capture record on its stack, and the handlers reach it through DWLP_USER. GO leads to
 * Start, then a timer drives Poll, and Stop ends the take when a button is pressed or the position
 * turns negative. A library entry that already uses the path is closed before the file is created,
 * and put back when the take fails. PressButton and Poll share the busy flag, so a click that
 * arrives while either is still at work is dropped.
 */
#include "windows/capture_dialog.h"

#include "common/dialog_controls.h"
#include "common/message_box.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "mavek/export.h"
#include "model/source.h"
#include "windows/dialog_ids.h"
#include "windows/library/listing.h"
#include "windows/output_name.h"
#include "windows/tape_glue.h"

namespace {

constexpr UINT_PTR pollTimer = 1;
constexpr UINT pollMs = 150;
constexpr uint32_t inputSettingsFlags = COMPRESSOR_SHOW_DIALOG | 2;

// When no count is typed: five minutes or more, which the user ends with STOP.
constexpr int32_t openEndedFrames = 9000;

// The references point at objects of RunCaptureDialog's caller, so the record must not outlive
// that call. The first four members are filled by position there, so their order counts.
struct Capture {
    OutputName name;
    const VideoFormat& videoFormat;
    CompressorSettings& compressor;
    const WAVEFORMATEX* audioFormat;

    // True from a successful Start until Stop. It decides whether a button acts or just ends the
    // take.
    bool recording = false;
    bool busy = false;       // the plug-in's boxes have no owner, and leave the dialog working
    std::string framesTyped; // the count asked for, as it stood in its edit
    MediaFile file;
    std::string capturePath;
    std::string closedPath; // of a library entry that was closed to be overwritten
};

// Valid once Open has stored the pointer; before that DWLP_USER holds 0.
Capture& CaptureOf(HWND dialog) {
    return *reinterpret_cast<Capture*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Runs when the dialog opens and after each take, so the next take gets a name of its own. The
// edit keeps its text when automatic naming is off or no name could be made.
void ProposeName(HWND dialog, const OutputName& name) {
    char proposal[mediaNameBytes] = "";
    if (prefs.automaticNaming &&
        FILE_GetTempFileName(name.fileType.c_str(), name.folder.c_str(), proposal))
        SetControlText(dialog, name.editId, proposal);
}

void Open(HWND dialog, LPARAM capture) {
    SetWindowLongPtrA(dialog, DWLP_USER, capture);
    // The edit accepts one character more than is kept; AddClipToLibrary cuts the notes to
    // maxNotesLength.
    SendDlgItemMessageA(dialog, IDC_CLIP_NOTES, EM_LIMITTEXT, maxNotesLength + 1, 0);
    SetChecked(dialog, IDC_AUTOMATIC_NAMING, prefs.automaticNaming);
    ProposeName(dialog, CaptureOf(dialog).name);
}

// Answers with the first entry whose path for the current output settings names the capture file,
// or null. Entries without a path for those settings are passed over.
Source* EntryToBeOverwritten(const Capture& capture) {
    const bool onDisk = IsDiskType(capture.name.fileType);
    for (Source* entry : LibrarySources) {
        const std::string& path = entry->path[output.settingsIndex];
        if (!path.empty() && (onDisk ? EqualIgnoringCase(path, capture.capturePath)
                                     : IsSameDeviceFile(path, capture.capturePath)))
            return entry;
    }
    return nullptr;
}

void CloseLibraryEntry(Capture& capture) {
    // Forgets the entry of an earlier take, which RestoreLibraryEntry would otherwise bring back.
    capture.closedPath.clear();
    if (Source* const entry = EntryToBeOverwritten(capture)) {
        // From here on the take uses the entry's own spelling of the path. It is copied before
        // CloseVariant, so restoring does not depend on what closing leaves in the entry.
        capture.capturePath = capture.closedPath = entry->path[output.settingsIndex];
        CloseVariant(*entry, output.settingsIndex);
    }
}

// After a capture that came to nothing.
void RestoreLibraryEntry(const Capture& capture) {
    if (capture.closedPath.empty())
        return;
    AddCapturedSource(capture.name.fileType, capture.closedPath, true);
    FillLibraryCells();
}

// True means that the device is recording. On a failure after the file was made, giveUp closes the
// file before it shows the reason, so the caller has just the library entry to restore.
bool BeginRecording(HWND dialog, Capture& capture) {
    // Saved now because Poll overwrites this edit with the running position.
    capture.framesTyped = ControlText(dialog, IDC_CAPTURE_FRAMES);
    const int32_t typed = ControlInteger(dialog, IDC_CAPTURE_FRAMES).value_or(0);
    MediaFile& file = capture.file;
    // A typed 250 asks for 250 frames; an empty, unreadable, zero or negative count asks for 9000.
    file = CreateMediaFile(capture.capturePath, capture.name.fileType, Overwrite::Ask,
                           typed > 0 ? typed : openEndedFrames, &capture.videoFormat,
                           &capture.compressor, capture.audioFormat);
    if (!file) {
        ShowBox(nullptr, "Unable to Open File for Writing", capture.capturePath.c_str(), MB_OK);
        return false;
    }
    const auto giveUp = [&](const char* reason) {
        file.Close();
        ShowBox(dialog, reason, "Message", MB_OK);
        return false;
    };
    // The device is queued before the prompt, so that after OK just the start itself remains.
    if (!FILE_QueueRecording(file.module, file.handle))
        return giveUp("Unable to Que Recording Device");
    ShowBox(dialog, "Press OK to Start Recording", "Message", MB_OK);
    // giveUp returns false, so a failed start closes the file, tells the user and makes the whole
    // expression false.
    return FILE_StartRecording(file.module) || giveUp("Unable to Start Recording Device");
}

void Start(HWND dialog, Capture& capture) {
    capture.capturePath = TypedPath(dialog, capture.name);
    // Must come before BeginRecording, which creates a file at the same path.
    CloseLibraryEntry(capture);
    if (!BeginRecording(dialog, capture)) {
        RestoreLibraryEntry(capture);
        return;
    }
    SetControlText(dialog, IDC_CAPTURE_GO, "STOP");
    capture.recording = true;
    StartTimer(dialog, pollTimer, pollMs);
}

void AddClipToLibrary(HWND dialog, const Capture& capture) {
    if (Source* const clip = AddCapturedSource(capture.name.fileType, capture.capturePath, true)) {
        // A source can have several library items, and each gets the same notes.
        for (Item* item : CollectLibraryItems({clip}))
            item->notes = ControlText(dialog, IDC_CLIP_NOTES).substr(0, maxNotesLength);
    }
    FillLibraryCells();
}

void Stop(HWND dialog, Capture& capture) {
    // Cleared before the message box below can let other messages in, so that Poll and PressButton
    // no longer see a running take.
    capture.recording = false;
    KillTimer(dialog, pollTimer);
    const bool stopped = FILE_Stop(capture.file.module);
    // Close stands first in the condition so that the file is closed even when FILE_Stop failed.
    // The clip is kept if both succeed.
    if (capture.file.Close() && stopped) {
        AddClipToLibrary(dialog, capture);
    } else {
        ShowMessage(dialog, MessageCode::CannotWrite, capture.capturePath);
        RestoreLibraryEntry(capture);
    }
    SetControlText(dialog, IDC_CAPTURE_GO, "GO");
    ProposeName(dialog, capture.name);
}

void Poll(HWND dialog, Capture& capture) {
    // The timer is stopped on each tick and started again at the end, so ticks do not pile up
    // while the device answers or Stop shows a box.
    KillTimer(dialog, pollTimer);
    // KillTimer does not take back a WM_TIMER that is already queued, so one can still arrive
    // after Stop.
    if (!capture.recording)
        return;
    const Override busy(capture.busy, true);
    const int32_t position = FILE_Position(capture.file.module, 0);
    if (position < 0) {
        // The last poll saw only some of the frames. A take that has ended by itself leaves the
        // count that was asked for, so that the next take is as long.
        SetControlText(dialog, IDC_CAPTURE_FRAMES, capture.framesTyped);
        Stop(dialog, capture);
        return;
    }
    SetControlInteger(dialog, IDC_CAPTURE_FRAMES, position);
    StartTimer(dialog, pollTimer, pollMs);
}

// During a recording every button only stops it.
void PressButton(HWND dialog, Capture& capture, int id) {
    if (capture.busy)
        return;
    // Held through the whole branch below, including the boxes and file dialogs it opens.
    const Override busy(capture.busy, true);
    if (capture.recording)
        Stop(dialog, capture);
    else if (id == IDC_CAPTURE_GO)
        Start(dialog, capture);
    else if (id == IDC_CLIP_BROWSE)
        BrowseForOutput(dialog, capture.name, "Capture FileName");
    else if (id == IDC_INPUT_SETTINGS)
        FILE_SetCompressorSettings(capture.name.fileType.c_str(), dialog, &capture.compressor,
                                   inputSettingsFlags);
    else
        EndDialog(dialog, id);
}

// Automatic naming can be switched during a take, since it bypasses PressButton. IDOK and IDCANCEL
// end up in PressButton's last branch, where the id becomes the dialog's end code.
void FollowCommand(HWND dialog, int id) {
    switch (id) {
    case IDC_AUTOMATIC_NAMING: prefs.automaticNaming = IsChecked(dialog, id); break;
    case IDC_CAPTURE_GO:
    case IDC_CLIP_BROWSE:
    case IDC_INPUT_SETTINGS:
    case IDOK:
    case IDCANCEL: PressButton(dialog, CaptureOf(dialog), id); break;
    }
}

} // namespace

int RunCaptureDialog(HWND owner, const std::string& fileType, const std::string& folder,
                     const VideoFormat& videoFormat, CompressorSettings& compressor,
                     const WAVEFORMATEX* audioFormat) {
    // The record can live on the stack because DialogBoxParamA returns only after the dialog has
    // ended.
    Capture capture{{IDC_CLIP_NAME, fileType, folder}, videoFormat, compressor, audioFormat};
    return int(
        DialogBoxParamA(app.appInstance, "CAPUTRE", owner, CaptureDlgProc, LPARAM(&capture)));
}

MAVEK_EXPORT INT_PTR CALLBACK CaptureDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: Open(dialog, lParam); return TRUE;
    case WM_COMMAND: FollowCommand(dialog, LOWORD(wParam)); break;
    case WM_TIMER: Poll(dialog, CaptureOf(dialog)); break;
    }
    return FALSE;
}
