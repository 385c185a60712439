/*
 * Works the compressor settings dialog as a user would and checks which settings come back and
 * which become the defaults. Edit installs a hook that runs the test's work on the open dialog and
 * then presses a button, while FILE_SetCompressorSettings waits for the dialog to close. Defaults
 * asks the plugin afresh, which shows what was kept from an earlier confirmation. The fixture
 * deletes the ini file beside the program after each test, so that nothing confirmed reaches the
 * next one.
 */
#include "plugins/avi/settings_dialog_ids.h"

#include "common/dialog_controls.h"
#include "common/modules.h"
#include "tests/support/media.h"

namespace {

struct AviSettings : MediaTest {
    ~AviSettings() override { DeleteFileA((ModuleFolder(nullptr) + "mavek.ini").c_str()); }

    static CompressorSettings Defaults() {
        // The 7 is there to be overwritten: the first test expects a rate of 0 back.
        CompressorSettings settings{.rate = 7};
        EXPECT_TRUE(FILE_SetCompressorSettings("avi", nullptr, &settings, COMPRESSOR_DEFAULTS));
        return settings;
    }

    bool Edit(CompressorSettings& settings, int button, const std::function<void(HWND)>& work) {
        spy.onDialog = [&](HWND dialog) {
            // Commands already waiting for the dialog are handled first. Otherwise they would
            // arrive after the work and could act on what it set.
            for (MSG posted; PeekMessageA(&posted, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE);)
                DispatchMessageA(&posted);
            work(dialog);
            // Posted, not sent, so that the hook returns before the button closes the dialog.
            PostMessageA(dialog, WM_COMMAND, button, 0);
        };
        return FILE_SetCompressorSettings("avi", nullptr, &settings, COMPRESSOR_SHOW_DIALOG);
    }
};

// Setting a check mark from code does not notify the dialog, so the command that a click would
// send is sent by hand.
void Toggle(HWND dialog, int id) {
    SetChecked(dialog, id, !IsChecked(dialog, id));
    SendMessageA(dialog, WM_COMMAND, id, 0);
}

bool IsEnabled(HWND dialog, int id) {
    return IsWindowEnabled(GetDlgItem(dialog, id));
}

} // namespace

TEST_F(AviSettings, WhatIsConfirmedBecomesTheDefault) {
    CompressorSettings settings = Defaults();
    EXPECT_EQ(std::tie(settings.fccHandler, settings.quality, settings.keyFrameRate,
                       settings.dataRate, settings.paddingSize, settings.rate),
              std::tuple(FourCC("MSVC"), 7500, 4, 800, 0, 0u));
    EXPECT_STREQ(settings.compressorName, "Unknown Compressor Name");

    const auto work = [](HWND dialog) {
        EXPECT_FALSE(IsEnabled(dialog, IDC_USE_DATA_RATE)); // Video 1 goes by quality alone
        EXPECT_EQ(ControlText(dialog, IDC_QUALITY), "75");
        // 250 is more than the scale allows. Page up from its end leads to 97, which comes back as
        // 9700, as the dialog shows hundredths of the stored quality.
        SetControlText(dialog, IDC_QUALITY, "250");
        SendMessageA(dialog, WM_HSCROLL, SB_PAGEUP, 0);
        Toggle(dialog, IDC_USE_PADDING);
        SetControlText(dialog, IDC_PADDING, "2048");
        SetControlText(dialog, IDC_KEY_FRAME_RATE, "9");
        Toggle(dialog, IDC_USE_KEY_FRAMES);
        EXPECT_EQ(ControlText(dialog, IDC_KEY_FRAME_RATE), "");
        // Ticking the box again must bring back the 9 that unticking took out of the field, since
        // 9 is expected at the end.
        Toggle(dialog, IDC_USE_KEY_FRAMES);
        Toggle(dialog, IDC_OFFSET_AUDIO);
    };
    // The same work is done twice: cancelling must leave the settings as they were, confirming
    // must change them.
    EXPECT_FALSE(Edit(settings, IDCANCEL, work));
    EXPECT_EQ(settings.keyFrameRate, 4);
    EXPECT_TRUE(Edit(settings, IDOK, work));
    EXPECT_TRUE(settings.offsetAudio);
    for (const CompressorSettings& kept : {settings, Defaults()}) {
        EXPECT_EQ(std::tie(kept.quality, kept.keyFrameRate, kept.dataRate, kept.paddingSize),
                  std::tuple(9700, 9, 0, 2048));
        EXPECT_STREQ(kept.compressorName, "Video 1");
    }
}

TEST_F(AviSettings, ADataRateTakesThePlaceOfTheQuality) {
    CompressorSettings settings{.fccHandler = FourCC("DIB "), .quality = 5000};
    EXPECT_TRUE(Edit(settings, IDOK, [](HWND dialog) {
        // No entry of the list stands for this handler, so nothing is selected, and there is no
        // codec to configure or ask about.
        EXPECT_EQ(ComboSelection(dialog, IDC_COMPRESSOR), -1);
        EXPECT_FALSE(IsEnabled(dialog, IDC_CONFIGURE) || IsEnabled(dialog, IDC_ABOUT));
        Toggle(dialog, IDC_USE_DATA_RATE);
        EXPECT_FALSE(IsEnabled(dialog, IDC_QUALITY) || IsEnabled(dialog, IDC_QUALITY_BAR));
        EXPECT_TRUE(IsEnabled(dialog, IDC_RECOMPRESS_TO_RATE));
        SetControlText(dialog, IDC_DATA_RATE, "300");
    }));
    const CompressorSettings kept = Defaults();
    // The quality of 5000 comes back as 0 once a data rate is in force.
    EXPECT_EQ(std::tie(kept.fccHandler, kept.quality, kept.dataRate),
              std::tuple(FourCC("DIB "), 0, 300));
}

TEST_F(AviSettings, TheDialogStandsWhereItsTemplateSaysInItsOwner) {
    const HWND owner = CreateWindowA("Static", "", WS_POPUP | WS_VISIBLE, 30, 40, 100, 100, nullptr,
                                     nullptr, nullptr, nullptr);
    CompressorSettings settings = Defaults();
    spy.onDialog = [&](HWND dialog) {
        // The size of a dialog unit depends on the dialog's font, so the expected corner is worked
        // out from the dialog itself.
        const auto [left, top, right, bottom] = FromDialogUnits(dialog, 20, 20, 0, 0);
        EXPECT_EQ(CornerInOwner(dialog), std::pair(left, top));
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    EXPECT_FALSE(FILE_SetCompressorSettings("avi", owner, &settings, COMPRESSOR_SHOW_DIALOG));
    DestroyWindow(owner);
}
