/*
 * Feeds settings files to ReadSettings and checks the global state it fills, then writes changed
 * settings and reads them back. ReadFrom replaces the whole file, so a test starts from the text
 * it gives and from defaults for the rest.
 */
#include "common/geometry.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/output_settings.h"
#include "core/prefs.h"
#include "core/view.h"
#include "shell/settings_file.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

namespace {

void ReadFrom(const std::string& text) {
    Store(CompositionSection().file, Bytes(text.begin(), text.end()));
    // With three nulls Windows drops its cached copy of the file, which was just replaced behind
    // its back.
    WritePrivateProfileStringA(nullptr, nullptr, nullptr, CompositionSection().file.c_str());
    ReadSettings();
}

} // namespace

TEST(SettingsFile, ValuesOutOfRangeFallBackToTheirDefaults) {
    ReadFrom("[COMPOSITION]\nInThumbMode=2\nZoomLevel=15\nUndoLevel=-1\nShowByTitle=1\nVideoOut=3\n"
             "[OUTPUT_SETTINGS]\nWidth=0\nHeight=480\nBitDepth=12\nAudioChannels=6\nAudioSPS=0\n"
             "AudioBitsPSample=12\nMasterGain=nan\nMicroSecondsPerFrame=1\n"
             "[THUMBNAIL_SETTINGS]\nWidth=32000\nHeight=32000\nAudioFormatTag=2\nAudioSPS=44100\n"
             "MicroSecondsPerFrame=-5\n"
             "[PREVIEW]\nInitialXPosition=-50\nInitialWidth=200\n");
    EXPECT_EQ(output.settingsIndex, FINAL_SETTINGS);
    EXPECT_EQ(view.zoomLevel, 3);
    EXPECT_EQ(prefs.undoLevel, 3);
    EXPECT_EQ(output.videoOut, VIDEO_OUT_SCREEN); // a set of two bits is not a place to show
    EXPECT_FALSE(prefs.showByEndPictures);

    const auto& [final, thumbnail] = output.sets;
    // Values fall back one by one: the width of 0 becomes 160 while the height of 480 stays.
    EXPECT_EQ(std::tuple(final.width, final.height, final.bitDepth, final.fps, final.masterGain),
              std::tuple(160, 480, 16, 15.0f, 0.0));
    EXPECT_EQ(std::tuple(thumbnail.width, thumbnail.height, thumbnail.fps),
              std::tuple(160, 120, 1.0f));
    // Both sets end at 22,050 bytes a second, although the thumbnail section asks for 44,100
    // samples; its format tag is kept all the same.
    for (const OutputSet& set : output.sets)
        EXPECT_EQ(set.audioFormat.nAvgBytesPerSec, 22050u);
    EXPECT_EQ(thumbnail.audioFormat.wFormatTag, 2);
    // The left edge is brought to 0 without changing the width.
    EXPECT_EQ(app.previewRect.left, 0);
    EXPECT_EQ(Width(app.previewRect), 200);
}

TEST(SettingsFile, WhatIsWrittenIsReadBackIntoTheSameSet) {
    // An empty file brings the defaults back, whatever an earlier test left in the globals.
    ReadFrom("");
    OutputSet& thumbnail = output.sets[THUMBNAIL_SETTINGS];
    thumbnail.fps = 29.97f;
    thumbnail.masterGain = -3.5;
    thumbnail.audioFormat = MakeOutputAudioFormat(44100, 16, 2);
    output.backgroundColor = RGB(1, 2, 3);
    prefs.showTransparencyOn = true;
    WriteSettings();
    ReadSettings();

    // The key is spelled like this in the file, so the text must match it letter for letter.
    EXPECT_EQ(ReadText(CompositionSection(), "ShowTansparencyOn", ""), "1");
    EXPECT_EQ(ReadText(CompositionSection(), "SaveLayout", "absent"), "absent");
    EXPECT_EQ(std::tuple(thumbnail.fps, thumbnail.masterGain), std::tuple(29.97f, -3.5));
    // 44,100 samples of 2 bytes in 2 channels.
    EXPECT_EQ(thumbnail.audioFormat.nAvgBytesPerSec, 176400u);
    // The final set keeps its default, so the thumbnail's values went to their own section.
    EXPECT_EQ(output.sets[FINAL_SETTINGS].fps, 15);
    EXPECT_EQ(output.backgroundColor, RGB(1, 2, 3));
}
