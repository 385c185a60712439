// Showing single pictures: through a codec that draws for itself, which may feed an external
// monitor, or else on the screen.
#pragma once

#include "reader.h"

struct Canvas {
    HWND window; // may be NULL
    HDC dc;
    RECT area;
};

bool BeginCodecDrawing(HIC codec, const Canvas& canvas, const VideoFormat& format, uint32_t rate,
                       uint32_t scale);
void TellCodecTheWindow(HIC codec, HWND window);

// The VideoOut answer for the installed codec. Fills in a compression that is missing.
int HowCanDraw(VideoFormat& format, const CompressorSettings& settings);

bool DrawFrame(AviReader& avi, int32_t frame, const Canvas& canvas);

// The image is uncompressed, or a key frame of the settings' codec.
bool DisplayImage(const void* bits, const VideoFormat& format, const CompressorSettings& settings,
                  const Canvas& canvas);

// The drawing codec stays open between calls, so that an external monitor keeps its picture.
void CloseDrawCodec();
