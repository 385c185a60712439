// Waiting on a thread that has windows.
#pragma once

#include <windows.h>

// Answers the messages that other threads send meanwhile, since the one waited for may be among
// them, and leaves input and posted messages in the queue. False when the time has run out.
inline bool WaitAnsweringMessages(HANDLE object, DWORD milliseconds = INFINITE) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD waited = milliseconds == INFINITE ? 0 : GetTickCount() - start;
        if (waited > milliseconds)
            return false;
        const DWORD woken =
            MsgWaitForMultipleObjects(1, &object, FALSE, milliseconds - waited, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            return woken != WAIT_TIMEOUT;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
