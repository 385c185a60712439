/*
 * Turns a picture of any form and size into RGB or YUV bytes of another size. ConvertPicture picks
 * a source pixel for each target pixel, reads it through ColorAt as a plain Color, and has
 * PutRgbRow or PutYuvRow write whole rows. An Input picture holds only a number, and InputColor
 * draws it when its pixels are asked for: color bars above, the number in decimal figures below
 * them, and its bits at the bottom.
 */
#include "pictures.h"

#include "common/bitmaps.h"

#include <algorithm>

namespace {

struct Color {
    int blue, green, red;
};

constexpr Color black{0, 0, 0};
constexpr Color white{255, 255, 255};

// PutYuvRow divides by this gain and YuvColor multiplies by it, so both must share it for colors
// to survive the way there and back.
constexpr double chromaGain = 1.9846;
constexpr int noChroma = 128;

// Adding 0.5 makes the cast round to nearest. The clamp must come before the cast, which is
// undefined for a double out of range.
uint8_t Clamped(double value) {
    return uint8_t(std::clamp(value + 0.5, 0.0, 255.0));
}

double Luma(Color color) {
    return 0.299 * color.red + 0.587 * color.green + 0.114 * color.blue;
}

// --- The test picture. It is drawn on a grid, so that it looks alike at every size.

constexpr int gridColumns = 32;
constexpr int gridRows = 24;
constexpr int figuresRow = 12;
constexpr int cellsRow = 18;

// Five figures of 3 x 5 squares.
bool IsInFigure(int32_t number, int column, int row) {
    // Each octal digit is one row of three squares, from the top down: in 075557 the 7s are full
    // rows and the 5s have only their two sides, which makes a 0.
    constexpr uint16_t figures[] = {075557, 022222, 071747, 071717, 055711,
                                    074717, 074757, 071111, 075757, 075717};
    constexpr int places[] = {10000, 1000, 100, 10, 1};
    constexpr int margin = 6;
    column -= margin;
    if (column < 0 || column >= 20 || column % 4 == 3 || row >= 5)
        return false;
    // Bit 14 is the top left square and bit 0 the bottom right. For 42, columns 16 to 18 after the
    // margin give 42 / 1 % 10 = 2, the last figure.
    return figures[number / places[column / 4] % 10] >> (14 - 3 * row - column % 4) & 1;
}

Color InputColor(int32_t number, int column, int row) {
    // The low 16 bits, highest first, take two columns each: 5 lights columns 26, 27, 30 and 31.
    if (row >= cellsRow)
        return number >> (15 - column / 2) & 1 ? white : black;
    if (row >= figuresRow)
        return IsInFigure(number, column, row - figuresRow) ? white : Color{64, 64, 64};
    if (row == figuresRow - 1)
        return {64, 64, 64};
    // The bars run from 7 down to 0. Bar 6 has bits 4 and 2 but not 1, so it is green and red
    // without blue: yellow.
    const int bar = 7 - column / 4;
    return {bar & 1 ? 191 : 0, bar & 4 ? 191 : 0, bar & 2 ? 191 : 0};
}

// ---

Color YuvColor(const Picture& picture, int x, int y) {
    const size_t pairs = std::max(picture.width / 2, 1);
    // With an odd width the last column has no pair of its own and uses the one before: at width
    // 5, x = 4 reads pair 1.
    const size_t word = 4 * (y * pairs + std::min<size_t>(x / 2, pairs - 1));
    const auto part = [&](size_t i) {
        return 255 - picture.data[std::min(word + i, picture.data.size() - 1)];
    };
    const double luma = part(x % 2 ? 3 : 1);
    const double blue = luma + chromaGain * (part(2) - noChroma);
    const double red = luma + chromaGain * (part(0) - noChroma);
    // Green is what remains when Luma is solved for it, using red and blue before they are
    // clamped.
    return {Clamped(blue), Clamped((luma - 0.299 * red - 0.114 * blue) / 0.587), Clamped(red)};
}

// Counted from the top left.
Color ColorAt(const Picture& picture, int x, int y) {
    if (picture.form == PictureForm::Yuv)
        return YuvColor(picture, x, y);
    if (picture.form == PictureForm::Input) {
        int32_t number;
        // The mask below drops the sign bit, because a negative number would give negative indexes
        // into the figures.
        std::memcpy(&number, picture.data.data(), sizeof number);
        return InputColor(number & INT32_MAX, x, y);
    }
    const uint8_t* pixel =
        &picture.data[(picture.height - 1 - y) * RowBytes(picture.width, 24) + 3 * x];
    return {pixel[0], pixel[1], pixel[2]};
}

void PutRgbRow(uint8_t* out, std::span<const Color> row) {
    for (const Color& color : row) {
        *out++ = uint8_t(color.blue);
        *out++ = uint8_t(color.green);
        *out++ = uint8_t(color.red);
    }
}

void PutYuvRow(uint8_t* out, std::span<const Color> row) {
    // Both pixels of a pair get the chroma of the first. Black is written as 127, 255, 127, 255,
    // since the bytes are inverted.
    for (size_t x = 0; x + 1 < row.size(); x += 2) {
        const double luma = Luma(row[x]);
        for (const double part : {noChroma + (row[x].red - luma) / chromaGain, luma,
                                  noChroma + (row[x].blue - luma) / chromaGain, Luma(row[x + 1])})
            *out++ = uint8_t(~Clamped(part));
    }
}

} // namespace

size_t PictureBytes(PictureForm form, int32_t width, int32_t height) {
    switch (form) {
    case PictureForm::Rgb: return size_t(ImageBytes(width, height, 24));
    case PictureForm::Yuv: return size_t(2) * width * height;
    default: return sizeof(int32_t);
    }
}

Picture InputPicture(int32_t number) {
    Picture picture{PictureForm::Input, gridColumns, gridRows};
    Append(picture.data, BytesOf(number));
    return picture;
}

Bytes ConvertPicture(const Picture& picture, PictureForm form, int32_t width, int32_t height) {
    if (picture.form == form && picture.width == width && picture.height == height)
        return picture.data;
    Bytes converted(PictureBytes(form, width, height));
    const size_t rowBytes = converted.size() / height;
    std::vector<Color> row(width);
    int rowSource = -1;
    for (int y = 0; y < height; ++y) {
        const int source = int(int64_t(y) * picture.height / height);
        // A source row is converted once and reused while it repeats: at 480 lines each of the 24
        // grid rows serves 20 of them.
        if (std::exchange(rowSource, source) != source) {
            for (int x = 0; x < width; ++x)
                row[x] = ColorAt(picture, int(int64_t(x) * picture.width / width), source);
        }
        if (form == PictureForm::Yuv)
            PutYuvRow(&converted[y * rowBytes], row);
        else
            PutRgbRow(&converted[(height - 1 - y) * rowBytes], row);
    }
    return converted;
}
