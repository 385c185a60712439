// TINY.mvf: reads films of a made-up kind, *.tny, pictures without sound:
//
//   "TINY", then width, height, frame count and frames a second, each a 32-bit integer;
//   then each frame: its rows bottom-up, each pixel blue, green and red, with no padding.
#include "mavek/media_plugin.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

struct TinyHeader {
    char magic[4];
    int32_t width, height, frames, rate;
};

// What a handle points to. It begins with a tag, by which each call knows its own handles.
struct TinyFile {
    static constexpr uint32_t ownTag = FourCC("TINY");
    uint32_t tag = ownTag;
    TinyHeader header;
    std::unique_ptr<FILE, decltype(&std::fclose)> file{nullptr, &std::fclose};
};

TinyFile* Own(MediaHandle handle) {
    auto* tiny = static_cast<TinyFile*>(handle);
    return tiny && tiny->tag == TinyFile::ownTag ? tiny : nullptr;
}

int64_t FrameBytes(const TinyHeader& header) {
    return 3 * int64_t(header.width) * header.height;
}

// A DIB's rows are padded to 4 bytes.
int64_t DibRowBytes(const TinyHeader& header) {
    return (3 * int64_t(header.width) + 3) / 4 * 4;
}

BITMAPINFOHEADER DibHeader(const TinyHeader& header) {
    return {.biSize = sizeof(BITMAPINFOHEADER),
            .biWidth = header.width,
            .biHeight = header.height,
            .biPlanes = 1,
            .biBitCount = 24,
            .biCompression = BI_RGB,
            .biSizeImage = DWORD(DibRowBytes(header) * header.height)};
}

} // namespace

// No exception may leave the plug-in: it would end the editor.
MAVEK_EXPORT int MVFILE_OpenFileForRead(MediaHandle* handle, const char* name, const char*) try {
    *handle = nullptr;
    if (!name || !CheckFileNameStamp(name))
        return 0;
    auto tiny = std::make_unique<TinyFile>();
    tiny->file.reset(std::fopen(name, "rb"));
    TinyHeader& header = tiny->header;
    if (!tiny->file || std::fread(&header, sizeof header, 1, tiny->file.get()) != 1 ||
        std::memcmp(header.magic, "TINY", 4) != 0)
        return 0;
    // Trust nothing in the file: the sizes must be sane, and the frames must all be there.
    if (header.width < 1 || header.width > 4096 || header.height < 1 || header.height > 4096 ||
        header.frames < 1 || header.rate < 1 || header.rate > 1000)
        return 0;
    std::fseek(tiny->file.get(), 0, SEEK_END);
    const int64_t size = _ftelli64(tiny->file.get());
    if (size < int64_t(sizeof header) + FrameBytes(header) * header.frames)
        return 0;
    *handle = tiny.release();
    return 1;
} catch (...) {
    return 0;
}

MAVEK_EXPORT int MVFILE_CloseMediaFile(MediaHandle handle) {
    const std::unique_ptr<TinyFile> tiny(Own(handle));
    return tiny != nullptr;
}

MAVEK_EXPORT int MVFILE_DoesHaveVideo(MediaHandle handle) {
    return Own(handle) != nullptr;
}

MAVEK_EXPORT int MVFILE_GetOrigVideoFormat(MediaHandle handle, VideoFormat* format,
                                           CompressorSettings* settings) {
    const TinyFile* tiny = Own(handle);
    if (!tiny)
        return 0;
    *format = {DibHeader(tiny->header)};
    // No codec: only the rate and the key frames mean something.
    *settings = {.fccHandler = 0,
                 .quality = 10000,
                 .rate = uint32_t(tiny->header.rate),
                 .scale = 1,
                 .keyFrameRate = 1};
    return 1;
}

MAVEK_EXPORT int MVFILE_GetNumVideoFrames(MediaHandle handle, int32_t* count) {
    const TinyFile* tiny = Own(handle);
    *count = tiny ? tiny->header.frames : 0;
    return tiny != nullptr;
}

MAVEK_EXPORT int MVFILE_IsKeyFrame(MediaHandle handle, int32_t frame) {
    const TinyFile* tiny = Own(handle);
    return tiny && frame >= 0 && frame < tiny->header.frames;
}

// The frame at its own size and depth, whatever size is asked for: the editor scales it.
MAVEK_EXPORT int MVFILE_ReadFrame(MediaHandle handle, int32_t, int32_t, int32_t frame, int,
                                  void* destination, BITMAPINFOHEADER*) try {
    TinyFile* tiny = Own(handle);
    if (!tiny || frame < 0 || frame >= tiny->header.frames)
        return 0;
    const TinyHeader& header = tiny->header;
    const BITMAPINFOHEADER dib = DibHeader(header);
    std::memcpy(destination, &dib, sizeof dib);
    auto* rows = static_cast<uint8_t*>(destination) + sizeof dib;
    std::vector<uint8_t> frameBytes(FrameBytes(header));
    if (_fseeki64(tiny->file.get(), sizeof header + FrameBytes(header) * frame, SEEK_SET) != 0 ||
        std::fread(frameBytes.data(), frameBytes.size(), 1, tiny->file.get()) != 1)
        return 0;
    for (int32_t y = 0; y < header.height; ++y) {
        uint8_t* row = rows + DibRowBytes(header) * y;
        std::memcpy(row, &frameBytes[3 * size_t(header.width) * y], 3 * size_t(header.width));
        std::memset(row + 3 * header.width, 0, DibRowBytes(header) - 3 * header.width);
    }
    return 1;
} catch (...) {
    return 0;
}
