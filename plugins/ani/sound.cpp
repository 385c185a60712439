/*
 * Plays and records sound in step with the video through the system's wave devices, one buffer for
 * each video frame. A SoundStream holds one open device, a ring of buffers and the thread that
 * keeps the ring moving. The calls go in order: open, queue, start, halt, close. Queueing prepares
 * and fills the ring before the thread starts; after that the thread polls the buffer at the
 * cursor and refills or stores it once the device is done. Halting clears the running flag, waits
 * for the thread and takes back the remaining buffers, which closing relies on.
 */
#include "sound.h"

#include "card.h"

#include "common/message_box.h"
#include "common/sound.h"

#include <algorithm>

namespace {

// The pause between two looks at a buffer that the device still holds.
constexpr DWORD pollMs = 10;
// With fewer prepared buffers than this, queueing fails.
constexpr size_t leastBuffers = 3;
constexpr size_t prefilledBuffers = 15;

// Passes the outcome on as well as showing it, so callers can use it inside a condition.
bool Check(MMRESULT result, const char* complaint) {
    if (result != MMSYSERR_NOERROR)
        ShowWarning(nullptr, complaint, "ANI file Reader/Writer");
    return result == MMSYSERR_NOERROR;
}

// The first sample frame that belongs to a video frame. An exact half rounds down.
int64_t SampleAt(const PCMWAVEFORMAT& format, int64_t frame) {
    const double framesPerSecond = double(CardFrameRate()) / cardRateScale;
    const double exact = format.wf.nSamplesPerSec / framesPerSecond * double(frame);
    const auto whole = int64_t(exact);
    // Adds 1 if the dropped fraction is above a half. At 44100 Hz and 29.97 frames a second, frame
    // 1 starts at 1471.47, rounded to 1471, and frame 2 at 2942.94, rounded to 2943.
    return whole + (exact - double(whole) > 0.5);
}

// The difference of two rounded positions, so rounding errors never add up over a long stretch. In
// the example above frame 0 gets 1471 samples and frame 1 gets 1472.
int32_t SamplesOf(const PCMWAVEFORMAT& format, int64_t frame) {
    return int32_t(SampleAt(format, frame + 1) - SampleAt(format, frame));
}

// The device sets the mark from a thread of its own.
bool IsDone(WaveBuffer& buffer) {
    return std::atomic_ref(buffer.header.dwFlags).load() & WHDR_DONE;
}

// The cursor rests on the buffer that was handed over longest ago, which is the first to come
// back.
WaveBuffer& NextBuffer(SoundStream& stream) {
    return stream.waveBuffers[stream.bufferCursor];
}

void Advance(SoundStream& stream) {
    // Tells a buffer that the device may still hold from one it never had; neither carries the
    // done mark.
    NextBuffer(stream).used = true;
    // Wraps at the number of prepared buffers, which can be smaller than the ring's storage.
    stream.bufferCursor = (stream.bufferCursor + 1) % stream.bufferCount;
}

bool Prepare(const SoundStream& stream, WAVEHDR& header) {
    if (stream.waveOut)
        return Check(waveOutPrepareHeader(stream.waveOut, &header, sizeof header),
                     "Unable to Prepare audio headers for Audio Out driver.");
    return Check(waveInPrepareHeader(stream.waveIn, &header, sizeof header),
                 "Unable to Prepare audio headers for Audio In driver.");
}

bool PrepareBuffers(SoundStream& stream) {
    // Rounding makes frames differ by at most one sample, so one more than frame 0 needs is enough
    // for any frame.
    const size_t size = size_t(SamplesOf(stream.format, 0) + 1) * SampleFrameBytes(stream.format);
    for (WaveBuffer& buffer : stream.waveBuffers) {
        buffer.data.resize(size);
        buffer.header.lpData = reinterpret_cast<char*>(buffer.data.data());
        buffer.header.dwBufferLength = DWORD(size);
        // A failure here only shortens the ring. The buffers prepared so far are used if there are
        // at least three.
        if (!Prepare(stream, buffer.header))
            break;
        ++stream.bufferCount;
    }
    return stream.bufferCount >= leastBuffers;
}

// The thread works on the stream through a bare pointer, so the stream must stay in place until
// HaltSound has waited for the thread.
bool StartThread(SoundStream& stream, LPTHREAD_START_ROUTINE routine) {
    stream.thread.reset(CreateThread(nullptr, 0, routine, &stream, 0, nullptr));
    if (stream.thread)
        SetThreadPriority(stream.thread.get(), THREAD_PRIORITY_HIGHEST);
    return stream.thread != nullptr;
}

// --- Playing

// What the item's sound does not cover is silence.
bool FillBuffer(WaveBuffer& buffer, const PCMWAVEFORMAT& format, const WaveReader* wave,
                int32_t frame) {
    const int64_t start = SampleAt(format, frame);
    const int32_t count = SamplesOf(format, frame);
    // Set afresh each time, because the number of samples varies from frame to frame.
    buffer.header.dwBufferLength = count * SampleFrameBytes(format);
    // The whole buffer is silenced before the read, so whatever the read doesn't fill stays
    // silent.
    std::ranges::fill(buffer.data, SilenceByte(format));
    // A segment without a wave, or a frame beyond the wave's end, succeeds with silence alone.
    return !wave || start >= wave->sampleCount ||
           ReadSamples(*wave, int32_t(start), count, buffer.data.data());
}

// False at the end of the list, and when the sound has failed.
bool PlayNextFrame(SoundStream& stream) {
    if (stream.segment == stream.audioSegments.size())
        return false;
    const AudioSegment& segment = stream.audioSegments[stream.segment];
    const int32_t frame = segment.first + stream.framesIntoSegment++;
    // The end is exclusive: first 10 and end 12 play frames 10 and 11. It is met by equality, so a
    // segment must hold at least one frame. The reference above still names the old segment after
    // the cursor moves on.
    if (frame + 1 == segment.end) {
        ++stream.segment;
        stream.framesIntoSegment = 0;
    }
    WaveBuffer& buffer = NextBuffer(stream);
    if (!FillBuffer(buffer, stream.format, segment.wave.get(), frame) ||
        !Check(waveOutWrite(stream.waveOut, &buffer.header, sizeof buffer.header),
               "Unable to write to Audio Out driver."))
        return false;
    // Only a buffer that the device has accepted is passed over.
    Advance(stream);
    return true;
}

DWORD WINAPI PlayAudioThread(void* argument) {
    auto& stream = *static_cast<SoundStream*>(argument);
    while (stream.running) {
        // A buffer not yet used has no done mark to wait for and can be filled at once.
        if (NextBuffer(stream).used && !IsDone(NextBuffer(stream)))
            Sleep(pollMs);
        else if (!PlayNextFrame(stream))
            break;
    }
    return 0;
}

// --- Recording

bool QueueNextBuffer(SoundStream& stream) {
    // Leaves the cursor alone; the caller advances once the buffer is queued.
    WAVEHDR& header = NextBuffer(stream).header;
    header.dwBufferLength =
        SamplesOf(stream.format, stream.recordFrame++) * SampleFrameBytes(stream.format);
    return Check(waveInAddBuffer(stream.waveIn, &header, sizeof header),
                 "Unable to write to Audio In driver.");
}

// A buffer that was stopped part-way still stands for a whole frame.
bool StoreBuffer(SoundStream& stream, WaveBuffer& buffer) {
    const size_t recorded = std::min<size_t>(buffer.header.dwBytesRecorded, buffer.data.size());
    std::ranges::fill(std::span(buffer.data).subspan(recorded), SilenceByte(stream.format));
    // Without this, the thread would find the same buffer marked again after going round the ring,
    // and would store it twice once recording has stopped.
    buffer.header.dwFlags &= ~WHDR_DONE;
    return WriteSamples(*stream.companion, buffer.data.data(),
                        buffer.header.dwBufferLength / SampleFrameBytes(stream.format));
}

DWORD WINAPI RecordAudioThread(void* argument) {
    auto& stream = *static_cast<SoundStream*>(argument);
    while (!stream.lost) {
        // Read first: the device has returned its last buffer by the time this is cleared.
        const bool running = stream.running;
        if (IsDone(NextBuffer(stream))) {
            // While running, a stored buffer goes straight back to the device. After the stop the
            // finished ones are only stored, until the first unmarked buffer ends the loop. A
            // failure of either step sets the lost flag, which ends the thread.
            stream.lost =
                !StoreBuffer(stream, NextBuffer(stream)) || (running && !QueueNextBuffer(stream));
            Advance(stream);
        } else if (running) {
            Sleep(pollMs);
        } else {
            break;
        }
    }
    return 0;
}

// Tries twice.
std::unique_ptr<SoundStream> OpenStream(const PCMWAVEFORMAT& format, auto open, auto makeWay,
                                        const char* complaint) {
    auto stream = std::make_unique<SoundStream>();
    stream->format = format;
    const WAVEFORMATEX wave = ToWaveFormat(format);
    // A format that isn't sane never reaches the driver and gets no second try.
    MMRESULT result = IsSanePcm(format) ? open(*stream, wave) : WAVERR_BADFORMAT;
    if (result != MMSYSERR_NOERROR && IsSanePcm(format)) {
        // Gives the caller a chance to free the device before the second attempt.
        makeWay();
        result = open(*stream, wave);
    }
    return Check(result, complaint) ? std::move(stream) : nullptr;
}

} // namespace

std::unique_ptr<SoundStream> OpenSoundOut(const PCMWAVEFORMAT& format) {
    const auto open = [](SoundStream& stream, const WAVEFORMATEX& wave) {
        // No callback is requested, which is why the threads poll the done mark.
        return waveOutOpen(&stream.waveOut, WAVE_MAPPER, &wave, 0, 0, CALLBACK_NULL);
    };
    // A null name stops a sound that sndPlaySound has started and that may occupy the device.
    const auto stopSystemSound = [] { sndPlaySoundA(nullptr, SND_SYNC); };
    return OpenStream(format, open, stopSystemSound, "Unable to Open Audio out driver.");
}

std::unique_ptr<SoundStream> OpenSoundIn(const PCMWAVEFORMAT& format) {
    const auto open = [](SoundStream& stream, const WAVEFORMATEX& wave) {
        return waveInOpen(&stream.waveIn, WAVE_MAPPER, &wave, 0, 0, CALLBACK_NULL);
    };
    // There is nothing to clear away for recording, so the second attempt is a plain retry.
    return OpenStream(
        format, open, [] {}, "Unable to Open Audio In driver.");
}

bool QueueSoundOut(SoundStream& stream, std::vector<AudioSegment> audioSegments) {
    stream.audioSegments = std::move(audioSegments);
    if (!PrepareBuffers(stream))
        return false;
    // Holds the output so that the buffers written below wait for StartSound.
    waveOutPause(stream.waveOut);
    for (size_t i = 0; i < std::min(prefilledBuffers, stream.bufferCount); ++i) {
        if (!PlayNextFrame(stream))
            return true; // nothing is left for a thread to do
    }
    return StartThread(stream, PlayAudioThread);
}

bool QueueSoundIn(SoundStream& stream, WaveWriter& companion) {
    // Kept as a pointer and written to by the thread, so the writer must live until HaltSound
    // returns.
    stream.companion = &companion;
    if (!PrepareBuffers(stream))
        return false;
    for (size_t i = 0; i < stream.bufferCount; ++i) {
        if (!QueueNextBuffer(stream))
            return false;
        // After the last buffer the cursor is back at 0, the buffer that the device will fill
        // first.
        Advance(stream);
    }
    return StartThread(stream, RecordAudioThread);
}

void StartSound(SoundStream& stream) {
    if (stream.waveOut)
        waveOutRestart(stream.waveOut);
    else
        waveInStart(stream.waveIn);
}

void HaltSound(SoundStream& stream) {
    // Stopping marks the part-filled buffer as done. This must happen before the flag is cleared,
    // or the thread could leave without storing it.
    if (stream.waveIn)
        waveInStop(stream.waveIn);
    stream.running = false;
    if (stream.thread)
        WaitForSingleObject(stream.thread.get(), INFINITE);
    // Comes after the wait, so the thread can't queue anything behind the reset. The reset returns
    // the buffers still queued, which they need before they can be unprepared.
    Check(stream.waveOut ? waveOutReset(stream.waveOut) : waveInReset(stream.waveIn),
          "Unable to Stop audio properly.");
}

// Call after HaltSound: the system refuses to unprepare a buffer that is still queued.
void CloseSound(SoundStream& stream) {
    // Buffers beyond this count were never prepared.
    for (WaveBuffer& buffer : std::span(stream.waveBuffers).first(stream.bufferCount)) {
        WAVEHDR& header = buffer.header;
        Check(stream.waveOut ? waveOutUnprepareHeader(stream.waveOut, &header, sizeof header)
                             : waveInUnprepareHeader(stream.waveIn, &header, sizeof header),
              "Unable to unprepare audio headers properly.");
    }
    Check(stream.waveOut ? waveOutClose(stream.waveOut) : waveInClose(stream.waveIn),
          "Unable to close audio properly.");
}
