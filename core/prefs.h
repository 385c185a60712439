// The editor's switches. The initial values are the built-in defaults.
#pragma once

#include <cstdint>
#include <string>

inline constexpr int32_t maxUndoLevel = 10;

struct CompositionPrefs {
    bool showByTitle = false; // with neither of these two, items are drawn as filmstrips
    bool showByEndPictures = true;
    bool showWaveforms = false;
    bool showStatusBar = true;
    bool relativeMode = false; // edits ripple
    bool splitTool = false;
    bool showVolumeOn = true;
    bool showTransparencyOn = false;
    bool showMarkers = true;
    bool snapToOn = true;
    bool previewWhileDragItem = false;
    bool previewEffectsWhileDragItem = false;
    bool useBigEffectsDialog = false;
    int32_t undoLevel = 3; // 0 turns undo off
    bool openFinals = true;
    bool openThumbnails = true;
    std::string defaultDirectory; // where the file dialogs were last
    bool automaticNaming = true;  // of captured clips
};

inline CompositionPrefs prefs;

// The type of the media file that was last added to the Library.
inline std::string libraryFileType = "AVI";
