// The sound of a play list or a recording. It moves in buffers of exactly one video frame each, and
// so keeps step with the card without a clock of its own.
#pragma once

#include "plugins/support/wave_io.h"

#include <array>
#include <atomic>
#include <memory>

struct AudioSegment {
    std::shared_ptr<const WaveReader> wave; // none for a silent item
    int32_t first;
    int32_t end;
};

struct WaveBuffer {
    WAVEHDR header{};
    Bytes data;
    bool used = false; // it has been given to the device
};

// Once its thread runs, the caller touches only `running` and the device until HaltSound returns.
struct SoundStream : Pinned {
    PCMWAVEFORMAT format{};
    std::array<WaveBuffer, 30> waveBuffers;
    size_t bufferCount = 0;
    size_t bufferCursor = 0; // the next one to be served
    Handle thread;
    std::atomic<bool> running = true;

    // Playing
    HWAVEOUT waveOut = nullptr;
    std::vector<AudioSegment> audioSegments;
    size_t segment = 0;
    int32_t framesIntoSegment = 0;

    // Recording
    HWAVEIN waveIn = nullptr;
    WaveWriter* companion = nullptr;
    int32_t recordFrame = 0; // whose sound the next buffer queued will take
    bool lost = false;       // some of the sound did not reach the file
};

// NULL, after a message, when the device cannot be opened. Any other stream must be halted and
// closed.
std::unique_ptr<SoundStream> OpenSoundOut(const PCMWAVEFORMAT& format);
std::unique_ptr<SoundStream> OpenSoundIn(const PCMWAVEFORMAT& format);

// Leave the device waiting, with its buffers queued and the thread ready to serve them.
bool QueueSoundOut(SoundStream& stream, std::vector<AudioSegment> audioSegments);
bool QueueSoundIn(SoundStream& stream, WaveWriter& companion);

void StartSound(SoundStream& stream);
void HaltSound(SoundStream& stream);
void CloseSound(SoundStream& stream);
