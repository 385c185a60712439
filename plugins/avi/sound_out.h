// The wave-output device, as the player uses it. Failures of the device are shown to the user,
// except those of Write, which runs on the player's thread.
#pragma once

#include "common/files.h"

struct SoundBuffer {
    Bytes samples;
    WAVEHDR header{};

    bool IsDone() const;
};

class SoundOut : Pinned {
public:
    ~SoundOut();

    // The device stays paused until Start.
    bool Open(const PCMWAVEFORMAT& format);
    // The buffer must outlive this object.
    bool Prepare(SoundBuffer& buffer);
    bool Write(SoundBuffer& buffer, size_t length);
    void Start();

private:
    HWAVEOUT device = nullptr;
    std::vector<SoundBuffer*> prepared;
};

void ShowSoundWriteFailure();
