/*
 * Opens plain PCM wave files for reading and writes new ones. OpenWave yields either a reader,
 * from which ReadSamples computes file positions, or the reason for refusing. A writer goes from
 * CreateWave through WriteSamples to FinishWave; sizes and positions all derive from its
 * `samplesWritten`, so the header is written once for no samples and again at the end.
 */
#include "plugins/support/wave_io.h"

#include "common/riff.h"
#include "common/sound.h"

#include <algorithm>

namespace {

// What our files hold in front of the samples.
struct WaveHeader {
    ChunkHeader form;
    uint32_t formType;
    ChunkHeader formatChunk;
    PCMWAVEFORMAT format;
    ChunkHeader dataChunk;
};
static_assert(sizeof(WaveHeader) == 44);

// Keeps both header sizes within 32 bits: at this limit the form size is 36 + 4294967251 + 1 =
// 4294967288.
constexpr uint64_t maxDataBytes = UINT32_MAX - sizeof(WaveHeader);

uint64_t DataBytes(const WaveWriter& wave) {
    return uint64_t(wave.samplesWritten) * SampleFrameBytes(wave.format);
}

bool WriteHeader(const WaveWriter& wave) {
    const auto dataBytes = uint32_t(DataBytes(wave));
    // The form size counts the pad byte, the data size does not. Five bytes of sound give 42 and
    // 5, in a file of 50 bytes.
    const uint32_t formBytes = sizeof(WaveHeader) - sizeof(ChunkHeader) + dataBytes + dataBytes % 2;
    const WaveHeader header{{FourCC("RIFF"), formBytes},
                            FourCC("WAVE"),
                            {FourCC("fmt "), sizeof wave.format},
                            wave.format,
                            {FourCC("data"), dataBytes}};
    return WriteAt(wave.file, 0, &header, sizeof header);
}

} // namespace

std::variant<WaveReader, WaveRefusal> OpenWave(const std::string& path) {
    File file = OpenToKeep(path);
    const auto form = FindForm(file, FourCC("WAVE"));
    const auto formatChunk = form ? FindChunk(file, *form, FourCC("fmt ")) : std::nullopt;
    StoredSoundFormat stored;
    const auto formatBytes =
        formatChunk ? ReadChunkStart(file, *formatChunk, stored) : std::nullopt;
    if (!formatBytes || *formatBytes < sizeof stored.pcm)
        return WaveRefusal{WaveFault::Unreadable};
    const auto format = PlainPcmOf(stored, *formatBytes);
    if (!format)
        return WaveRefusal{WaveFault::NotPcm};
    if (!IsSanePcm(*format))
        return WaveRefusal{WaveFault::UnusualShape, PcmShapeFault(*format)};

    // Written through a pipe, a file cannot give its sizes, and its sound runs to the end.
    const auto data = FindChunk(file, *form, FourCC("data"));
    if (!data || (data->cutShort && data->End() < FileSize(file)))
        return WaveRefusal{WaveFault::Unreadable};
    // An incomplete frame at the end is dropped: 10 bytes in frames of 4 make 2 samples.
    uint32_t sampleCount = data->size / SampleFrameBytes(*format);
    if (const auto fact = FindChunk(file, *form, FourCC("fact"))) {
        const auto length = ReadChunkRecord<uint32_t>(file, *fact);
        if (!length)
            return WaveRefusal{WaveFault::Unreadable};
        // More samples than the bytes can hold as PCM means that they are packed. A smaller number
        // is accepted and shortens the sound.
        if (*length > sampleCount)
            return WaveRefusal{WaveFault::Compressed};
        sampleCount = *length;
    }
    return WaveReader{std::move(file), *format, data->position,
                      int32_t(std::min<uint32_t>(sampleCount, INT32_MAX))};
}

std::string UnusualShapeText(const WaveRefusal& refusal) {
    return "The sound of this wave file has " + refusal.shape + ".\n\n" + soundShapesRead;
}

std::optional<int32_t> ReadSamples(const WaveReader& wave, int32_t first, int32_t count,
                                   void* destination) {
    if (first < 0 || first > wave.sampleCount || count < 0)
        return std::nullopt;
    // A read across the end is shortened: from 90, asking for 20 of 100 samples gives 10. Starting
    // exactly at the end gives 0, not a failure.
    count = std::min(count, wave.sampleCount - first);
    const uint64_t frameBytes = SampleFrameBytes(wave.format);
    if (!ReadAt(wave.file, wave.dataPosition + first * frameBytes, destination, count * frameBytes))
        return std::nullopt;
    return count;
}

std::optional<WaveWriter> CreateWave(const std::string& path, const PCMWAVEFORMAT& format) {
    // With frames of no bytes, the write position would never advance.
    if (SampleFrameBytes(format) == 0)
        return std::nullopt;
    WaveWriter wave{CreateForWriting(path), format};
    if (!wave.file)
        return std::nullopt;
    if (WriteHeader(wave))
        return wave;
    // Closed first, since an open file could not be removed.
    wave.file.reset();
    RemoveFile(path);
    return std::nullopt;
}

bool WriteSamples(WaveWriter& wave, const void* samples, int32_t count) {
    if (count < 0 || count > INT32_MAX - wave.samplesWritten)
        return false;
    const uint64_t size = uint64_t(count) * SampleFrameBytes(wave.format);
    if (DataBytes(wave) + size > maxDataBytes ||
        !WriteAt(wave.file, sizeof(WaveHeader) + DataBytes(wave), samples, size))
        return false;
    // Advanced only on success, so the next write goes over whatever a failed one left.
    wave.samplesWritten += count;
    return true;
}

bool FinishWave(WaveWriter& wave) {
    // Cutting the file also drops what a failed write left behind.
    const uint64_t end = sizeof(WaveHeader) + DataBytes(wave);
    const uint8_t pad = 0;
    // The pad byte has to follow the cut, which would remove it. The header's 44 bytes are even,
    // so `end` is odd exactly when the sound is.
    const bool finished =
        WriteHeader(wave) && TruncateFile(wave.file, end) && WriteAt(wave.file, end, &pad, end % 2);
    return CloseFile(wave.file) && finished;
}
