// Tiny AVI clips whose pixels and sound tell the frame number. A test program that uses them
// NEEDS AVIMVF.
#pragma once

#include "common/sound.h"
#include "tests/support/media.h"

// Frame n is all of one colour: red is 8 * (n % 32), green 8 * (n / 32) and blue 8 * mark, which
// 16 bits and Video 1 keep exactly. With 8 bits the pixels are n % 256, in a table of such colours.
// During frame n every sample of the sound is ClipSample(n).
struct ClipRecipe {
    int32_t frames = 10;
    SIZE size{16, 12};
    int bitCount = 24;
    int mark = 0; // 0 to 31: tells clips apart
    uint32_t rate = 25;
    uint32_t scale = 1;
    std::optional<WAVEFORMATEX> sound; // MakeWaveFormat(22050, 16, 1)
    uint32_t codec = FourCC("DIB ");   // "MSVC" takes 8 or 16 bits, "MRLE" 8
    int32_t keyFrameRate = 4;
    int32_t paddingSize = 512; // a play list refuses an unpadded file
    bool offsetAudio = false;
};

COLORREF ClipColor(int32_t frame, int mark = 0);

// The frame that has this colour; the lowest three bits of each channel do not matter.
int32_t ClipFrameOf(COLORREF color);

// With 8 bits, its high byte plus 128.
int16_t ClipSample(int32_t frame);

VideoFormat ClipFormat(const ClipRecipe& recipe);
CompressorSettings ClipSettings(const ClipRecipe& recipe);
Bytes ClipPixels(const ClipRecipe& recipe, int32_t frame);
Bytes ClipSound(const ClipRecipe& recipe, int32_t frame);

// An AVI file in the recipe's formats, with nothing written yet.
MediaFile CreateClip(std::string& path, const ClipRecipe& recipe);

// Writes the clip and returns its path, whose extension has become "AVI".
std::string MakeClip(std::string path, const ClipRecipe& recipe = {});

// A pixel of an uncompressed frame, counted from the top left.
COLORREF PixelAt(const Frame& frame, int x = 0, int y = 0);

// Which frame of a clip the file shows at that frame; -1 when it cannot be read.
int32_t ClipFrameAt(const MediaFile& file, int32_t frame);
