#include "shell/settings_file.h"

#include "common/geometry.h"
#include "common/modules.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "core/ui.h"
#include "core/view.h"
#include "core/window_place.h"
#include "render/hold_store.h"
#include "windows/library/library_window.h"

#include <cmath>

namespace {

constexpr const char* setSections[] = {"OUTPUT_SETTINGS", "THUMBNAIL_SETTINGS"};

constexpr int32_t maxFontSize = 1000;
constexpr SIZE defaultWindowSize{160, 120}; // of the Preview window and the floater
constexpr int defaultWindowTop = 279;       // of those two, less the height of a caption
constexpr int32_t defaultClientHeight = 236;
constexpr int32_t defaultSplitY = 9999; // below every window: the video area takes all the room

constexpr size_t maxPathText = 999;
constexpr size_t maxSwapFileText = 299;
constexpr size_t maxOutputTypeText = 19;
constexpr size_t maxLibraryTypeText = 9;

// A key that simply mirrors a variable is listed once, in a function that takes a Reader or a
// Writer. The value that the variable starts with is its default.
struct Reader {
    ProfileSection section;

    void Flag(const char* key, bool& value) const { value = ReadNumber(section, key, value) != 0; }
    template <class T>
    void Number(const char* key, T& value, int32_t least, int32_t most) const {
        value = T(ReadNumber(section, key, int32_t(value), least, most));
    }
    void Text(const char* key, std::string& value, size_t maxLength) const {
        value = ReadText(section, key, value).substr(0, maxLength);
    }
};

struct Writer {
    ProfileSection section;

    void Flag(const char* key, bool value) const { WriteNumber(section, key, value); }
    void Number(const char* key, auto value, int32_t, int32_t) const {
        WriteNumber(section, key, int32_t(value));
    }
    void Text(const char* key, const std::string& value, size_t) const {
        WriteText(section, key, value);
    }
};

void FontKeys(const auto& keys, const std::string& prefix, LOGFONTA& font) {
    keys.Number((prefix + "Height").c_str(), font.lfHeight, -maxFontSize, maxFontSize);
    keys.Number((prefix + "Width").c_str(), font.lfWidth, -maxFontSize, maxFontSize);
    keys.Number((prefix + "Precision").c_str(), font.lfOutPrecision, 0, UINT8_MAX);
    std::string face = FieldText(font.lfFaceName);
    keys.Text((prefix + "Name").c_str(), face, LF_FACESIZE - 1);
    CopyText(font.lfFaceName, face);
}

void ColorKeys(const auto& keys, COLORREF& color) {
    BYTE red = GetRValue(color), green = GetGValue(color), blue = GetBValue(color);
    keys.Number("BackgroundColorRed", red, INT32_MIN, INT32_MAX);
    keys.Number("BackgroundColorGreen", green, INT32_MIN, INT32_MAX);
    keys.Number("BackgroundColorBlue", blue, INT32_MIN, INT32_MAX);
    color = RGB(red, green, blue);
}

void CompositionKeys(const auto& keys) {
    keys.Number("UndoLevel", prefs.undoLevel, 0, maxUndoLevel);
    keys.Number("ZoomLevel", view.zoomLevel, 0, zoomLevelCount - 1);
    keys.Number("MaxHoldBuffers", holdSettings.maxHoldBuffers, 0, INT32_MAX);
    keys.Flag("ShowStatusBar", prefs.showStatusBar);
    keys.Flag("VideoInSMPTE", view.videoInSmpte);
    keys.Flag("ShowByTitle", prefs.showByTitle);
    keys.Flag("ShowByEndPictures", prefs.showByEndPictures);
    keys.Flag("ShowPreview", output.showPreview);
    keys.Flag("OpenFinals", prefs.openFinals);
    keys.Flag("OpenThumbnails", prefs.openThumbnails);
    keys.Flag("PreviewWhileDragItem", prefs.previewWhileDragItem);
    keys.Flag("PreviewEffectsWhileDragItem", prefs.previewEffectsWhileDragItem);
    keys.Flag("RelativeMode", prefs.relativeMode);
    keys.Flag("ShowWaveforms", prefs.showWaveforms);
    keys.Flag("ShowVolumeOn", prefs.showVolumeOn);
    keys.Flag("ShowTansparencyOn", prefs.showTransparencyOn);
    keys.Flag("ShowMarkers", prefs.showMarkers);
    ColorKeys(keys, output.backgroundColor);
    keys.Flag("NoBackgroundColor", output.noBackgroundColor);
    keys.Flag("UseBIGEffectsDialog", prefs.useBigEffectsDialog);
    keys.Flag("SnapToOn", prefs.snapToOn);
    keys.Number("SplitScreenDistance", app.splitY, 0, maxWindowPixels);
    keys.Number("BYSize", app.clientHeight, 1, maxWindowPixels);
    FontKeys(keys, "Font", ui.interfaceLogFont);
    keys.Text("DefaultDirectory", prefs.defaultDirectory, maxPathText);
    keys.Text("MavekSwapFile", holdSettings.holdFileName, maxSwapFileText);
    keys.Flag("AutomaticNameing", prefs.automaticNaming);
    keys.Number("VideoOut", output.videoOut, VIDEO_OUT_NONE, VIDEO_OUT_BOTH);
    keys.Number("InThumbMode", output.settingsIndex, FINAL_SETTINGS, THUMBNAIL_SETTINGS);
    keys.Flag("EnableThumbnails", output.enableThumbnails);
}

void SetKeys(const auto& keys, OutputSet& set) {
    keys.Number("ColorsInPalette", set.colorsInPalette, 1, 256);
    keys.Flag("AddSystemPalette", set.addSystemPalette);
    keys.Number("Width", set.width, 1, maxOutputSide);
    keys.Number("Height", set.height, 1, maxOutputSide);
    keys.Number("AudioFormatTag", set.audioFormat.wFormatTag, 0, UINT16_MAX);
    keys.Number("AudioChannels", set.audioFormat.nChannels, 1, 2);
    keys.Number("AudioSPS", set.audioFormat.nSamplesPerSec, minSoundRate, maxSoundRate);
    keys.Number("AudioBitsPSample", set.audioFormat.wBitsPerSample, 8, 16);
    keys.Flag("AutoGainOn", set.autoGainOn);
    keys.Number("DynamicGainThreshold", set.dynamicGainThreshold, 0, 100);
    keys.Flag("AudioInterpolateOn", set.audioInterpolateOn);
    keys.Flag("HasAudio", set.hasAudio);
    keys.Flag("HasVideo", set.hasVideo);
    keys.Text("FileType", set.fileType, maxOutputTypeText);
    keys.Text("FileName", set.outputFolder, maxPathText);
    keys.Text("PaletteFileName", set.paletteFileName, maxPathText);
    keys.Number("BitDepth", set.bitDepth, INT32_MIN, INT32_MAX);
    keys.Flag("RenderFields", set.renderFields);
    keys.Flag("ReverseFields", set.reverseFields);
}

template <class Keys>
void OtherKeys() {
    Keys{SettingsSection(setSections[FINAL_SETTINGS])}.Flag("ConstrainAspectRatio",
                                                            output.constrainAspectRatio);
    Keys{SettingsSection("ITEMFLOATER")}.Number("SplitHeight", app.floaterSplitHeight, 0,
                                                maxWindowPixels);

    const Keys preview{SettingsSection("PREVIEW")};
    preview.Number("PreviewStartTime", view.previewStart, 0, INT32_MAX);
    preview.Number("PreviewEndTime", view.previewEnd, 0, INT32_MAX);

    const Keys library{SettingsSection("LIBRARY")};
    library.Text("DefaultFileType", libraryFileType, maxLibraryTypeText);
    library.Number("DisplayType", app.libraryBin, int32_t(LibraryBin::Effects),
                   int32_t(LibraryBin::Media));
    library.Flag("ShowStats", app.showStats);
    library.Flag("ShowNotes", app.showNotes);
    FontKeys(library, "NotesFont", ui.notesLogFont);
}

void SetDefaults() {
    prefs = {.defaultDirectory = ModuleFolder(nullptr)};
    output = {};
    for (OutputSet& set : output.sets)
        set.outputFolder = set.paletteFileName = ModuleFolder(nullptr) + "untitled.avi";
    holdSettings = {.holdFileName = DefaultHoldFileName()};
    app.splitY = defaultSplitY;
    app.clientHeight = defaultClientHeight;
    app.floaterSplitHeight = defaultWindowSize.cy;
    ui.interfaceLogFont = {.lfHeight = -4, .lfWidth = 6, .lfOutPrecision = OUT_DEVICE_PRECIS};
    CopyText(ui.interfaceLogFont.lfFaceName, "Bigger Brevik");
    ui.notesLogFont = ui.interfaceLogFont;
}

// Only PCM takes its details from the file.
WAVEFORMATEX CompletedAudioFormat(const WAVEFORMATEX& read) {
    WAVEFORMATEX format = OutputSet().audioFormat;
    if (read.wFormatTag == WAVE_FORMAT_PCM) {
        const int bits = IsOutputAudioFormat(read) ? read.wBitsPerSample : format.wBitsPerSample;
        format = MakeOutputAudioFormat(read.nSamplesPerSec, bits, read.nChannels);
    }
    format.wFormatTag = read.wFormatTag;
    return format;
}

void ReadSet(const ProfileSection& section, OutputSet& set) {
    const OutputSet defaults;
    SetKeys(Reader{section}, set);
    if (!IsOutputSize(set.width, set.height)) {
        set.width = defaults.width;
        set.height = defaults.height;
    }
    if (!IsOutputDepth(set.bitDepth))
        set.bitDepth = defaults.bitDepth;
    set.audioFormat = CompletedAudioFormat(set.audioFormat);

    const float fps = RateFromMicroseconds(
        ReadNumber(section, "MicroSecondsPerFrame", MicrosecondsPerFrame(defaults.fps)));
    set.fps = IsOutputRate(fps) ? fps : defaults.fps;
    const double gain = std::atof(ReadText(section, "MasterGain", "0.0").c_str());
    set.masterGain = std::abs(gain) <= maxMasterGain ? gain : defaults.masterGain;
    set.compressor = DefaultCompressor(set.fileType);
}

void WriteSet(const ProfileSection& section, OutputSet& set) {
    SetKeys(Writer{section}, set);
    WriteNumber(section, "MicroSecondsPerFrame", MicrosecondsPerFrame(set.fps));
    WriteText(section, "MasterGain", Format("%g", set.masterGain));

    // Only for the curious: the compressor's settings are read from its plug-in's section.
    const CompressorSettings& compressor = set.compressor;
    WriteText(section, "fccHandler",
              FieldText({reinterpret_cast<const char*>(&compressor.fccHandler), sizeof(uint32_t)}));
    WriteNumber(section, "Quality", compressor.quality);
    WriteNumber(section, "KeyFrameRate", compressor.keyFrameRate);
    WriteNumber(section, "KBPerSecond", compressor.dataRate);
    WriteText(section, "CompressorName", FieldText(compressor.compressorName));
}

void ReadWindowRects() {
    const int frames = 2 * GetSystemMetrics(SM_CXDLGFRAME) + 2 * GetSystemMetrics(SM_CXFRAME);
    const RECT usual = RectAt(GetSystemMetrics(SM_CXSCREEN) - frames - defaultWindowSize.cx,
                              GetSystemMetrics(SM_CYCAPTION) + defaultWindowTop,
                              defaultWindowSize.cx, defaultWindowSize.cy);
    app.previewRect = KeptOnScreen(ReadWindowRect(SettingsSection("PREVIEW"), usual));
    app.floaterRect = ReadWindowRect(SettingsSection("ITEMFLOATER"), usual, "Floater");
}

void WriteWindowRects() {
    if (!app.minimized)
        app.windowRect = ScreenRect(app.mainWindow);
    RECT withoutStatusBar = app.windowRect;
    withoutStatusBar.bottom -= prefs.showStatusBar ? app.statusBarHeight : 0;
    WriteWindowRect(CompositionSection(), withoutStatusBar);

    if (app.libraryWindow)
        WriteLibraryRect();
    if (app.previewWindow) {
        app.previewRect = ScreenRect(app.previewWindow);
        WriteWindowRect(SettingsSection("PREVIEW"), app.previewRect);
    }
    if (app.floaterWindow) {
        app.floaterRect = ScreenRect(app.floaterWindow);
        WriteWindowRect(SettingsSection("ITEMFLOATER"), app.floaterRect, "Floater");
    }
}

void ShowSettingsInMenu() {
    const std::pair<UINT, bool> marks[] = {
        {IDM_UNDO_LEVEL_FIRST + prefs.undoLevel, true},
        {IDM_TITLES_ONLY, prefs.showByTitle},
        {IDM_END_PICTURES, prefs.showByEndPictures},
        {IDM_FILMSTRIPS, !prefs.showByTitle && !prefs.showByEndPictures},
        {IDM_PREVIEW_WHILE_RENDER, output.showPreview},
        {IDM_OPEN_FINALS, prefs.openFinals},
        {IDM_OPEN_THUMBNAILS, prefs.openThumbnails},
        {IDM_PREVIEW_WHEN_DRAG, prefs.previewWhileDragItem},
        {IDM_RENDER_WHEN_DRAG, prefs.previewWhileDragItem && prefs.previewEffectsWhileDragItem},
        {IDM_RELATIVE_MODE, prefs.relativeMode},
        {IDM_SHOW_WAVEFORMS, prefs.showWaveforms},
        {IDM_SHOW_VOLUME, prefs.showVolumeOn},
        {IDM_SHOW_VIDEO_LEVELS, prefs.showTransparencyOn},
        {IDM_SHOW_MARKERS, prefs.showMarkers},
        {IDM_NO_BACKGROUND_COLOR, output.noBackgroundColor},
        {IDM_BIG_EFFECTS_DIALOG, prefs.useBigEffectsDialog},
        {IDM_SNAP_TO, prefs.snapToOn},
        {IDM_SAVE_SETTINGS_ON_EXIT, ReadNumber(CompositionSection(), "SaveLayout", 1) != 0},
    };
    for (const auto& [command, checked] : marks)
        CheckCommand(command, checked);
    if (IDM_ZOOM_FIRST + view.zoomLevel <= IDM_ZOOM_LAST)
        CheckCommand(IDM_ZOOM_FIRST + view.zoomLevel, true);
    EnableCommand(IDM_RENDER_WHEN_DRAG, prefs.previewWhileDragItem);
    EnableCommand(IDM_BACKGROUND_COLOR, !output.noBackgroundColor);
}

} // namespace

ProfileSection CompositionSection() {
    return SettingsSection("COMPOSITION");
}

void ReadSettings() {
    SetDefaults();
    CompositionKeys(Reader{CompositionSection()});
    if (!IsVideoOut(output.videoOut))
        output.videoOut = OutputSettings{}.videoOut;
    prefs.showByEndPictures = prefs.showByEndPictures && !prefs.showByTitle;
    for (const SettingsIndex index : bothSettings)
        ReadSet(SettingsSection(setSections[index]), output.sets[index]);
    OtherKeys<Reader>();
    ReadWindowRects();
    ui.interfaceFont = CreateFontIndirectA(&ui.interfaceLogFont);
    ui.notesFont = CreateFontIndirectA(&ui.notesLogFont);
    ShowSettingsInMenu();
}

bool WriteSettings() {
    if (!WriteNumber(CompositionSection(), "ShowItemFloater", app.floaterWindow != nullptr))
        return false;
    WriteNumber(CompositionSection(), "StartLibrary", app.libraryOpen);
    WriteWindowRects();
    CompositionKeys(Writer{CompositionSection()});
    for (const SettingsIndex index : bothSettings)
        WriteSet(SettingsSection(setSections[index]), output.sets[index]);
    OtherKeys<Writer>();
    return true;
}
