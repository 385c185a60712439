// The FILE_ calls that are passed on to a plug-in.

#include "file_types.h"

#include "common/modules.h"
#include "mavek/media.h"
#include "mavek/media_plugin.h"

namespace {

// A function of a plug-in: its type, its name, and the answer when it cannot be reached.
template <class Function>
struct Export {
    const char* name;
    int failure = 0;
};

#define PLUGIN(function, ...)                                                                      \
    Export<decltype(function)> {                                                                   \
#function, __VA_ARGS__                                                                     \
    }

template <class Function>
int ByModule(HMODULE module, Export<Function> target, auto... arguments) {
    const auto function = FindExport<Function>(module, target.name);
    return function ? function(arguments...) : target.failure;
}

int ByExtension(const char* ext, auto target, auto... arguments) {
    return ByModule(LoadPluginFor(ext).get(), target, arguments...);
}

// A plug-in that opens something stays loaded until FILE_CloseMediaFile.
int Open(HMODULE* module, MediaHandle* handle, const char* ext, auto target, auto... arguments) {
    Library plugin = LoadPluginFor(ext);
    if (!plugin)
        return 0;
    const int result = ByModule(plugin.get(), target, handle, arguments...);
    *module = result ? plugin.release() : nullptr;
    if (!result)
        *handle = nullptr;
    return result;
}

} // namespace

MAVEK_EXPORT int FILE_OpenFileForRead(HMODULE* module, MediaHandle* handle, const char* name,
                                      const char* ext) {
    return Open(module, handle, ext, PLUGIN(MVFILE_OpenFileForRead), name, ext);
}

MAVEK_EXPORT int FILE_OpenFileForWrite(HMODULE* module, MediaHandle* handle, char* name,
                                       const char* ext, int askOverwrite, int32_t frameCount,
                                       const VideoFormat* format,
                                       const CompressorSettings* settings,
                                       const WAVEFORMATEX* wave) {
    return Open(module, handle, ext, PLUGIN(MVFILE_OpenFileForWrite), name, ext, askOverwrite,
                frameCount, format, settings, wave);
}

MAVEK_EXPORT int FILE_OpenPlayList(HMODULE* module, MediaHandle* handle, const char* ext,
                                   const VideoFormat* format, const CompressorSettings* settings,
                                   const WAVEFORMATEX* wave) {
    return Open(module, handle, ext, PLUGIN(MVFILE_OpenPlayList), format, settings, wave);
}

MAVEK_EXPORT int FILE_CloseMediaFile(HMODULE module, MediaHandle handle) {
    const Library plugin(module);
    return ByModule(module, PLUGIN(MVFILE_CloseMediaFile), handle);
}

MAVEK_EXPORT int FILE_DeleteFile(const char* name, const char* ext) {
    return ByExtension(ext, PLUGIN(MVFILE_DeleteFile), name, ext);
}

MAVEK_EXPORT int FILE_IsADosDevice(const char* ext) {
    return ByExtension(ext, PLUGIN(MVFILE_IsADosDevice, 1));
}

MAVEK_EXPORT int FILE_GetTempFileDirectory(const char* ext, char* folder) {
    return ByExtension(ext, PLUGIN(MVFILE_GetTempFileDirectory), folder);
}

MAVEK_EXPORT int FILE_GetTempFileName(const char* ext, const char* folder, char* name) {
    return ByExtension(ext, PLUGIN(MVFILE_GetTempFileName), folder, name);
}

MAVEK_EXPORT int FILE_GetFileName(const char* ext, char* name) {
    return ByExtension(ext, PLUGIN(MVFILE_GetFileName), name);
}

MAVEK_EXPORT int FILE_HowCanDrawFrame(const char* ext, VideoFormat* format,
                                      const CompressorSettings* settings) {
    return ByExtension(ext, PLUGIN(MVFILE_HowCanDrawFrame), format, settings);
}

MAVEK_EXPORT int FILE_DisplayImage(const char* ext, const void* bits, HWND window, HDC dc, int left,
                                   int top, int right, int bottom, VideoFormat* format,
                                   const CompressorSettings* settings, int unused) {
    return ByExtension(ext, PLUGIN(MVFILE_DisplayImage), bits, window, dc, left, top, right, bottom,
                       format, settings, unused);
}

MAVEK_EXPORT int FILE_CanWriteAudio(const char* ext) {
    return ByExtension(ext, PLUGIN(MVFILE_CanWriteAudio));
}

MAVEK_EXPORT int FILE_CanWriteVideo(const char* ext) {
    return ByExtension(ext, PLUGIN(MVFILE_CanWriteVideo));
}

MAVEK_EXPORT int FILE_CanWriteVideoFormat(const char* ext, const VideoFormat* format,
                                          const CompressorSettings* settings) {
    return ByExtension(ext, PLUGIN(MVFILE_CanWriteVideoFormat), format, settings);
}

MAVEK_EXPORT int FILE_CanWriteVideoColorDepth(const char* ext, const int32_t* depths,
                                              int32_t* results,
                                              const CompressorSettings* settings) {
    return ByExtension(ext, PLUGIN(MVFILE_CanWriteVideoColorDepth), depths, results, settings);
}

MAVEK_EXPORT int FILE_CanWriteAudioFormat(const char* ext, const WAVEFORMATEX* wave) {
    return ByExtension(ext, PLUGIN(MVFILE_CanWriteAudioFormat), wave);
}

MAVEK_EXPORT int FILE_CanRecord(const char* ext, const VideoFormat* format,
                                const CompressorSettings* settings, const WAVEFORMATEX* wave) {
    return ByExtension(ext, PLUGIN(MVFILE_CanRecord), format, settings, wave);
}

MAVEK_EXPORT int FILE_SetCompressorSettings(const char* ext, HWND owner,
                                            CompressorSettings* settings, uint32_t flags) {
    return ByExtension(ext, PLUGIN(MVFILE_SetCompressorSettings), owner, settings, flags);
}

MAVEK_EXPORT int FILE_DoesHaveAudio(HMODULE module, MediaHandle handle) {
    return ByModule(module, PLUGIN(MVFILE_DoesHaveAudio), handle);
}

MAVEK_EXPORT int FILE_DoesHaveVideo(HMODULE module, MediaHandle handle) {
    return ByModule(module, PLUGIN(MVFILE_DoesHaveVideo), handle);
}

MAVEK_EXPORT int FILE_GetOrigVideoFormat(HMODULE module, MediaHandle handle, VideoFormat* format,
                                         CompressorSettings* settings) {
    return ByModule(module, PLUGIN(MVFILE_GetOrigVideoFormat), handle, format, settings);
}

MAVEK_EXPORT int FILE_GetCompressedFormat(HMODULE module, MediaHandle handle, VideoFormat* format) {
    return ByModule(module, PLUGIN(MVFILE_GetCompressedFormat), handle, format);
}

MAVEK_EXPORT int FILE_GetNumVideoFrames(HMODULE module, MediaHandle handle, int32_t* count) {
    return ByModule(module, PLUGIN(MVFILE_GetNumVideoFrames), handle, count);
}

MAVEK_EXPORT int FILE_IsKeyFrame(HMODULE module, MediaHandle handle, int32_t frame) {
    return ByModule(module, PLUGIN(MVFILE_IsKeyFrame), handle, frame);
}

MAVEK_EXPORT int FILE_GetReadNotes(HMODULE module, MediaHandle handle, char* text, int size) {
    return ByModule(module, PLUGIN(MVFILE_GetReadNotes), handle, text, size);
}

MAVEK_EXPORT int FILE_ReadFrame(HMODULE module, MediaHandle handle, int32_t width, int32_t height,
                                int32_t frame, int unused, void* destination,
                                BITMAPINFOHEADER* wanted) {
    return ByModule(module, PLUGIN(MVFILE_ReadFrame), handle, width, height, frame, unused,
                    destination, wanted);
}

MAVEK_EXPORT int FILE_DrawFrame(HMODULE module, MediaHandle handle, HWND window, HDC dc, int left,
                                int top, int right, int bottom, int32_t frame) {
    return ByModule(module, PLUGIN(MVFILE_DrawFrame), handle, window, dc, left, top, right, bottom,
                    frame);
}

MAVEK_EXPORT int FILE_GetOrigAudioFormat(HMODULE module, MediaHandle handle,
                                         PCMWAVEFORMAT* format) {
    return ByModule(module, PLUGIN(MVFILE_GetOrigAudioFormat), handle, format);
}

MAVEK_EXPORT int FILE_GetNumAudioSamples(HMODULE module, MediaHandle handle, int32_t* count) {
    return ByModule(module, PLUGIN(MVFILE_GetNumAudioSamples), handle, count);
}

MAVEK_EXPORT int FILE_GetAudioSamples(HMODULE module, MediaHandle handle, int32_t first,
                                      int32_t count, void* destination, int32_t* got) {
    return ByModule(module, PLUGIN(MVFILE_GetAudioSamples), handle, first, count, destination, got);
}

MAVEK_EXPORT int FILE_WriteNextVideoFrame(HMODULE module, MediaHandle handle, const void* bits,
                                          const VideoFormat* format) {
    return ByModule(module, PLUGIN(MVFILE_WriteNextVideoFrame), handle, bits, format);
}

MAVEK_EXPORT int FILE_WriteNextAudioSamples(HMODULE module, MediaHandle handle, const void* samples,
                                            int32_t count) {
    return ByModule(module, PLUGIN(MVFILE_WriteNextAudioSamples), handle, samples, count);
}

MAVEK_EXPORT int FILE_FormatSame(HMODULE module, MediaHandle source, int32_t frame,
                                 const VideoFormat* format, const CompressorSettings* settings) {
    return ByModule(module, PLUGIN(MVFILE_FormatSame), source, frame, format, settings);
}

MAVEK_EXPORT int FILE_CopyFrame(HMODULE module, MediaHandle source, MediaHandle destination,
                                int32_t frame, int unused) {
    return ByModule(module, PLUGIN(MVFILE_CopyFrame), source, destination, frame, unused);
}

MAVEK_EXPORT int FILE_CanAddToPlaylist(HMODULE module, MediaHandle list, MediaHandle item) {
    return ByModule(module, PLUGIN(MVFILE_CanAddToPlaylist), list, item);
}

MAVEK_EXPORT int FILE_AddItemToPlayList(HMODULE module, MediaHandle list, MediaHandle item,
                                        int32_t first, int32_t end, int unused1, int unused2) {
    return ByModule(module, PLUGIN(MVFILE_AddItemToPlayList), list, item, first, end, unused1,
                    unused2);
}

MAVEK_EXPORT int FILE_QueuePlaying(HMODULE module, HWND window) {
    return ByModule(module, PLUGIN(MVFILE_QueuePlaying), window);
}

MAVEK_EXPORT int FILE_StartPlaying(HMODULE module) {
    return ByModule(module, PLUGIN(MVFILE_StartPlaying));
}

MAVEK_EXPORT int FILE_QueueRecording(HMODULE module, MediaHandle handle) {
    return ByModule(module, PLUGIN(MVFILE_QueueRecording), handle);
}

MAVEK_EXPORT int FILE_StartRecording(HMODULE module) {
    return ByModule(module, PLUGIN(MVFILE_StartRecording));
}

MAVEK_EXPORT int FILE_Position(HMODULE module, int unused) {
    return ByModule(module, PLUGIN(MVFILE_Position, -1), unused);
}

MAVEK_EXPORT int FILE_Stop(HMODULE module) {
    return ByModule(module, PLUGIN(MVFILE_Stop));
}
