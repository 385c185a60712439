/*
 * Runs the main thread: messages are served first, and the play marker is moved when the queue is
 * empty. While something plays the loop keeps polling, and otherwise it sleeps until the next
 * message. A key is offered to TakePasteKey, then to the accelerator tables, and is dispatched to
 * its window if neither takes it.
 */
#include "shell/message_loop.h"

#include "core/app_state.h"
#include "core/playback.h"
#include "core/time.h"
#include "core/view.h"
#include "mavek/media.h"
#include "render/play_list.h"
#include "windows/library/listing.h"
#include "windows/tape_glue.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/ruler.h"

namespace {

bool IsTypingInLibrary() {
    const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrA(GetFocus(), GCLP_WNDPROC));
    return procedure == ItemTitleWndProc || procedure == ItemNotesWndProc;
}

bool IsAccelerator(MSG& message) {
    // Loaded at the first call, so app.appInstance must be set before the loop starts.
    static const HACCEL effectKeys = LoadAcceleratorsA(app.appInstance, "STUDIOEFFECT");
    if (message.message < WM_KEYFIRST || message.message > WM_KEYLAST || IsTypingInLibrary())
        return false;
    // The effect table is asked first and wins where both tables hold the same key.
    return (view.currentKind == SourceKind::Effect &&
            TranslateAcceleratorA(app.mainWindow, effectKeys, &message)) ||
           TranslateAcceleratorA(app.mainWindow, app.accelerators, &message);
}

void FollowPlayback() {
    const int frame = FILE_Position(playback.playModule, 0);
    // A negative position ends playback.
    if (frame < 0) {
        StopPlaying();
    } else if (!playback.paused) {
        const int32_t time = Truncate(double(playback.playStartTime) + FramesToMs(frame));
        // Several passes can fall within one frame, and the marker is moved just when the frame
        // differs.
        if (MsToFrames(time) != view.position)
            MovePlayMarker(time);
    }
}

} // namespace

int RunMessageLoop() {
    for (;;) {
        TakeBackBatchList(); // first: WaitMessage sleeps through messages that this has seen
        MSG message;
        const bool busy = PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);
        if (busy && message.message == WM_QUIT)
            return int(message.wParam);
        if (busy && !TakePasteKey(message) && !IsAccelerator(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (busy)
            continue;
        if (playback.playing)
            FollowPlayback();
        else
            WaitMessage();
    }
}
