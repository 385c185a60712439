// What a media-file plug-in offers: a DLL named *.mvf beside MVFILE.dll.
//
// It declares its file types in string resources. String 20000 + k is the k-th extension, without
// its dot, and string 10000 + k describes it for a file dialog: "avi" and "Video (*.avi)".
//
// It defines, with MAVEK_EXPORT, those of the functions below that make sense for it; for the
// others the manager answers 0. A result is 1 for success or yes and 0 otherwise, unless it is
// described. Frames count from 0, and sound is counted in sample frames: one sample of each
// channel.
//
// The plug-in stays loaded from a successful open to the matching close. For a call that takes no
// handle it may be loaded just before and unloaded just after, so its globals do not last.
#pragma once

#include "mavek/export.h"
#include "mavek/media_types.h"

inline constexpr unsigned mediaDescriptionStrings = 10000;
inline constexpr unsigned mediaExtensionStrings = 20000;

extern "C" {

// --- Opening and closing. A refused open sets *handle to NULL.

// The name is stamped (CheckFileNameStamp).
int MVFILE_OpenFileForRead(MediaHandle* handle, const char* name, const char* ext);

// The name is stamped, and the plug-in may put its own extension on it in the caller's buffer.
// askOverwrite: ask the user before replacing a file. frameCount: how many frames will come.
// format is NULL for no picture, wave for no sound; only the first 16 bytes of wave are read.
int MVFILE_OpenFileForWrite(MediaHandle* handle, char* name, const char* ext, int askOverwrite,
                            int32_t frameCount, const VideoFormat* format,
                            const CompressorSettings* settings, const WAVEFORMATEX* wave);

// Makes an empty play list with this output format, and makes it the current one.
int MVFILE_OpenPlayList(MediaHandle* handle, const VideoFormat* format,
                        const CompressorSettings* settings, const WAVEFORMATEX* wave);

// Frees the handle in any case. 0 means that a written file could not be finished.
int MVFILE_CloseMediaFile(MediaHandle handle);

// --- The file type

// 0 when the files live on a device that only the plug-in can reach. Without it: on a disk.
int MVFILE_IsADosDevice();
int MVFILE_DeleteFile(const char* name, const char* ext);
// Lets the user choose a folder for new files. These three fill buffers of mediaNameBytes.
int MVFILE_GetTempFileDirectory(char* folder);
// Makes up a name in the folder that no file has.
int MVFILE_GetTempFileName(const char* folder, char* name);
// Lets the user pick a file of a device type.
int MVFILE_GetFileName(char* name);

int MVFILE_CanWriteAudio();
int MVFILE_CanWriteVideo();
int MVFILE_CanWriteVideoFormat(const VideoFormat* format, const CompressorSettings* settings);
// Sets results[i] to 1 or 0 for each bit depth of the list, which a 0 ends.
int MVFILE_CanWriteVideoColorDepth(const int32_t* depths, int32_t* results,
                                   const CompressorSettings* settings);
int MVFILE_CanWriteAudioFormat(const WAVEFORMATEX* wave);
int MVFILE_CanRecord(const VideoFormat* format, const CompressorSettings* settings,
                     const WAVEFORMATEX* wave);
// With COMPRESSOR_SHOW_DIALOG the user edits the settings, which then become the plug-in's
// defaults. Without it they are filled with those defaults.
int MVFILE_SetCompressorSettings(HWND owner, CompressorSettings* settings, uint32_t flags);

// Answers with the VideoOut bits to which such frames can be drawn. May fill in the compression.
int MVFILE_HowCanDrawFrame(VideoFormat* format, const CompressorSettings* settings);
// Shows an uncompressed picture in the rectangle, or on the plug-in's external output. A plug-in
// that converts the picture to draw it leaves `format` describing what it drew.
int MVFILE_DisplayImage(const void* bits, HWND window, HDC dc, int left, int top, int right,
                        int bottom, VideoFormat* format, const CompressorSettings* settings,
                        int unused);

// --- Reading

int MVFILE_DoesHaveAudio(MediaHandle handle);
int MVFILE_DoesHaveVideo(MediaHandle handle);
// The format of the frames once they are decoded.
int MVFILE_GetOrigVideoFormat(MediaHandle handle, VideoFormat* format,
                              CompressorSettings* settings);
// The format of the frames as they are stored.
int MVFILE_GetCompressedFormat(MediaHandle handle, VideoFormat* format);
int MVFILE_GetNumVideoFrames(MediaHandle handle, int32_t* count);
// Whether the frame can be decoded without those before it.
int MVFILE_IsKeyFrame(MediaHandle handle, int32_t frame);
// What the user should know of how the open file is read, such as parts of it that are left out:
// sentences, one to a line, without the file's name. Writes at most `size` bytes, NUL included,
// and answers 1 when there is something to say.
int MVFILE_GetReadNotes(MediaHandle handle, char* text, int size);

// Writes the frame as a packed DIB of at most FrameBufferBytes. Width and height are the least that
// the caller needs; the DIB's header says what it got. When `wanted` describes the stored format,
// the stored frame may be handed back as it is, and wanted->biSizeImage is then set to its length.
int MVFILE_ReadFrame(MediaHandle handle, int32_t width, int32_t height, int32_t frame, int unused,
                     void* destination, BITMAPINFOHEADER* wanted);
int MVFILE_DrawFrame(MediaHandle handle, HWND window, HDC dc, int left, int top, int right,
                     int bottom, int32_t frame);

int MVFILE_GetOrigAudioFormat(MediaHandle handle, PCMWAVEFORMAT* format);
int MVFILE_GetNumAudioSamples(MediaHandle handle, int32_t* count);
// Reads up to count sample frames; *got says how many there were.
int MVFILE_GetAudioSamples(MediaHandle handle, int32_t first, int32_t count, void* destination,
                           int32_t* got);

// --- Writing: for each frame its picture, written or copied, and then its sound.

// format describes the bits.
int MVFILE_WriteNextVideoFrame(MediaHandle handle, const void* bits, const VideoFormat* format);
int MVFILE_WriteNextAudioSamples(MediaHandle handle, const void* samples, int32_t count);
// Whether CopyFrame may copy that frame into a file of this format and these settings.
int MVFILE_FormatSame(MediaHandle source, int32_t frame, const VideoFormat* format,
                      const CompressorSettings* settings);
// Appends a stored frame of the source, unchanged.
int MVFILE_CopyFrame(MediaHandle source, MediaHandle destination, int32_t frame, int unused);

// --- Playing and recording. A plug-in has one current play list or recording: it is queued,
// started, polled for its position until that is negative, stopped and closed.

int MVFILE_CanAddToPlaylist(MediaHandle list, MediaHandle item);
// Appends the frames [first, end) of an open file, which must stay open while the list plays.
int MVFILE_AddItemToPlayList(MediaHandle list, MediaHandle item, int32_t first, int32_t end,
                             int unused1, int unused2);
// window: where the picture is shown; may be NULL.
int MVFILE_QueuePlaying(HWND window);
int MVFILE_StartPlaying();
// Prepares to record into a file that was opened for writing.
int MVFILE_QueueRecording(MediaHandle handle);
int MVFILE_StartRecording();
// The current frame, or -1 once playing or recording has ended or failed.
int MVFILE_Position(int unused);
int MVFILE_Stop();

} // extern "C"
