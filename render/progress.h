// How the engine's long steps show their progress, notice an abort and report a lack of memory.
#pragma once

#include "common/guards.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/status_bar.h"
#include "core/user_abort.h"

#include <new>

class StatusProgress : Pinned {
public:
    explicit StatusProgress(const std::string& text) { BeginStatusProgress(text); }
    ~StatusProgress() { EndStatusProgress(); }
};

// For a step that may run in the midst of other work, as painting does: it is stopped only by an
// abort of its own, and leaves the flag as it found it.
class OwnAbort : Pinned {
public:
    ~OwnAbort() { userAbort = previous; }

private:
    bool previous = userAbort.exchange(false);
};

// False when the user aborted before the last row.
bool ForEachRow(const std::string& statusText, int32_t rowCount, auto doRow) {
    const StatusProgress progress(statusText);
    for (int32_t row = 0; row < rowCount; ++row) {
        UpdateStatusProgress(row, rowCount);
        if (CheckUserAbort())
            return false;
        doRow(row);
    }
    return true;
}

// Makes a vector at least this long; what it held is lost when it grows. False, after a message,
// when memory is short.
template <class Vector>
bool MakeRoom(Vector& buffer, uint64_t count) {
    if (buffer.size() >= count)
        return true;
    buffer = Vector();
    try {
        if (count > buffer.max_size())
            throw std::bad_alloc();
        buffer.resize(size_t(count));
        return true;
    } catch (const std::bad_alloc&) {
        ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
        return false;
    }
}
