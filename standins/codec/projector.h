// Shows a stream of stored frames on a thread of its own, each at its time.
#pragma once

#include "common/critical_section.h"
#include "common/video_codec.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <thread>

struct Screen {
    HDC dc;
    RECT area;
};

class Projector : Pinned {
public:
    // Without a decoder, the frames are uncompressed pictures of the format.
    Projector(const VideoFormat& format, std::unique_ptr<Decoder> decoder, Screen screen,
              double framesPerSecond);
    ~Projector();

    // Copies the frame. The flags are those of ICDraw: a pre-roll frame is decoded but takes no
    // time.
    void Add(std::span<const uint8_t> data, DWORD flags);

    void Start();
    void Stop();

    // The frame on the screen, counted from 0; one more when that has had its time and is the last.
    int32_t Time();
    // Moves the clock as little as it takes to be within that frame.
    void KeepTo(int32_t frame);

private:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        Bytes data;
        DWORD flags;
    };

    void Run();
    DWORD ShowNext();
    bool Unpack(Frame& frame);
    double Now() const; // in frames
    void SetClock(double frame);

    const VideoFormat format;
    const std::unique_ptr<Decoder> decoder;
    const Screen screen;
    const double framesPerSecond;
    const DrawDib drawDib{DrawDibOpen()};
    const Handle wake{CreateEventA(nullptr, FALSE, FALSE, nullptr)};
    Bytes picture; // the latest uncompressed frame
    bool pictureChanged = false;

    CriticalSection lock; // for all below
    std::deque<Frame> waiting;
    std::vector<Bytes> spareBuffers;
    int32_t framesAdded = 0;
    int32_t framesShown = 0;
    bool running = false;
    double clockFrame = 0; // what the clock said at clockTime
    Clock::time_point clockTime;

    std::atomic<bool> closing = false;
    std::thread thread;
};
