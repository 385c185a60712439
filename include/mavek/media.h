// MVFILE.dll, the media-file manager: a host's one way to every media file.
//
// Each FILE_ call is forwarded to the MVFILE_ function of the same name, described in
// media_plugin.h, of the plug-in that the extension (without dot, in any letter case) or the module
// names. When that function cannot be reached the answer is 0, but 1 from FILE_IsADosDevice and -1
// from FILE_Position.
#pragma once

#include "mavek/media_types.h"

enum FileTypeGroup : int32_t {
    FILE_TYPES_ALL = 0,
    FILE_TYPES_DISK = 1,   // files of the ordinary file system
    FILE_TYPES_DEVICE = 2, // files that only their plug-in can reach
};

inline constexpr int maxFileTypes = 30;
inline constexpr size_t extensionBytes = 10;
inline constexpr size_t filesFilterBytes = 9008;

extern "C" {

// --- The table of file types: the disk types in the order found, then the device types.

// Finds the plug-ins beside the manager. Only the first call does anything.
int LoadAllFileDlls();
// Copies a group's filter for the common file dialogs, at most filesFilterBytes.
int FILE_MakeFilesFilter(FileTypeGroup group, char* destination);
// Copies an extension, at most extensionBytes. Device types are numbered from 0.
int FILE_GetExtension(FileTypeGroup group, char* destination, int32_t index);
// The extension's place in the whole table, also for a device type; -1 when the group lacks it.
int FILE_GetExtensionNum(FileTypeGroup group, const char* ext);

// --- Opening. The caller keeps module and handle together, and closes them exactly once.

int FILE_OpenFileForRead(HMODULE* module, MediaHandle* handle, const char* name, const char* ext);
int FILE_OpenFileForWrite(HMODULE* module, MediaHandle* handle, char* name, const char* ext,
                          int askOverwrite, int32_t frameCount, const VideoFormat* format,
                          const CompressorSettings* settings, const WAVEFORMATEX* wave);
int FILE_OpenPlayList(HMODULE* module, MediaHandle* handle, const char* ext,
                      const VideoFormat* format, const CompressorSettings* settings,
                      const WAVEFORMATEX* wave);
int FILE_CloseMediaFile(HMODULE module, MediaHandle handle);

// --- By extension

int FILE_DeleteFile(const char* name, const char* ext);
int FILE_IsADosDevice(const char* ext);
int FILE_GetTempFileDirectory(const char* ext, char* folder);
int FILE_GetTempFileName(const char* ext, const char* folder, char* name);
int FILE_GetFileName(const char* ext, char* name);
int FILE_HowCanDrawFrame(const char* ext, VideoFormat* format, const CompressorSettings* settings);
int FILE_DisplayImage(const char* ext, const void* bits, HWND window, HDC dc, int left, int top,
                      int right, int bottom, VideoFormat* format,
                      const CompressorSettings* settings, int unused);
int FILE_CanWriteAudio(const char* ext);
int FILE_CanWriteVideo(const char* ext);
int FILE_CanWriteVideoFormat(const char* ext, const VideoFormat* format,
                             const CompressorSettings* settings);
int FILE_CanWriteVideoColorDepth(const char* ext, const int32_t* depths, int32_t* results,
                                 const CompressorSettings* settings);
int FILE_CanWriteAudioFormat(const char* ext, const WAVEFORMATEX* wave);
int FILE_CanRecord(const char* ext, const VideoFormat* format, const CompressorSettings* settings,
                   const WAVEFORMATEX* wave);
int FILE_SetCompressorSettings(const char* ext, HWND owner, CompressorSettings* settings,
                               uint32_t flags);

// --- By module

int FILE_DoesHaveAudio(HMODULE module, MediaHandle handle);
int FILE_DoesHaveVideo(HMODULE module, MediaHandle handle);
int FILE_GetOrigVideoFormat(HMODULE module, MediaHandle handle, VideoFormat* format,
                            CompressorSettings* settings);
int FILE_GetCompressedFormat(HMODULE module, MediaHandle handle, VideoFormat* format);
int FILE_GetNumVideoFrames(HMODULE module, MediaHandle handle, int32_t* count);
int FILE_IsKeyFrame(HMODULE module, MediaHandle handle, int32_t frame);
int FILE_GetReadNotes(HMODULE module, MediaHandle handle, char* text, int size);
int FILE_ReadFrame(HMODULE module, MediaHandle handle, int32_t width, int32_t height, int32_t frame,
                   int unused, void* destination, BITMAPINFOHEADER* wanted);
int FILE_DrawFrame(HMODULE module, MediaHandle handle, HWND window, HDC dc, int left, int top,
                   int right, int bottom, int32_t frame);
int FILE_GetOrigAudioFormat(HMODULE module, MediaHandle handle, PCMWAVEFORMAT* format);
int FILE_GetNumAudioSamples(HMODULE module, MediaHandle handle, int32_t* count);
int FILE_GetAudioSamples(HMODULE module, MediaHandle handle, int32_t first, int32_t count,
                         void* destination, int32_t* got);
int FILE_WriteNextVideoFrame(HMODULE module, MediaHandle handle, const void* bits,
                             const VideoFormat* format);
int FILE_WriteNextAudioSamples(HMODULE module, MediaHandle handle, const void* samples,
                               int32_t count);
// module: the source's.
int FILE_FormatSame(HMODULE module, MediaHandle source, int32_t frame, const VideoFormat* format,
                    const CompressorSettings* settings);
// module: the destination's.
int FILE_CopyFrame(HMODULE module, MediaHandle source, MediaHandle destination, int32_t frame,
                   int unused);
int FILE_CanAddToPlaylist(HMODULE module, MediaHandle list, MediaHandle item);
int FILE_AddItemToPlayList(HMODULE module, MediaHandle list, MediaHandle item, int32_t first,
                           int32_t end, int unused1, int unused2);
int FILE_QueuePlaying(HMODULE module, HWND window);
int FILE_StartPlaying(HMODULE module);
int FILE_QueueRecording(HMODULE module, MediaHandle handle);
int FILE_StartRecording(HMODULE module);
int FILE_Position(HMODULE module, int unused);
int FILE_Stop(HMODULE module);

} // extern "C"
