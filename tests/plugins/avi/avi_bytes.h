// Looking into the bytes of an AVI file, and changing them.
#pragma once

#include "tests/support/clips.h"

#include <algorithm>

// Where those four characters stand for the n-th time, counted from 0.
inline size_t PlaceOf(const Bytes& file, std::string_view code, int n = 0) {
    const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
    size_t place = text.find(code);
    while (n-- > 0)
        place = text.find(code, place + 1);
    return place;
}

inline uint32_t WordAt(const Bytes& file, size_t place) {
    uint32_t word = 0;
    std::ranges::copy(std::span(file).subspan(place, 4), reinterpret_cast<uint8_t*>(&word));
    return word;
}

inline void SetWord(Bytes& file, size_t place, uint32_t word) {
    std::ranges::copy(BytesOf(word), std::span(file).subspan(place, 4).begin());
}

// Where the fields of a file's n-th index entry are.
struct EntryPlace {
    size_t id, flags, offset, length;
};

inline EntryPlace EntryOf(const Bytes& file, int n) {
    const size_t start = PlaceOf(file, "idx1") + 8 + 16 * n;
    return {start, start + 4, start + 8, start + 12};
}

inline CompressorSettings SettingsOf(const MediaFile& file) {
    VideoFormat format;
    CompressorSettings settings{};
    FILE_GetOrigVideoFormat(file.module, file.handle, &format, &settings);
    return settings;
}

inline VideoFormat StoredFormat(const MediaFile& file) {
    VideoFormat format{};
    FILE_GetCompressedFormat(file.module, file.handle, &format);
    return format;
}

// One letter for each frame: K for a key frame.
inline std::string KeyFrames(const MediaFile& file) {
    std::string keys;
    for (int32_t frame = 0; frame < FrameCount(file); ++frame)
        keys += FILE_IsKeyFrame(file.module, file.handle, frame) ? 'K' : '.';
    return keys;
}
