// What the editor makes its pictures and sound to: two sets of settings, of which one is active.
#pragma once

#include "common/sound.h"
#include "mavek/media_types.h"

#include <string>

enum SettingsIndex : int32_t { FINAL_SETTINGS = 0, THUMBNAIL_SETTINGS = 1 };
inline constexpr SettingsIndex bothSettings[] = {FINAL_SETTINGS, THUMBNAIL_SETTINGS};

// The bitDepth that stands for 8 bits with the palette of a file; at 8 the palette is computed.
inline constexpr int32_t depthWithPaletteFile = 6;
inline constexpr int32_t maxOutputSide = 32000;
inline constexpr double maxMasterGain = 20;

// The cbSize of an output sound format, which project files store.
inline constexpr WORD outputFormatExtraSize = 18;

constexpr WAVEFORMATEX MakeOutputAudioFormat(uint32_t samplesPerSecond, int bits, int channels) {
    WAVEFORMATEX format = MakeWaveFormat(samplesPerSecond, bits, channels);
    format.cbSize = outputFormatExtraSize;
    return format;
}

// The initial values are the built-in defaults.
struct OutputSet {
    float fps = 15; // at least 1
    int32_t width = 160;
    int32_t height = 120;
    int32_t bitDepth = 16;
    int32_t colorsInPalette = 256; // of a computed palette
    bool addSystemPalette = true;
    std::string paletteFileName; // a .pal file or an 8-bit media file
    bool hasVideo = true;
    bool hasAudio = true;
    // The record is packed; aligned like this, its fields can be bound to references.
    alignas(DWORD) WAVEFORMATEX audioFormat = MakeOutputAudioFormat(22050, 8, 1);
    double masterGain = 0;             // dB
    bool autoGainOn = true;            // limiting
    int32_t dynamicGainThreshold = 75; // percent
    bool audioInterpolateOn = true;
    bool renderFields = false;
    bool reverseFields = false;
    std::string fileType = "AVI"; // picks the plug-in that writes, draws and records
    std::string outputFolder;     // as stored, it may name a file: use OutputFolder()
    CompressorSettings compressor{};
};

struct OutputSettings {
    OutputSet sets[2];
    SettingsIndex settingsIndex = FINAL_SETTINGS; // the active one
    bool enableThumbnails = true;
    bool constrainAspectRatio = true;
    VideoOut videoOut = VIDEO_OUT_SCREEN;
    bool showPreview = false; // while rendering
    COLORREF backgroundColor = 0;
    bool noBackgroundColor = true; // uncovered areas stay transparent; only at 32 bits
};

inline OutputSettings output;

inline OutputSet& ActiveSet() {
    return output.sets[output.settingsIndex];
}

// What the editor can work with, for values that come from a file.
bool IsOutputDepth(int32_t bitDepth);
bool IsOutputSize(int32_t width, int32_t height);
bool IsOutputRate(float fps);
// Of the shapes that the editor also reads back, since a film and the spans rendered for play are
// read again.
bool IsOutputAudioFormat(const WAVEFORMATEX& format);
bool IsVideoOut(int32_t videoOut); // one of the values, not a set of bits

// The uncompressed format that the set asks of a plug-in, with an empty colour table.
VideoFormat OutputFormat(const OutputSet& set);

// The larger width and the larger height of the two sets.
SIZE LargestOutputSize();

// A frame's duration as files store it, cut to whole microseconds; and the rate that such a
// duration stands for, cut to three decimals and at least 1.
int32_t MicrosecondsPerFrame(float fps);
float RateFromMicroseconds(int32_t microseconds);

// The set's compressor settings with its frame rate in rate and scale.
CompressorSettings CompressorAtRate(const OutputSet& set);

// The defaults that the file type's plug-in has saved.
CompressorSettings DefaultCompressor(const std::string& fileType);

// A folder on disk, ending with a backslash. A value that names no folder stands for the folder it
// lies in, and an empty one for the program's.
std::string DiskFolder(const std::string& value);

// Where the set's files go: its DiskFolder, or for a device type the device's own name for it.
std::string OutputFolder(const OutputSet& set);
