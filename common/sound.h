// PCM sound formats.
#pragma once

#include "mavek/media_types.h"

#include <optional>
#include <string>

constexpr int32_t SampleFrameBytes(const PCMWAVEFORMAT& format) {
    return int32_t(uint32_t(format.wf.nChannels) * format.wBitsPerSample / 8);
}

// The sound that is read: samples of whole bytes, which the mixer takes by their upper 16 bits,
// in sample frames of just those bytes (the block alignment, by which a host sizes its buffers),
// and rates that a render can keep pace with.
inline constexpr int maxSoundChannels = 8;
inline constexpr uint32_t minSoundRate = 1000;
inline constexpr uint32_t maxSoundRate = 192000;

constexpr bool IsSampleWidth(int bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

constexpr bool IsSanePcm(const PCMWAVEFORMAT& format) {
    const int channels = format.wf.nChannels;
    return format.wf.wFormatTag == WAVE_FORMAT_PCM && IsSampleWidth(format.wBitsPerSample) &&
           channels >= 1 && channels <= maxSoundChannels &&
           format.wf.nBlockAlign == SampleFrameBytes(format) &&
           format.wf.nSamplesPerSec >= minSoundRate && format.wf.nSamplesPerSec <= maxSoundRate;
}

// What keeps PCM of this shape from being read, to follow "The sound has" or the like: "12 bits
// a sample". Empty when it is read.
std::string PcmShapeFault(const PCMWAVEFORMAT& format);

// The shapes that are read, in the user's words.
inline constexpr char soundShapesRead[] =
    "MAVEK reads uncompressed sound of 8, 16, 24 or 32 bits a sample, 1 to 8 channels and 1,000 "
    "to 192,000 samples a second.";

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
