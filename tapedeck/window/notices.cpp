#include "tapedeck/window/notices.h"

#include "common/message_box.h"
#include "tapedeck/engine/upcalls.h"
#include "tapedeck/window/batch_window.h"

#include <deque>
#include <mutex>
#include <optional>

namespace {

struct Notice {
    HWND owner;
    std::string text;
};

std::mutex noticeLock;
std::deque<Notice> notices;
bool showing = false;

void PostNotice(Notice notice) {
    const std::lock_guard lock(noticeLock);
    notices.push_back(std::move(notice));
    PostMessageA(batch.window, WM_NOTICE, 0, 0);
}

std::optional<Notice> TakeNotice() {
    const std::lock_guard lock(noticeLock);
    if (notices.empty())
        return std::nullopt;
    const OnExit taken([] { notices.pop_front(); });
    return std::move(notices.front());
}

} // namespace

void ShowDeckTime(int32_t frames) {
    PostMessageA(batch.window, WM_DECK_TIME, 0, frames);
}

void ShowSeekTarget(int32_t frames) {
    PostMessageA(batch.window, WM_SEEK_TARGET, 0, frames);
}

void ShowRowFile(int32_t rowId) {
    PostMessageA(batch.window, WM_ROW_FILE, 0, rowId);
}

void ShowRowPoints(int32_t rowId) {
    PostMessageA(batch.window, WM_ROW_POINTS, 0, rowId);
}

// With no owner, so that the deck's buttons stay usable while the run goes on.
void ReportFailure(const std::string& text) {
    PostNotice({nullptr, text});
}

void ReportMissingPort() {
    PostNotice({batch.window, "Unable to open Comm Port"});
}

void ShowWaitingNotices() {
    if (showing)
        return;
    const Override<bool> once(showing, true);
    while (const std::optional<Notice> notice = TakeNotice())
        ShowBox(notice->owner, notice->text, "deck Sample", MB_OK);
}

void ForgetNotices() {
    const std::lock_guard lock(noticeLock);
    notices.clear();
}
