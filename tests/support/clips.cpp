/*
 * Makes AVI clips whose colours and sample values encode the frame number, and turns a colour back
 * into that number. MakeClip takes a recipe through its format and settings to an open file, then
 * writes the pixels and sound of one frame after the other. ClipFrameAt goes the other way: it
 * reads a frame, takes one pixel and decodes it. ClipColor and ClipFrameOf must therefore change
 * together, as must the 16-bit packing in ClipPixels and its unpacking in PixelAt.
 */
#include "tests/support/clips.h"

COLORREF ClipColor(int32_t frame, int mark) {
    // Frame 70 with mark 3 gives red 6 * 8 = 48, green 2 * 8 = 16 and blue 24. The colours repeat
    // from frame 1024 on.
    return RGB(frame % 32 * 8, frame / 32 % 32 * 8, mark * 8);
}

int32_t ClipFrameOf(COLORREF color) {
    // Red 48 and green 16 give 6 + 2 * 32 = 70. The division drops the low three bits, and blue
    // plays no part.
    return GetRValue(color) / 8 + GetGValue(color) / 8 * 32;
}

int16_t ClipSample(int32_t frame) {
    // Runs from 256 to 25600 and starts again every 100 frames. It is never 0, so a frame's sound
    // differs from silence.
    return int16_t((frame % 100 + 1) * 256);
}

VideoFormat ClipFormat(const ClipRecipe& recipe) {
    VideoFormat format{MakeBitmapHeader(recipe.size.cx, recipe.size.cy, recipe.bitCount)};
    if (recipe.bitCount == 8) {
        format.header.biClrUsed = 256;
        for (int i = 0; i < 256; ++i) {
            const COLORREF color = ClipColor(i, recipe.mark);
            format.colors[i] = {GetBValue(color), GetGValue(color), GetRValue(color), 0};
        }
    }
    return format;
}

CompressorSettings ClipSettings(const ClipRecipe& recipe) {
    return {.fccHandler = recipe.codec,
            .quality = ICQUALITY_HIGH,
            .rate = recipe.rate,
            .scale = recipe.scale,
            .paddingSize = recipe.paddingSize,
            .keyFrameRate = recipe.keyFrameRate,
            .offsetAudio = recipe.offsetAudio};
}

Bytes ClipPixels(const ClipRecipe& recipe, int32_t frame) {
    const COLORREF color = ClipColor(frame, recipe.mark);
    const uint32_t red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    // With 8 bits the frame number itself is the table index, and only its low byte is stored.
    // With 16 bits each channel keeps five bits: 48, 16 and 24 become 6 << 10 | 2 << 5 | 3 = 6211.
    const uint32_t pixel = recipe.bitCount == 8    ? frame
                           : recipe.bitCount == 16 ? red << 7 | green << 2 | blue >> 3
                                                   : 0xff000000 | red << 16 | green << 8 | blue;
    Bytes row, pixels;
    for (int x = 0; x < recipe.size.cx; ++x)
        Append(row, BytesOf(pixel).first(recipe.bitCount / 8));
    row.resize(RowBytes(recipe.size.cx, recipe.bitCount));
    for (int y = 0; y < recipe.size.cy; ++y)
        Append(pixels, row);
    return pixels;
}

Bytes ClipSound(const ClipRecipe& recipe, int32_t frame) {
    const WAVEFORMATEX& format = *recipe.sound;
    // A frame's length is the distance between two rounded-down starts, so rounding errors do not
    // add up. At 22050 samples and 24 frames a second, the first four frames get 918, 919, 919 and
    // 919 samples, together exactly 3675.
    const auto start = [&](int64_t at) {
        return at * format.nSamplesPerSec * recipe.scale / recipe.rate;
    };
    const int16_t wide = ClipSample(frame);
    const auto narrow = uint8_t(wide / 256 + 128);
    Bytes samples;
    for (int64_t left = (start(frame + 1) - start(frame)) * format.nChannels; left > 0; --left)
        Append(samples, format.wBitsPerSample == 8 ? BytesOf(narrow) : BytesOf(wide));
    return samples;
}

MediaFile CreateClip(std::string& path, const ClipRecipe& recipe) {
    LoadAllFileDlls();
    const VideoFormat format = ClipFormat(recipe);
    const CompressorSettings settings = ClipSettings(recipe);
    return CreateMediaFile(path, "avi", Overwrite::Silently, recipe.frames, &format, &settings,
                           recipe.sound ? &*recipe.sound : nullptr);
}

std::string MakeClip(std::string path, const ClipRecipe& recipe) {
    const VideoFormat format = ClipFormat(recipe);
    MediaFile file = CreateClip(path, recipe);
    bool written = bool(file);
    // The first failed write ends the loop, and the result is carried to the expectation below.
    // The path is returned even then.
    for (int32_t frame = 0; written && frame < recipe.frames; ++frame) {
        written = FILE_WriteNextVideoFrame(file.module, file.handle,
                                           ClipPixels(recipe, frame).data(), &format);
        if (written && recipe.sound) {
            // The file takes a count of sample blocks, not bytes, hence the division by the block
            // size.
            const Bytes samples = ClipSound(recipe, frame);
            written = FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(),
                                                 samples.size() / recipe.sound->nBlockAlign);
        }
    }
    EXPECT_TRUE(written && file.Close()) << "cannot write " << path;
    return path;
}

COLORREF PixelAt(const Frame& frame, int x, int y) {
    const BITMAPINFOHEADER& header = frame.format.header;
    // Rows are stored from the bottom up: in a frame 12 high, y = 0 is row 11 of the buffer.
    const size_t row = RowBytes(header.biWidth, header.biBitCount) * (header.biHeight - 1 - y);
    const uint8_t* pixel = &frame.pixels.at(row + x * header.biBitCount / 8);
    if (header.biBitCount == 16) {
        const int word = MAKEWORD(pixel[0], pixel[1]);
        return RGB((word >> 10 & 31) * 8, (word >> 5 & 31) * 8, (word & 31) * 8);
    }
    // A table entry holds blue, green and red in that order, just like a 24-bit pixel, so the last
    // line serves both.
    if (header.biBitCount == 8)
        pixel = &frame.format.colors[*pixel].rgbBlue;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

int32_t ClipFrameAt(const MediaFile& file, int32_t frame) {
    const BITMAPINFOHEADER header = DecodedFormat(file).header;
    const auto read = ReadFrame(file, frame, {header.biWidth, header.biHeight});
    return read ? ClipFrameOf(PixelAt(*read)) : -1;
}
