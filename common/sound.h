// PCM sound formats.
#pragma once

#include "mavek/media_types.h"

#include <optional>

constexpr int32_t SampleFrameBytes(const PCMWAVEFORMAT& format) {
    return int32_t(uint32_t(format.wf.nChannels) * format.wBitsPerSample / 8);
}

// Whether positions and times can be worked out from the format.
constexpr bool IsSanePcm(const PCMWAVEFORMAT& format) {
    return format.wf.wFormatTag == WAVE_FORMAT_PCM && SampleFrameBytes(format) > 0 &&
           format.wf.nSamplesPerSec > 0 && format.wf.nSamplesPerSec <= INT32_MAX;
}

constexpr WORD extensibleFormatTag = 0xFFFE; // WAVE_FORMAT_EXTENSIBLE

// A format chunk as files hold it. The extensible format puts the real coding in `subFormat`;
// what a shorter chunk lacks stays zero.
struct StoredSoundFormat {
    PCMWAVEFORMAT pcm;
    WORD extraBytes;
    WORD validBits; // of each sample, which may leave the lowest bits of its container unused
    DWORD channelMask;
    GUID subFormat;
};
static_assert(sizeof(StoredSoundFormat) == 40);

// The subformat of plain samples, the same ones that a WAVE_FORMAT_PCM header describes.
inline constexpr GUID pcmSubFormat = {
    0x00000001, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// The format under a plain PCM header, when the samples are PCM. `bytes`: how much of the record
// the chunk held.
inline std::optional<PCMWAVEFORMAT> PlainPcmOf(const StoredSoundFormat& stored, size_t bytes) {
    constexpr size_t extensionBytes = sizeof stored - sizeof(WAVEFORMATEX);
    const WORD tag = stored.pcm.wf.wFormatTag;
    const bool extensiblePcm = tag == extensibleFormatTag && bytes == sizeof stored &&
                               stored.extraBytes >= extensionBytes &&
                               IsEqualGUID(stored.subFormat, pcmSubFormat);
    if (bytes < sizeof stored.pcm || (tag != WAVE_FORMAT_PCM && !extensiblePcm))
        return std::nullopt;
    PCMWAVEFORMAT plain = stored.pcm;
    plain.wf.wFormatTag = WAVE_FORMAT_PCM;
    return plain;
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
