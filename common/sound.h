// PCM sound formats.
#pragma once

#include "mavek/media_types.h"

constexpr int32_t SampleFrameBytes(const PCMWAVEFORMAT& format) {
    return int32_t(uint32_t(format.wf.nChannels) * format.wBitsPerSample / 8);
}

// Whether positions and times can be worked out from the format.
constexpr bool IsSanePcm(const PCMWAVEFORMAT& format) {
    return format.wf.wFormatTag == WAVE_FORMAT_PCM && SampleFrameBytes(format) > 0 &&
           format.wf.nSamplesPerSec > 0 && format.wf.nSamplesPerSec <= INT32_MAX;
}

// The byte that silence is made of: 8-bit samples are unsigned, wider ones signed.
constexpr uint8_t SilenceByte(const PCMWAVEFORMAT& format) {
    return format.wBitsPerSample == 8 ? 0x80 : 0;
}

constexpr WAVEFORMATEX MakeWaveFormat(uint32_t samplesPerSecond, int bits, int channels) {
    const auto blockAlign = WORD(channels * bits / 8);
    return {WAVE_FORMAT_PCM,
            WORD(channels),
            samplesPerSecond,
            samplesPerSecond * blockAlign,
            blockAlign,
            WORD(bits),
            0};
}

constexpr PCMWAVEFORMAT ToPcmFormat(const WAVEFORMATEX& wave) {
    return {{wave.wFormatTag, wave.nChannels, wave.nSamplesPerSec, wave.nAvgBytesPerSec,
             wave.nBlockAlign},
            wave.wBitsPerSample};
}

constexpr WAVEFORMATEX ToWaveFormat(const PCMWAVEFORMAT& pcm) {
    return {pcm.wf.wFormatTag,
            pcm.wf.nChannels,
            pcm.wf.nSamplesPerSec,
            pcm.wf.nAvgBytesPerSec,
            pcm.wf.nBlockAlign,
            pcm.wBitsPerSample,
            0};
}
