// A list of stretches of open files that are played back to back.
#pragma once

#include "reader.h"

struct Segment {
    std::shared_ptr<const AviReader> file; // shared, since its handle may be closed first
    int32_t first;
    int32_t end;
};

struct PlayList : AviStreams {
    std::vector<Segment> segments;
    int32_t totalFrames = 0;
};

// Without a format the list plays only sound, without a sound format only pictures.
std::unique_ptr<PlayList> NewPlayList(const VideoFormat* format, const CompressorSettings* settings,
                                      const WAVEFORMATEX* sound);

// Whether the list can play the file's frames and sound as they are stored.
bool CanAddToPlayList(const PlayList& list, const AviReader& file);

bool AddToPlayList(PlayList& list, const Segment& segment);
