// Getting pictures and sound out of an open file. Frame numbers are the file's own (HasFrame).
#pragma once

#include "reader.h"

// The frame whose chunk holds this frame's picture: itself, unless its chunk is empty.
int32_t PictureFrame(const AviReader& avi, int32_t frame);

// The last frame, up to this one, from which decoding can start.
int32_t StartFrame(const AviReader& avi, int32_t frame);

bool HasKeyFlag(const AviReader& avi, int32_t frame);

// The frame's own chunk, empty or not; an uncompressed picture comes whole and bottom-up. Like
// ReadSound, this changes nothing in the reader and may run beside other calls.
bool ReadStoredFrame(const AviReader& avi, int32_t frame, Bytes& chunk);

// The frame's pixels in the file's decoded format, good until the next call; NULL on failure.
const uint8_t* DecodeFrame(AviReader& avi, int32_t frame);

// A packed DIB, within the bound that the media interface sets for its destination.
bool ReadFrame(AviReader& avi, int32_t frame, SIZE need, BITMAPINFOHEADER* wanted,
               void* destination);

// Reads sample frames that the file has, and says how many arrived.
int32_t ReadSound(const AviReader& avi, int32_t first, int32_t count, uint8_t* destination);
