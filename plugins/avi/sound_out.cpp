/*
 * Plays buffers of PCM sound through the waveOut functions. A caller opens the device, prepares
 * its buffers, writes some while the device is paused and then starts it. No callback is used, so
 * IsDone has to be polled to learn when a buffer can be filled and written again. SoundOut
 * remembers the prepared buffers, since its destructor must release them before it closes the
 * device.
 */
#include "sound_out.h"

#include "streams.h"

#include "common/message_box.h"
#include "common/sound.h"

namespace {

bool Succeeded(MMRESULT result, const char* complaint) {
    if (result != MMSYSERR_NOERROR)
        ShowWarning(GetActiveWindow(), complaint, aviCaption);
    return result == MMSYSERR_NOERROR;
}

} // namespace

bool SoundBuffer::IsDone() const {
    return __atomic_load_n(&header.dwFlags, __ATOMIC_ACQUIRE) & WHDR_DONE; // the driver's thread
}

SoundOut::~SoundOut() {
    if (!device)
        return;
    // Reset takes the buffers out of the queue. While queued they could not be unprepared, nor
    // could the device be closed.
    Succeeded(waveOutReset(device), "Unable to Stop audio properly.");
    for (SoundBuffer* buffer : prepared) {
        // Write may have set a shorter length, so the one used for preparing is restored.
        buffer->header.dwBufferLength = DWORD(buffer->samples.size());
        Succeeded(waveOutUnprepareHeader(device, &buffer->header, sizeof buffer->header),
                  "Unable to unprepare audio headers properly.");
    }
    Succeeded(waveOutClose(device), "Unable to close audio properly.");
}

bool SoundOut::Open(const PCMWAVEFORMAT& pcm) {
    const WAVEFORMATEX format =
        MakeWaveFormat(pcm.wf.nSamplesPerSec, pcm.wBitsPerSample, pcm.wf.nChannels);
    const auto open = [&] {
        return waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL);
    };
    MMRESULT result = open();
    if (result != MMSYSERR_NOERROR) {
        sndPlaySoundA(nullptr, 0); // a system sound may be holding the device
        result = open();
    }
    if (result == MMSYSERR_NOERROR)
        waveOutPause(device);
    else
        device = nullptr;
    return Succeeded(result, "Unable to Open Audio out driver.");
}

bool SoundOut::Prepare(SoundBuffer& buffer) {
    buffer.header = {.lpData = reinterpret_cast<char*>(buffer.samples.data()),
                     .dwBufferLength = DWORD(buffer.samples.size())};
    // With the room reserved, push_back cannot throw and leave a prepared header out of the
    // destructor's list.
    prepared.reserve(prepared.size() + 1);
    if (!Succeeded(waveOutPrepareHeader(device, &buffer.header, sizeof buffer.header),
                   "Unable to Prepare audio headers for Audio Out driver."))
        return false;
    prepared.push_back(&buffer);
    return true;
}

bool SoundOut::Write(SoundBuffer& buffer, size_t length) {
    buffer.header.dwBufferLength = DWORD(length);
    // A buffer that has played before still carries this flag, and IsDone would report it as
    // finished at once.
    buffer.header.dwFlags &= ~WHDR_DONE;
    return waveOutWrite(device, &buffer.header, sizeof buffer.header) == MMSYSERR_NOERROR;
}

void SoundOut::Start() {
    waveOutRestart(device);
}

void ShowSoundWriteFailure() {
    ShowWarning(GetActiveWindow(), "Unable to write to Audio Out driver.", aviCaption);
}
