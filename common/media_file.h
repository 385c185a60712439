// A host's hold on a file, play list or recording of a media plug-in. Needs MVFILE linked.
#pragma once

#include "common/paths.h"
#include "mavek/media.h"

#include <utility>

struct MediaFile {
    HMODULE module = nullptr;
    MediaHandle handle = nullptr;

    MediaFile() = default;
    MediaFile(MediaFile&& other) noexcept { *this = std::move(other); }
    MediaFile& operator=(MediaFile&& other) noexcept {
        Close();
        module = std::exchange(other.module, nullptr);
        handle = std::exchange(other.handle, nullptr);
        return *this;
    }
    ~MediaFile() { Close(); }

    explicit operator bool() const { return handle != nullptr; }

    // Whoever wrote the file asks here whether it was finished.
    bool Close() {
        return FILE_CloseMediaFile(std::exchange(module, nullptr), std::exchange(handle, nullptr));
    }
};

// Empty when no plug-in of that type reads it.
inline MediaFile OpenMediaFile(std::string_view path, const std::string& fileType) {
    MediaFile file;
    FILE_OpenFileForRead(&file.module, &file.handle, StampedName(path).data(), fileType.c_str());
    return file;
}

enum class Overwrite { Silently, Ask };

// The path comes back with the extension that the plug-in has given it.
inline MediaFile CreateMediaFile(std::string& path, const std::string& fileType,
                                 Overwrite overwrite, int32_t frameCount, const VideoFormat* format,
                                 const CompressorSettings* settings, const WAVEFORMATEX* wave) {
    MediaFile file;
    std::string name = StampedName(path);
    FILE_OpenFileForWrite(&file.module, &file.handle, name.data(), fileType.c_str(),
                          overwrite == Overwrite::Ask, frameCount, format, settings, wave);
    path = name.c_str();
    return file;
}
