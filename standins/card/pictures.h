// The simulated card's pictures: its two pixel forms, its sizes and its video input.
#pragma once

#include "common/files.h"

enum class PictureForm : int32_t {
    Rgb,   // the rows of a 24-bit DIB
    Yuv,   // top-down; two pixels are the inverted bytes V, Y, U, Y
    Input, // a frame of the test picture, which is kept as just its number
};

struct Picture {
    PictureForm form = PictureForm::Input;
    int32_t width = 0;
    int32_t height = 0;
    Bytes data;
};

// How much data such a picture has.
size_t PictureBytes(PictureForm form, int32_t width, int32_t height);

Picture InputPicture(int32_t number);

// As Rgb or Yuv. A picture that has this form and size already comes out unchanged.
Bytes ConvertPicture(const Picture& picture, PictureForm form, int32_t width, int32_t height);
