/*
 * Moves the values of the shown set into the dialog's controls and back. Filling an edit sends
 * EN_CHANGE, so the dialog's handlers run while the page is being filled, storing values and
 * moving the bars. Gain, threshold, colors and depth are stored as they change, while the Store
 * functions read the remaining fields and the sound format. The depth list and
 * outputDialog.depthTable are built together, and an entry's place in the one is its place in the
 * other.
 */
#include "shell/output_dialog/page.h"

#include "common/dialog_controls.h"
#include "common/message_box.h"
#include "common/paths.h"
#include "common/text.h"
#include "core/file_dialog.h"
#include "core/time.h"
#include "render/buffers.h"
#include "shell/output_dialog/control_ids.h"

#include <algorithm>

namespace {

constexpr char caption[] = "MAVEK";
constexpr uint32_t leastUsualSampleRate = 8000;
constexpr uint32_t mostUsualSampleRate = 48000;

// Keeps a decimal such as 32.3 from losing a whole step when its binary form is cut.
constexpr double decimalSlack = 1e-6;

// The rates that have a button of their own. Any other rate goes through IDC_RATE_OTHER and its
// edit.
constexpr struct {
    int id;
    uint32_t samplesPerSecond;
} rateButtons[] = {{IDC_RATE_11025, 11025}, {IDC_RATE_22050, 22050}, {IDC_RATE_44100, 44100}};

// In the order of the list, whose first writable entry is also the one taken when a set's depth is
// not available.
constexpr struct {
    int32_t bitDepth;
    const char* text;
} depthChoices[] = {
    {32, "32 Bit Color Depth"}, {24, "24 Bit Color Depth"},
    {16, "16 Bit Color Depth"}, {depthWithPaletteFile, "8 Bit,One Palette From a File"},
    {8, "8 Bit,One Palette"},
};

void ShowAudioFormat(HWND dialog, const WAVEFORMATEX& format) {
    CheckRadioButton(dialog, IDC_STEREO, IDC_MONO, format.nChannels == 1 ? IDC_MONO : IDC_STEREO);
    CheckRadioButton(dialog, IDC_16_BIT, IDC_8_BIT,
                     format.wBitsPerSample == 8 ? IDC_8_BIT : IDC_16_BIT);
    // Stays so unless a button matches: 44100 picks its own button, while 32000 is shown as 32 in
    // the edit for other rates.
    int rateButton = IDC_RATE_OTHER;
    for (const auto& [id, samplesPerSecond] : rateButtons) {
        if (format.nSamplesPerSec == samplesPerSecond)
            rateButton = id;
    }
    CheckRadioButton(dialog, IDC_RATE_11025, IDC_RATE_OTHER, rateButton);
    if (rateButton == IDC_RATE_OTHER)
        SetControlText(dialog, IDC_OTHER_RATE, Format("%g", format.nSamplesPerSec / 1000.0));
}

void FillAudioGroup(HWND dialog, const OutputSet& set) {
    // The ranges come before the edits, since filling an edit moves its bar and a position is held
    // within the bar's range.
    SetScrollRange(GetDlgItem(dialog, IDC_GAIN_BAR), SB_CTL, 0, 2 * gainBarCentre, FALSE);
    SetScrollRange(GetDlgItem(dialog, IDC_THRESHOLD_BAR), SB_CTL, 0, maxThreshold, FALSE);
    // The edits move their bars.
    SetControlInteger(dialog, IDC_THRESHOLD, set.dynamicGainThreshold);
    SetControlText(dialog, IDC_GAIN, Format("%g", set.masterGain));
    SetChecked(dialog, IDC_LIMITING, set.autoGainOn);
    SetChecked(dialog, IDC_INTERPOLATE, set.audioInterpolateOn);
    ShowAudioFormat(dialog, set.audioFormat);
}

void FillFilesGroup(HWND dialog, const OutputSet& set) {
    SetControlText(dialog, IDC_FOLDER,
                   set.outputFolder.empty() ? OutputFolder(set) : set.outputFolder);
    ClearCombo(dialog, IDC_FILE_TYPE);
    const std::vector<std::string> filter = SplitAtNuls(MediaFilter(FILE_TYPES_ALL).c_str());
    // A filter holds pairs of a description and a pattern, so every second string is a name for
    // the list.
    for (size_t i = 0; i < filter.size(); i += 2)
        AddToCombo(dialog, IDC_FILE_TYPE, filter[i]);
    SelectInCombo(dialog, IDC_FILE_TYPE,
                  FILE_GetExtensionNum(FILE_TYPES_ALL, set.fileType.c_str()));
}

void FillVideoGroup(HWND dialog, const OutputSet& set) {
    ClearCombo(dialog, IDC_FRAME_RATE);
    for (const char* rate : {"24", "29.97002617", "25"})
        AddToCombo(dialog, IDC_FRAME_RATE, rate);
    SetControlText(dialog, IDC_FRAME_RATE, Format("%g", set.fps));

    // With the ratio held, a stored 720 by 480 would otherwise suffer: showing 720 would compute a
    // height of 540 and store it in the set before the next line reads it.
    const Override showing(outputDialog.aspectEcho, true); // a stored size is shown as it is
    SetControlInteger(dialog, IDC_WIDTH, set.width);
    SetControlInteger(dialog, IDC_HEIGHT, set.height);
    SetChecked(dialog, IDC_CONSTRAIN_ASPECT, output.constrainAspectRatio);
    SetChecked(dialog, IDC_RENDER_FIELDS, set.renderFields);
    SetChecked(dialog, IDC_REVERSE_FIELDS, set.reverseFields);
}

int32_t ChosenSampleRate(HWND dialog) {
    for (const auto& [id, samplesPerSecond] : rateButtons) {
        if (IsChecked(dialog, id))
            return samplesPerSecond;
    }
    const double kilohertz = ControlReal(dialog, IDC_OTHER_RATE).value_or(0);
    // An empty edit or a negative number gives 0. With the slack, 32.3 gives 32300 even if the
    // product falls just below it.
    return std::max(Truncate(kilohertz * 1000 + decimalSlack), 0);
}

// Refuses a format that cannot be used, and asks about one that is merely unusual. Rates of
// exactly 8000 and 48000 pass without a question; 96000 passes if the user says yes.
bool AcceptSampleRate(HWND dialog, const WAVEFORMATEX& format) {
    if (!IsOutputAudioFormat(format)) {
        ShowWarning(dialog, "Please enter the audio sampling frequency in KHz.", caption);
        return false;
    }
    if (format.nSamplesPerSec >= leastUsualSampleRate &&
        format.nSamplesPerSec <= mostUsualSampleRate)
        return true;
    return ShowBox(dialog,
                   "You have entered an audio sampling frequency\ngreater than 48KHz or less than "
                   "8KHz.\nAre you sure you want to do this?",
                   caption, MB_YESNO) == IDYES;
}

bool StoreAudioFormat(HWND dialog) {
    const WAVEFORMATEX format =
        MakeOutputAudioFormat(ChosenSampleRate(dialog), IsChecked(dialog, IDC_8_BIT) ? 8 : 16,
                              IsChecked(dialog, IDC_MONO) ? 1 : 2);
    if (!AcceptSampleRate(dialog, format))
        return false;
    // Stored after the checks, so a refused rate leaves the set's former format in place.
    ShownSet().audioFormat = format;
    return true;
}

// The work buffers serve both sets. They keep the size in force, should the dialog be cancelled.
bool HaveMemoryForFrames() {
    const auto& [first, second] = outputDialog.sets;
    // Width and height are taken separately, as the buffers must hold either set: 640 by 200 and
    // 320 by 480 are checked as 640 by 480.
    if (!IsOutputSize(std::max(first.width, second.width), std::max(first.height, second.height)))
        return false;
    FreeWorkBuffers();
    const SIZE size = LargestOutputSize();
    return AllocWorkBuffers(size.cx, size.cy) == WorkBuffers::Made;
}

// Shows one of two groups, or neither: the file's name for a palette from a file, the number of
// colors for plain 8-bit, and nothing for deeper sets.
void ShowPaletteControls(HWND dialog, const OutputSet& set) {
    SetControlText(dialog, IDC_PALETTE_NAME, FileNameOf(set.paletteFileName));
    for (int id : {IDC_PALETTE_LABEL, IDC_PALETTE_NAME, IDC_CHANGE_PALETTE})
        ShowControl(dialog, id, set.bitDepth == depthWithPaletteFile);

    SetControlInteger(dialog, IDC_COLORS, set.colorsInPalette);
    SetChecked(dialog, IDC_SYSTEM_PALETTE, set.addSystemPalette);
    for (int id : {IDC_COLORS_LABEL, IDC_COLORS, IDC_COLORS_SPIN, IDC_SYSTEM_PALETTE})
        ShowControl(dialog, id, set.bitDepth == 8);
}

std::vector<int32_t> WritableDepths(const OutputSet& set) {
    // The closing 0 ends the list, both for the call and for the loop below. The results start at
    // 0, so a depth that the call leaves alone counts as not writable.
    const int32_t depths[] = {32, 24, 16, 8, 0};
    int32_t results[std::size(depths)] = {};
    FILE_CanWriteVideoColorDepth(set.fileType.c_str(), depths, results, &set.compressor);
    std::vector<int32_t> writable;
    for (size_t i = 0; depths[i]; ++i) {
        if (results[i])
            writable.push_back(depths[i]);
    }
    return writable;
}

} // namespace

void FillOutputPage(HWND dialog) {
    const OutputSet& set = ShownSet();
    FillAudioGroup(dialog, set);
    FillFilesGroup(dialog, set);
    FillVideoGroup(dialog, set);
    // Comes after the audio and video groups, because enabling the threshold and the field order
    // depends on the limiting and field boxes being filled already.
    ShowStreamBoxes(dialog);
    FillDepthList(dialog);
}

void StoreOutputFields(HWND dialog) {
    OutputSet& set = ShownSet();
    set.outputFolder = ControlText(dialog, IDC_FOLDER).substr(0, mediaNameBytes - 1);
    // An unreadable rate keeps the set's own, and one out of range moves to the nearest limit.
    set.fps = float(std::clamp<double>(ControlReal(dialog, IDC_FRAME_RATE).value_or(set.fps),
                                       minFrameRate, maxFrameRate));
    // While typing, the edits may hold nothing, 0 or a negative number. Here these become 1.
    set.width = std::max(ControlInteger(dialog, IDC_WIDTH).value_or(0), 1);
    set.height = std::max(ControlInteger(dialog, IDC_HEIGHT).value_or(0), 1);
    set.renderFields = IsChecked(dialog, IDC_RENDER_FIELDS);
    set.reverseFields = IsChecked(dialog, IDC_REVERSE_FIELDS);
    set.autoGainOn = IsChecked(dialog, IDC_LIMITING);
    set.audioInterpolateOn = IsChecked(dialog, IDC_INTERPOLATE);
}

// The fields are stored even when this answers false. They must be stored before the memory check,
// which reads the new sizes from the working copy.
bool StoreOutputPage(HWND dialog) {
    StoreOutputFields(dialog);
    if (!StoreAudioFormat(dialog))
        return false;
    if (HaveMemoryForFrames())
        return true;
    ShowBox(dialog, "Not enough RAM to render this size image.", caption, MB_OK);
    return false;
}

void FillDepthList(HWND dialog) {
    ClearCombo(dialog, IDC_DEPTH);
    outputDialog.depthTable.clear();
    const std::vector<int32_t> writable = WritableDepths(ShownSet());
    for (const auto& [bitDepth, text] : depthChoices) {
        // The palette-file entry is a depth of its own that files write as 8 bits, so max turns it
        // into 8 for the search. A type that writes 24 and 8 thus gets three entries: 24, 8 with a
        // palette file, and plain 8.
        if (std::ranges::count(writable, std::max(bitDepth, 8)) == 0)
            continue;
        AddToCombo(dialog, IDC_DEPTH, text);
        outputDialog.depthTable.push_back(bitDepth);
    }
    // Selects the set's depth again, as clearing the list has lost the selection.
    SelectDepth(dialog, ShownSet().bitDepth);
}

// A depth missing from the table gives way to the first entry, and the set takes it over: a 32-bit
// set becomes 24-bit when 24 heads the list. Selecting from code sends no notification, hence the
// direct call at the end.
void SelectDepth(HWND dialog, int32_t bitDepth) {
    const std::vector<int32_t>& table = outputDialog.depthTable;
    const auto entry = std::ranges::find(table, bitDepth);
    SelectInCombo(dialog, IDC_DEPTH, entry == table.end() ? 0 : int(entry - table.begin()));
    TakeSelectedDepth(dialog);
}

void TakeSelectedDepth(HWND dialog) {
    const int entry = ComboSelection(dialog, IDC_DEPTH);
    // With an empty list nothing is selected and the set keeps its depth, which Accept then
    // refuses if there is video.
    if (entry >= 0 && entry < std::ssize(outputDialog.depthTable))
        ShownSet().bitDepth = outputDialog.depthTable[entry];
    ShowPaletteControls(dialog, ShownSet());
}

void ShowGainOnBar(HWND dialog) {
    const double steps = ShownSet().masterGain * gainStepsPerDb;
    // The slack points away from zero on both sides, as the cut goes towards it: -2.9999999999
    // steps show as -3, not -2.
    SetScrollPos(GetDlgItem(dialog, IDC_GAIN_BAR), SB_CTL,
                 gainBarCentre + Truncate(steps + (steps < 0 ? -decimalSlack : decimalSlack)),
                 TRUE);
}

void ShowThresholdOnBar(HWND dialog) {
    SetScrollPos(GetDlgItem(dialog, IDC_THRESHOLD_BAR), SB_CTL, ShownSet().dynamicGainThreshold,
                 TRUE);
}

void ShowStreamBoxes(HWND dialog) {
    const OutputSet& set = ShownSet();
    // The file type decides whether a box can be ticked, and the set whether it is.
    EnableControl(dialog, IDC_HAS_AUDIO, FILE_CanWriteAudio(set.fileType.c_str()));
    EnableControl(dialog, IDC_HAS_VIDEO, FILE_CanWriteVideo(set.fileType.c_str()));
    SetChecked(dialog, IDC_HAS_AUDIO, set.hasAudio);
    SetChecked(dialog, IDC_HAS_VIDEO, set.hasVideo);
    EnableAudioControls(dialog, set.hasAudio);
    EnableVideoControls(dialog, set.hasVideo);
}

void EnableAudioControls(HWND dialog, bool on) {
    // Relies on the ids from IDC_STEREO to IDC_LIMITING being consecutive. A control numbered
    // between them is switched along with the rest.
    for (int id = IDC_STEREO; id <= IDC_LIMITING; ++id)
        EnableControl(dialog, id, on);
    // The threshold has a meaning just while limiting is on, so its controls need both the stream
    // and that box.
    for (int id : {IDC_THRESHOLD_BAR, IDC_THRESHOLD})
        EnableControl(dialog, id, on && IsChecked(dialog, IDC_LIMITING));
}

void EnableVideoControls(HWND dialog, bool on) {
    for (int id :
         {IDC_FRAME_RATE, IDC_FRAME_RATE_SPIN, IDC_CONSTRAIN_ASPECT, IDC_WIDTH, IDC_WIDTH_SPIN,
          IDC_HEIGHT, IDC_HEIGHT_SPIN, IDC_DEPTH, IDC_COLORS, IDC_COLORS_SPIN, IDC_SYSTEM_PALETTE,
          IDC_CHANGE_PALETTE, IDC_PALETTE_NAME, IDC_PALETTE_LABEL, IDC_RENDER_FIELDS})
        EnableControl(dialog, id, on);
    const bool fields = on && IsChecked(dialog, IDC_RENDER_FIELDS);
    EnableControl(dialog, IDC_REVERSE_FIELDS, fields);
    // The tick is removed as well as disabled, so that StoreOutputFields does not store a field
    // order for frames rendered whole.
    if (!fields)
        SetChecked(dialog, IDC_REVERSE_FIELDS, false);
    SetControlText(dialog, IDC_COMPRESSOR_NAME, FieldText(ShownSet().compressor.compressorName));
}
