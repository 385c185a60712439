/*
 * Names the first fault in a PCM format's shape, or gives an empty text; the format tag is not
 * looked at.
 */
#include "common/sound.h"

#include "common/text.h"

std::string PcmShapeFault(const PCMWAVEFORMAT& format) {
    const int bits = format.wBitsPerSample;
    const int channels = format.wf.nChannels;
    const int alignment = format.wf.nBlockAlign;
    const uint32_t rate = format.wf.nSamplesPerSec;
    if (!IsSampleWidth(bits))
        return Format("%d bits a sample", bits);
    if (channels < 1 || channels > maxSoundChannels)
        return Format("%d channels", channels);
    // Bits and channels are checked first, so the expected size makes sense here. Stereo of 16
    // bits with an alignment of 2 reads "sample frames of 2 bytes, where 2 channels of 16 bits
    // take 4".
    if (alignment != SampleFrameBytes(format))
        return Format("sample frames of %d byte%s, where %d channel%s of %d bits take%s %d",
                      alignment, alignment == 1 ? "" : "s", channels, channels == 1 ? "" : "s",
                      bits, channels == 1 ? "s" : "", SampleFrameBytes(format));
    if (rate < minSoundRate || rate > maxSoundRate)
        return Format("%u samples a second", rate);
    return "";
}
