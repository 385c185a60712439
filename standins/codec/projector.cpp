/*
 * Takes frames from the caller and lets a worker thread decode and draw them, timed by a clock
 * that counts in frames. Add queues a copy, and Run keeps calling ShowNext, which takes the first
 * waiting frame once the clock has reached its number. Queue, counters and clock are shared under
 * the lock, while decoding and drawing happen on the worker without it. Adding a frame, setting
 * the clock and closing each set the wake event, which ends the worker's wait.
 */
#include "projector.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace {

constexpr double longestWaitMs = 1000;
// A clock that runs ahead is put back to the middle of the frame, so that it does not stand on the
// brink of the next.
constexpr double middleOfFrame = 0.5;

} // namespace

Projector::Projector(const VideoFormat& format, std::unique_ptr<Decoder> decoder, Screen screen,
                     double framesPerSecond)
    : format(format), decoder(std::move(decoder)), screen(screen), framesPerSecond(framesPerSecond),
      thread([this] { Run(); }) {}

Projector::~Projector() {
    // Set before the event, so that the woken worker sees it. The event keeps its signal if the
    // worker is not waiting yet.
    closing = true;
    SetEvent(wake.get());
    thread.join();
}

void Projector::Add(std::span<const uint8_t> data, DWORD flags) {
    Frame frame{.flags = flags};
    // The lock is held to fetch a used buffer but not while the bytes are copied, so a large frame
    // does not hold up the worker.
    if (const std::lock_guard guard(lock); !spareBuffers.empty()) {
        frame.data = std::move(spareBuffers.back());
        spareBuffers.pop_back();
    }
    frame.data.assign(data.begin(), data.end());

    const std::lock_guard guard(lock);
    waiting.push_back(std::move(frame));
    framesAdded += !(flags & ICDRAW_PREROLL);
    SetEvent(wake.get());
}

void Projector::Start() {
    const std::lock_guard guard(lock);
    // Comes before `running` changes, so that Now() leaves out the time spent stopped.
    SetClock(Now());
    running = true;
}

void Projector::Stop() {
    const std::lock_guard guard(lock);
    SetClock(Now());
    running = false;
}

int32_t Projector::Time() {
    const std::lock_guard guard(lock);
    const bool isOver = framesShown == framesAdded && Now() >= framesShown;
    return isOver ? framesShown : std::max(framesShown - 1, 0);
}

void Projector::KeepTo(int32_t frame) {
    const std::lock_guard guard(lock);
    // For frame 10, a clock at 9.2 goes to 10, one at 11.3 to 10.5, and one at 10.7 is left alone.
    if (Now() < frame)
        SetClock(frame);
    else if (Now() >= frame + 1.0)
        SetClock(frame + middleOfFrame);
}

double Projector::Now() const {
    const std::chrono::duration<double> passed = Clock::now() - clockTime;
    return clockFrame + (running ? passed.count() * framesPerSecond : 0);
}

void Projector::SetClock(double frame) {
    clockFrame = frame;
    clockTime = Clock::now();
    SetEvent(wake.get());
}

void Projector::Run() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    while (!closing) {
        try {
            if (const DWORD wait = ShowNext())
                WaitForSingleObject(wake.get(), wait);
        } catch (const std::bad_alloc&) {
            // The frame has been counted and is lost; the next may fit.
        }
    }
}

// Says how many milliseconds there is nothing to do for.
DWORD Projector::ShowNext() {
    std::unique_lock guard(lock);
    if (waiting.empty())
        return INFINITE;
    const bool isSeen = !(waiting.front().flags & ICDRAW_PREROLL);
    if (isSeen && !running)
        return INFINITE;
    // At 25 frames a second, half a frame early gives 20 ms. Rounding up keeps the answer above 0,
    // which tells Run to go on at once.
    if (const double early = framesShown - Now(); isSeen && early > 0)
        return DWORD(std::min(std::ceil(early / framesPerSecond * 1000), longestWaitMs));
    Frame frame = std::move(waiting.front());
    waiting.pop_front();
    framesShown += isSeen;
    // framesShown is by now the number of the next frame to be seen. If that is due already, this
    // one is decoded but not drawn, and pictureChanged stays set for a later drawing.
    const bool nextIsDue = framesAdded > framesShown && Now() >= framesShown;
    guard.unlock();

    pictureChanged |= Unpack(frame);
    if (isSeen && !nextIsDue && std::exchange(pictureChanged, false)) {
        DrawPicture(drawDib.get(), screen.dc, screen.area, decoder ? decoder->Format() : format,
                    decoder ? decoder->Pixels() : picture.data());
        GdiFlush();
    }

    guard.lock();
    spareBuffers.push_back(std::move(frame.data));
    return 0;
}

// Whether it brought a new picture.
bool Projector::Unpack(Frame& frame) {
    if ((frame.flags & ICDRAW_NULLFRAME) || frame.data.empty())
        return false;
    if (decoder)
        return decoder->Decode(frame.data, !(frame.flags & ICDRAW_NOTKEYFRAME));
    // A short frame is filled up with zeros to the full size. The swap leaves the old picture's
    // buffer in the frame, for ShowNext to keep as a spare.
    frame.data.resize(format.header.biSizeImage);
    picture.swap(frame.data);
    return true;
}
