// The record behind this plug-in's handles: a file read, a file written or recorded, a play list.
#pragma once

#include "catalogue.h"
#include "settings.h"
#include "sound.h"

#include "plugins/support/plugin.h"

// Consecutive frames of another animation, waiting to be appended in one call.
struct CopyRun {
    CardPath runSource;
    int32_t runFirst;
    int32_t runLast;
};

// A play list holds on to what it needs, so that it outlives the handles of its items.
struct ListItem {
    CardPath location;
    AudioSegment segment;
};

struct AniFile : Pinned {
    static constexpr uint32_t ownTag = FourCC("ANI ");
    uint32_t tag = ownTag;
    CardPath location;
    CardSettings settings{};
    BITMAPINFOHEADER format{};
    int32_t frameCount = 0;
    std::optional<PCMWAVEFORMAT> waveFormat; // none without sound
    int32_t sampleCount = 0;

    // A file read
    ParFileEntry fileEntry{};
    std::shared_ptr<const WaveReader> waveReader;

    // A file written or recorded
    bool writing = false;
    int32_t currentFrame = 0; // frames stored or copied so far
    AnimDesc animDesc{};      // points into `location`
    std::optional<CopyRun> run;
    std::string wavePath;
    std::optional<WaveWriter> waveWriter; // from the first sound on
    bool soundLost = false;               // a recording could not keep all of its sound

    // A play list
    std::vector<ListItem> items;

    std::unique_ptr<SoundStream> sound; // while it is played or recorded

    bool HasFrame(int32_t frame) const { return frame >= 0 && frame < frameCount; }
};

AnimDesc DescribeAnimation(int32_t drive, const char* projectName, const char* fileName,
                           int32_t frameCount, const BITMAPINFOHEADER& format);

// Stores one picture, 24-bit or YU10, as the description says.
bool ImportPicture(AnimDesc& description, const void* bits, const BITMAPINFOHEADER& format);

// Stops the file's playing or recording, before it is closed.
void RetireFromTransport(AniFile& file);
