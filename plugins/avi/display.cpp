/*
 * Shows one picture either by giving compressed data to a codec that draws for itself or by
 * painting decoded pixels on the canvas. Stored frames come in through DrawFrame and loose images
 * through DisplayImage, and both pick between the two ways. The drawing codec is module state:
 * DrawCodecFor opens or replaces it, the helpers below borrow its handle, and it stays open until
 * another codec is wanted, a drawing step gives up on it or CloseDrawCodec is called. Each drawing
 * runs as begin, one or more chunks, end.
 */
#include "display.h"

#include "codecs.h"
#include "frames.h"

#include "common/bitmaps.h"
#include "common/geometry.h"
#include "plugins/support/plugin.h"

namespace {

// Its draw handler feeds an external monitor only.
constexpr uint32_t externalOnlyCodec = FourCC("IJPG");
constexpr int externalOrScreen = VIDEO_OUT_SCREEN | VIDEO_OUT_EXTERNAL;
constexpr uint32_t stillRate = 30;

Codec drawCodec;
uint32_t drawCodecCode = 0;

// The handle is borrowed and good until a different code is asked for or CloseDrawCodec runs. A
// failed opening gives null; the code is noted even then, but the test of drawCodec comes first,
// so the next call tries again.
HIC DrawCodecFor(uint32_t code) {
    if (!drawCodec || !SameCodec(code, drawCodecCode)) {
        CloseDrawCodec();
        drawCodec = OpenInstalledCodec(code, ICMODE_DECOMPRESS);
        drawCodecCode = code;
    }
    return drawCodec.get();
}

// With a window to fill, a codec that feeds only the external monitor would leave that window
// unpainted, so the picture is decoded and painted instead. Without a window the codec may draw.
bool MustUseScreen(uint32_t code, const Canvas& canvas) {
    return code == externalOnlyCodec && canvas.window;
}

// Null pixels, which DecodeFrame gives for a frame it cannot read, mean failure and nothing is
// painted.
bool DrawOnScreen(const Canvas& canvas, const VideoFormat& format, const void* pixels) {
    const RECT area = RectAt(0, 0, Width(canvas.area), Height(canvas.area));
    return pixels && DrawPicture(canvas.dc, area, format, pixels);
}

void DrawChunk(HIC codec, HWND window, VideoFormat& format, std::span<const uint8_t> chunk,
               bool keyFrame) {
    // Chunks differ in length, so the header has to carry the size of this one before the codec
    // sees it. This writes to the caller's format, which is why callers pass a copy of their own.
    format.header.biSizeImage = DWORD(chunk.size());
    TellCodecTheWindow(codec, window);
    ICDraw(codec, keyFrame ? 0 : ICDRAW_NOTKEYFRAME, &format, const_cast<uint8_t*>(chunk.data()),
           DWORD(chunk.size()), 0);
    ICDrawRenderBuffer(codec);
}

bool DrawFrameThroughCodec(AviReader& avi, int32_t frame, const Canvas& canvas) {
    const HIC codec = DrawCodecFor(avi.settings.fccHandler);
    // A copy, because DrawChunk changes the image size in it.
    CodecFormat format = avi.storedFormat;
    if (!codec || !BeginCodecDrawing(codec, canvas, format, stillRate, 1))
        return false;
    // Set up only after drawing has begun, so that ICDrawEnd matches a successful begin, also when
    // a read fails halfway.
    const OnExit end([&] { ICDrawEnd(codec); });
    // A delta frame needs the pictures before it. For frame 13 with its key frame at 10, the codec
    // is given 10, 11, 12 and 13; empty chunks are passed over and leave the picture as it was.
    for (int32_t next = StartFrame(avi, frame); next <= frame; ++next) {
        if (!ReadStoredFrame(avi, next, avi.chunk))
            return false;
        if (avi.chunk.size() > emptyChunkBytes)
            DrawChunk(codec, canvas.window, format, avi.chunk, HasKeyFlag(avi, next));
    }
    return true;
}

std::span<const uint8_t> ImageOf(const void* bits, const VideoFormat& format) {
    return {static_cast<const uint8_t*>(bits), format.header.biSizeImage};
}

// Works on the codec that is already open, so DrawCodecFor must have succeeded first. If drawing
// cannot begin, the codec is closed and the next picture starts with a newly opened one.
bool DrawImageThroughCodec(const void* bits, CodecFormat format, const Canvas& canvas) {
    if (!BeginCodecDrawing(drawCodec.get(), canvas, format, stillRate, 1)) {
        CloseDrawCodec();
        return false;
    }
    DrawChunk(drawCodec.get(), canvas.window, format, ImageOf(bits, format), true);
    ICDrawEnd(drawCodec.get());
    return true;
}

bool CompressAndDraw(HIC compressor, const void* bits, const VideoFormat& format,
                     CodecFormat compressed, const Canvas& canvas) {
    DWORD quality = ICQUALITY_HIGH;
    // Sized by the image size that the compressed format starts with; ICCompress then replaces
    // that size with the length really used, and ImageOf takes it from there when the chunk is
    // drawn.
    Bytes chunk(compressed.header.biSizeImage);
    ICSendMessage(compressor, ICM_SETQUALITY, DWORD_PTR(&quality), sizeof quality);
    if (ICCompressBegin(compressor, HeaderOf(format), &compressed.header) != ICERR_OK) {
        CloseDrawCodec();
        return false;
    }
    DWORD type = 0, flags = AVIIF_KEYFRAME;
    const DWORD answer = ICCompress(compressor, ICCOMPRESS_KEYFRAME, &compressed.header,
                                    chunk.data(), HeaderOf(format), const_cast<void*>(bits), &type,
                                    &flags, 0, 0, quality, nullptr, nullptr);
    ICCompressEnd(compressor);
    return answer == ICERR_OK && DrawImageThroughCodec(chunk.data(), compressed, canvas);
}

bool DrawImageOnScreen(const void* bits, const VideoFormat& format, uint32_t code,
                       const Canvas& canvas) {
    if (format.header.biCompression == BI_RGB)
        return DrawOnScreen(canvas, format, bits);
    // The image stands alone, so it is decoded as a key frame by a decoder that lives only for
    // this call.
    const auto decoder = StartDecoder(code, {format});
    return decoder && decoder->Decode(ImageOf(bits, format), true) &&
           DrawOnScreen(canvas, decoder->Format(), decoder->Pixels());
}

} // namespace

bool BeginCodecDrawing(HIC codec, const Canvas& canvas, const VideoFormat& format, uint32_t rate,
                       uint32_t scale) {
    const RECT& area = canvas.area;
    // The source rectangle is the whole picture and the target is the canvas area, so the codec
    // scales between them. Rate divided by scale is frames per second: 30 and 1 for a still.
    return ICDrawBegin(codec, ICDRAW_HDC, nullptr, canvas.window, canvas.dc, area.left, area.top,
                       Width(area), Height(area), HeaderOf(format), 0, 0, format.header.biWidth,
                       format.header.biHeight, rate, scale) == ICERR_OK;
}

void TellCodecTheWindow(HIC codec, HWND window) {
    RECT area = ClientRect(window);
    // The rectangle is passed as two points, which turns client coordinates into the screen
    // coordinates that ICDrawWindow takes.
    MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&area), 2);
    ICDrawWindow(codec, &area);
}

int HowCanDraw(VideoFormat& format, const CompressorSettings& settings) {
    // The caller's format keeps this change, whatever the answer turns out to be.
    if (format.header.biCompression == BI_RGB)
        format.header.biCompression = settings.fccHandler;
    if (CanDraw(DrawCodecFor(settings.fccHandler), format))
        return settings.fccHandler == externalOnlyCodec ? externalOrScreen : VIDEO_OUT_BOTH;
    CloseDrawCodec();
    return VIDEO_OUT_SCREEN;
}

bool DrawFrame(AviReader& avi, int32_t frame, const Canvas& canvas) {
    if (avi.codecDraws && !MustUseScreen(avi.settings.fccHandler, canvas))
        return DrawFrameThroughCodec(avi, frame, canvas);
    return DrawOnScreen(canvas, avi.decodedFormat, DecodeFrame(avi, frame));
}

bool DisplayImage(const void* bits, const VideoFormat& format, const CompressorSettings& settings,
                  const Canvas& canvas) {
    const uint32_t code = settings.fccHandler;
    // The order of the attempts matters: the screen where the codec would miss the window, then
    // the codec with the image as it is, then the codec with the image compressed for it, and last
    // the screen again.
    if (MustUseScreen(code, canvas))
        return DrawImageOnScreen(bits, format, code, canvas);
    const HIC codec = DrawCodecFor(code);
    if (CanDraw(codec, format))
        return DrawImageThroughCodec(bits, {format}, canvas);
    // Tested only after the codec has refused the image, so a depth that the codec draws itself is
    // not turned away.
    if (!IsFrameDepth(format.header.biBitCount))
        return false;

    if (codec && format.header.biCompression == BI_RGB) {
        const Codec compressor = OpenInstalledCodec(code, ICMODE_COMPRESS);
        const auto compressed =
            compressor ? CompressedFormat(compressor.get(), code, format) : std::nullopt;
        // From here the result is final: if compressing or drawing fails, the screen is not tried.
        // The drawing codec opened above is the one that CompressAndDraw draws with.
        if (compressed && CanDraw(codec, *compressed))
            return CompressAndDraw(compressor.get(), bits, format, *compressed, canvas);
    }
    return DrawImageOnScreen(bits, format, code, canvas);
}

void CloseDrawCodec() {
    drawCodec.reset();
}
