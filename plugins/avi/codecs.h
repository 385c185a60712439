// Choosing a codec for a job: the installed one, or one of ours when that cannot do it.
#pragma once

#include "common/text.h"
#include "common/video_codec.h"

inline constexpr uint32_t video1Codec = FourCC("MSVC");

struct CodecInfo {
    DWORD flags; // VIDCF_
    std::string description;
};

std::optional<CodecInfo> DescribeCodec(HIC codec);

// Empty when there is none. One that is found may still refuse a format.
Codec OpenCompressor(uint32_t code);

// What the compressor makes of such frames; nothing when it refuses them. The image size is the
// most that a frame can take.
std::optional<CodecFormat> CompressedFormat(HIC compressor, uint32_t code,
                                            const VideoFormat& input);

bool CanCompressDepth(HIC compressor, int bitCount);

bool CanDraw(HIC codec, const VideoFormat& format);

// For playing: the installed codec when it draws such frames itself, else our own draw handler,
// which may refuse them too. Empty when the stream is compressed and its codec is not installed.
Codec OpenDrawHandler(uint32_t code, const VideoFormat& stored);
