// Waiting on a thread that has windows.
#pragma once

#include <windows.h>

// Answers the messages that other threads send meanwhile, since the one waited for may be among
// them, and leaves input and posted messages in the queue. False when the time has run out.
inline bool WaitAnsweringMessages(HANDLE object, DWORD milliseconds = INFINITE) {
    for (;;) {
        const DWORD woken =
            MsgWaitForMultipleObjects(1, &object, FALSE, milliseconds, QS_SENDMESSAGE);
        if (woken != WAIT_OBJECT_0 + 1)
            return woken != WAIT_TIMEOUT;
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}
