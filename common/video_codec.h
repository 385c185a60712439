// The system's installable video compressors: opening one, and decoding and drawing through it.
#pragma once

#include "common/bitmaps.h"

using Codec = Owned<HIC, ICClose>;

inline constexpr uint32_t uncompressedCodec = FourCC("DIB ");

// A frame format with room for the private data that a codec may put behind the header.
struct CodecFormat : VideoFormat {
    uint8_t spare[mostFormatBytes - sizeof(VideoFormat)];
};
static_assert(sizeof(CodecFormat) == 1120);

// The compressor interface is declared without const.
inline BITMAPINFOHEADER* HeaderOf(const VideoFormat& format) {
    return const_cast<BITMAPINFOHEADER*>(&format.header);
}

uint32_t UpperCaseCode(uint32_t code);

inline bool SameCodec(uint32_t a, uint32_t b) {
    return UpperCaseCode(a) == UpperCaseCode(b);
}

// Empty when no such codec is installed. The mode is one of the ICMODE_ values.
Codec OpenInstalledCodec(uint32_t code, UINT mode);

// The same size, depth and colours as an uncompressed picture with a plain 40-byte header. Nothing
// when no such picture can exist.
std::optional<VideoFormat> UncompressedFormat(const CodecFormat& format);

// The same, at the depth in which such frames pass to the editor: 8 bits or more.
std::optional<VideoFormat> FrameFormat(const CodecFormat& format);

// What the codec decodes such frames to when it is not asked to scale them.
std::optional<VideoFormat> NaturalOutput(HIC codec, const CodecFormat& stored);

// Decodes a run of frames, each over the picture that the one before has left.
class Decoder : Pinned {
public:
    explicit Decoder(Codec codec) : codec(std::move(codec)) {}
    ~Decoder() { End(); }

    bool CanDecode(const CodecFormat& stored, const VideoFormat& decoded) const;
    // Starts afresh, from a black picture.
    bool Begin(const CodecFormat& stored, const VideoFormat& decoded);
    bool Decode(std::span<const uint8_t> chunk, bool keyFrame);

    const VideoFormat& Format() const { return output; }
    const uint8_t* Pixels() const { return picture.data() + margin; }

private:
    void End();

    Codec codec;
    bool begun = false;
    CodecFormat input{};
    VideoFormat output{};
    Bytes paddedChunk;
    Bytes picture;
    size_t margin = 0;
};

// A decoder that has begun on the natural output; NULL when nothing installed decodes the format.
std::unique_ptr<Decoder> StartDecoder(uint32_t code, const CodecFormat& stored);

// Stretches an uncompressed picture over the area.
bool DrawPicture(HDRAWDIB drawDib, HDC dc, const RECT& area, const VideoFormat& format,
                 const void* pixels);

// The same through the module's own DrawDib handle, opened on first use and closed when the
// module is unloaded.
bool DrawPicture(HDC dc, const RECT& area, const VideoFormat& format, const void* pixels);
