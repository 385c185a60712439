#include "tapedeck/deck_link.h"

#include "common/waiting.h"
#include "tapedeck/engine/deck.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/engine/runs.h"
#include "tapedeck/engine/upcalls.h"
#include "tapedeck/trace.h"
#include "tapedeck/window/notices.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

constexpr std::chrono::milliseconds watchdogPeriod(200);
constexpr DWORD dismissPollMs = 50;

std::mutex engineLock;

// Deck buttons whose work is waiting for the engine.
std::atomic<int> buttonsOnTheirWay = 0;

struct Watchdog {
    Handle thread;
    bool running = false; // the thread's own
    std::mutex requestLock;
    std::condition_variable requested;
    std::deque<std::function<void()>> requests;
};
Watchdog watchdog;

void UnderLock(const std::function<void()>& work) {
    const std::lock_guard lock(engineLock);
    work();
}

// The work is done on the watchdog thread, without the engine's lock.
void Request(std::function<void()> work) {
    const std::lock_guard lock(watchdog.requestLock);
    watchdog.requests.push_back(std::move(work));
    watchdog.requested.notify_one();
}

// Empty when the time has come first.
std::function<void()> AwaitRequest(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(watchdog.requestLock);
    if (!watchdog.requested.wait_until(lock, until, [] { return !watchdog.requests.empty(); }))
        return {};
    const OnExit taken([] { watchdog.requests.pop_front(); });
    return std::move(watchdog.requests.front());
}

void Connect() {
    const std::lock_guard lock(engineLock);
    deck.link->portNumber = uint8_t(deck.settings.comPort);
    if (OpenConnection(deck.link))
        StartEngine();
    else
        ReportMissingPort();
}

// Without the lock, which the read thread may need once more before it can end.
void Disconnect() {
    if (deck.link->readThreadId)
        CloseConnection(deck.link);
}

DWORD WINAPI DeckWatchdogThread(void*) {
    watchdog.running = true;
    Connect();
    while (watchdog.running) {
        UnderLock(WatchdogTick);
        const auto nextTick = std::chrono::steady_clock::now() + watchdogPeriod;
        while (const std::function<void()> work =
                   watchdog.running ? AwaitRequest(nextTick) : nullptr)
            work();
    }
    return 0;
}

void ShutDown() {
    UnderLock(AbandonRun);
    Trace("before CloseConnection\n");
    Disconnect();
    Trace("after CloseConnection\n");
    watchdog.running = false;
}

BOOL CALLBACK Decline(HWND box, LPARAM) {
    PostMessageA(box, WM_COMMAND, GetDlgItem(box, IDNO) ? IDNO : IDCANCEL, 0);
    return TRUE;
}

// A plug-in's box would keep its thread, and the lock, until somebody noticed it.
void DeclineBoxesOf(DWORD threadId) {
    if (threadId)
        EnumThreadWindows(threadId, Decline, 0);
}

} // namespace

void PauseEngine(int milliseconds) {
    Sleep(milliseconds);
}

bool IsButtonOnItsWay() {
    return buttonsOnTheirWay > 0;
}

bool OpenDeckLink(HWND window, const DeckSettings& settings) {
    deck = {.link = CreateTTYInfo(window), .settings = settings};
    if (!deck.link)
        return false;
    deck.link->receiveCallback = [] { UnderLock(DeckReplyProc); };
    watchdog.thread.reset(CreateThread(nullptr, 0, DeckWatchdogThread, nullptr, 0, nullptr));
    return bool(watchdog.thread);
}

void AskEngine(std::function<void()> work) {
    Request([work = std::move(work)] { UnderLock(work); });
}

// A plug-in's question about a row's file would hold the button's work up, and the row would start
// behind it. The press answers it No.
void AskEngineForButton(std::function<void()> work) {
    ++buttonsOnTheirWay;
    DeclineBoxesOf(QuestionThread());
    AskEngine([work = std::move(work)] {
        --buttonsOnTheirWay;
        EndRunForButton();
        work();
    });
}

void ApplyDeckSettings(const DeckSettings& settings) {
    Request([settings] {
        const bool isNewPort = settings.comPort != deck.settings.comPort;
        UnderLock([&] { deck.settings = settings; });
        if (isNewPort) {
            UnderLock(AbandonRun);
            Disconnect();
            Connect();
        }
    });
}

void CloseDeckLink() {
    if (const Handle thread = std::move(watchdog.thread)) {
        Request(ShutDown);
        while (!WaitAnsweringMessages(thread.get(), dismissPollMs)) {
            DeclineBoxesOf(GetThreadId(thread.get()));
            DeclineBoxesOf(deck.link->readThreadId);
        }
    }
    watchdog.requests.clear();
    buttonsOnTheirWay = 0;
    DestroyTTYInfo(std::exchange(deck.link, nullptr));
}
