// Fitting a picture into a rectangle in its own proportions, by taking the nearest pixel. Margins
// are left as they are. A routine that answers false was stopped by the user.
#pragma once

#include "render/pixels.h"

// Without keepAlpha a 32-bit source becomes opaque, as the others always do.
bool StretchTo32Bit(uint32_t* destination, int32_t width, int32_t height, const Picture& source,
                    bool keepAlpha);

// Whether StretchTo32Bit writes every pixel of such a destination.
bool StretchLeavesNoMargin(int32_t width, int32_t height, const Picture& source);

// Fits a part of a 24-bit or 32-bit source into a part of a destination of the same depth, with
// the proportions of `aspect`. What falls outside the destination's size is cut off.
bool ResizeImage(uint8_t* destination, SIZE destinationSize, const RECT& to, const Picture& source,
                 const RECT& from, SIZE aspect);

// The same for the whole of a source of any depth and a 24-bit destination.
bool FitInto24Bit(uint8_t* destination, SIZE destinationSize, const RECT& to, const Picture& source,
                  SIZE aspect);
