/*
 * Lets the user pick an installed video compressor and set its quality, data rate, key frames and
 * padding. EditSettings lists the compressors named in system.ini and runs a modal dialog on a
 * copy of the settings. SetupDlgProc passes commands to RouteCommand, and from there the Follow
 * functions switch fields on and off to suit the boxes and the abilities of the compressor.
 * Confirm reads the controls into the copy, which reaches the caller only after OK.
 */
#include "settings_dialog.h"

#include "codecs.h"
#include "settings_dialog_ids.h"

#include "common/dialog_controls.h"
#include "common/modules.h"

#include <algorithm>

namespace {

constexpr size_t maxCompressors = 100;
constexpr int maxPercent = 100;
// The settings hold hundredths of a percent, the controls whole percents: 7500 is shown as 75.
constexpr int qualityPerPercent = 100;
constexpr int pagePercent = 3;

struct Compressor {
    uint32_t code;
    CodecInfo info;
};

// A value whose field is switched off waits in the settings until the field is switched on again.
struct SetupDialog {
    CompressorSettings settings;
    // Filled before the dialog opens and then left alone, because the selection in the combo box
    // serves as an index into it.
    std::vector<Compressor> compressors;
    HWND window = nullptr;
};

// Adds the codecs that a section names with "VIDC." keys. One that cannot be opened or described
// is passed over.
void AddCompressors(std::vector<Compressor>& compressors, const char* section) {
    constexpr std::string_view prefix = "VIDC.";
    char keys[5000]{};
    // With a null key name the call returns the names of all keys in the section, each ended by a
    // zero byte. A missing section gives "nothing", which fails the prefix test.
    GetPrivateProfileStringA(section, nullptr, "nothing", keys, sizeof keys - 1, "system.ini");
    for (const char* key = keys; *key; key += std::strlen(key) + 1) {
        std::string name = key;
        // Nine characters keep both the prefix test and the copy of four bytes inside the string:
        // "VIDC.XY" gains two blanks, and a longer key is cut.
        name.resize(prefix.size() + sizeof(uint32_t), ' ');
        if (!EqualIgnoringCase(name.substr(0, prefix.size()), prefix))
            continue;
        uint32_t code;
        std::memcpy(&code, &name[prefix.size()], sizeof code);
        code = UpperCaseCode(code);
        const Codec codec = OpenCompressor(code);
        const auto info = codec ? DescribeCodec(codec.get()) : std::nullopt;
        // The limit covers both sections together, as they fill the same list.
        if (info && compressors.size() < maxCompressors)
            compressors.push_back({code, *info});
    }
}

// --- Controls

// Takes what the field holds into `value`, and then shows that value or empties the field.
void SwitchField(const SetupDialog& dialog, int id, bool on, int32_t& value, int32_t unit = 1) {
    // A number is taken only if it differs from the one shown, so that rounding for display loses
    // nothing: 7550 shows as 75 and stays 7550, while typing 80 gives 8000. A field without a
    // number leaves the value alone, and a negative number counts as 0.
    if (const auto number = ControlInteger(dialog.window, id); number && *number != value / unit)
        value = std::max(*number, 0) * unit;
    if (on)
        SetControlInteger(dialog.window, id, value / unit);
    else
        SetControlText(dialog.window, id, "");
    EnableControl(dialog.window, id, on);
}

void SwitchQuality(SetupDialog& dialog, bool on) {
    SwitchField(dialog, IDC_QUALITY, on, dialog.settings.quality, qualityPerPercent);
    EnableControl(dialog.window, IDC_QUALITY_BAR, on);
}

// Quality and data rate exclude each other, so switching the rate either way switches the quality
// the other way.
void SwitchDataRate(SetupDialog& dialog, bool on) {
    SetChecked(dialog.window, IDC_USE_DATA_RATE, on);
    SwitchField(dialog, IDC_DATA_RATE, on, dialog.settings.dataRate);
    EnableControl(dialog.window, IDC_RECOMPRESS_TO_RATE, on);
    if (!on)
        SetChecked(dialog.window, IDC_RECOMPRESS_TO_RATE, false);
    SwitchQuality(dialog, !on);
}

void FollowKeyFrameBox(SetupDialog& dialog) {
    SwitchField(dialog, IDC_KEY_FRAME_RATE, IsChecked(dialog.window, IDC_USE_KEY_FRAMES),
                dialog.settings.keyFrameRate);
}

void FollowPaddingBox(SetupDialog& dialog) {
    SwitchField(dialog, IDC_PADDING, IsChecked(dialog.window, IDC_USE_PADDING),
                dialog.settings.paddingSize);
}

const Compressor* SelectedCompressor(const SetupDialog& dialog) {
    // A negative index, for no selection, turns into a huge size_t and so gives null.
    const auto index = size_t(ComboSelection(dialog.window, IDC_COMPRESSOR));
    return index < dialog.compressors.size() ? &dialog.compressors[index] : nullptr;
}

// --- Events

void Fill(SetupDialog& dialog) {
    const CompressorSettings& settings = dialog.settings;
    SetScrollRange(GetDlgItem(dialog.window, IDC_QUALITY_BAR), SB_CTL, 0, maxPercent, FALSE);
    // The box is set first because FollowKeyFrameBox reads it to decide whether the field is on. A
    // rate of 0 stands for "off"; padding works the same way below.
    SetChecked(dialog.window, IDC_USE_KEY_FRAMES, settings.keyFrameRate > 0);
    FollowKeyFrameBox(dialog);
    for (const char* rate : {"128", "256", "512", "800", "1500", "2000", "5000", "8000"})
        AddToCombo(dialog.window, IDC_DATA_RATE, rate);
    SwitchDataRate(dialog, settings.dataRate > 0);
    for (const char* padding : {"512", "2048"})
        AddToCombo(dialog.window, IDC_PADDING, padding);
    SetChecked(dialog.window, IDC_USE_PADDING, settings.paddingSize > 0);
    FollowPaddingBox(dialog);
    SetChecked(dialog.window, IDC_RECOMPRESS_ALWAYS, settings.recompressAlways);
    SetChecked(dialog.window, IDC_RECOMPRESS_TO_RATE, settings.recompressOnlyToMatchDataRate);
    SetChecked(dialog.window, IDC_OFFSET_AUDIO, settings.offsetAudio);

    // Only a chosen compressor can have dialogs of its own.
    EnableControl(dialog.window, IDC_CONFIGURE, false);
    EnableControl(dialog.window, IDC_ABOUT, false);
    for (const Compressor& compressor : dialog.compressors)
        AddToCombo(dialog.window, IDC_COMPRESSOR, compressor.info.description);
    // The codes in the list are in upper case, so the stored one is converted before the search.
    const auto chosen = std::ranges::find(dialog.compressors, UpperCaseCode(settings.fccHandler),
                                          &Compressor::code);
    if (chosen != dialog.compressors.end()) {
        SelectInCombo(dialog.window, IDC_COMPRESSOR, int(chosen - dialog.compressors.begin()));
        // Selecting an entry from code sends no notice, so one is posted. It is handled after Fill
        // has returned, and FollowCompressor then fits the controls to the codec.
        PostMessageA(dialog.window, WM_COMMAND, MAKEWPARAM(IDC_COMPRESSOR, CBN_SELCHANGE), 0);
    }
}

void FollowCompressor(SetupDialog& dialog) {
    const Compressor* compressor = SelectedCompressor(dialog);
    if (!compressor)
        return;
    dialog.settings.fccHandler = compressor->code;
    CopyText(dialog.settings.compressorName, compressor->info.description);

    const bool hasQuality = compressor->info.flags & VIDCF_QUALITY;
    const bool hasDataRate = compressor->info.flags & VIDCF_CRUNCH;
    // A codec with a data rate but no quality goes by the rate whatever the box says. With both,
    // the box decides; without a data rate, it is switched off.
    SwitchDataRate(dialog,
                   hasDataRate && (!hasQuality || IsChecked(dialog.window, IDC_USE_DATA_RATE)));
    EnableControl(dialog.window, IDC_USE_DATA_RATE, hasDataRate);
    // SwitchDataRate turns the quality on whenever the rate is off, which has to be undone for a
    // codec that has neither.
    if (!hasQuality)
        SwitchQuality(dialog, false);

    const bool hasDeltaFrames = compressor->info.flags & VIDCF_TEMPORAL;
    EnableControl(dialog.window, IDC_USE_KEY_FRAMES, hasDeltaFrames);
    SwitchField(dialog, IDC_KEY_FRAME_RATE, hasDeltaFrames, dialog.settings.keyFrameRate);

    // The codec is opened just to ask whether it has these two dialogs. If it does not open, both
    // buttons are switched off.
    const Codec codec = OpenCompressor(compressor->code);
    EnableControl(dialog.window, IDC_CONFIGURE, codec && ICQueryConfigure(codec.get()));
    EnableControl(dialog.window, IDC_ABOUT, codec && ICQueryAbout(codec.get()));
}

// A compressor without a quality setting can only go by the data rate.
void FollowDataRateBox(SetupDialog& dialog) {
    const Compressor* compressor = SelectedCompressor(dialog);
    const bool needsDataRate = compressor && !(compressor->info.flags & VIDCF_QUALITY);
    // SwitchDataRate ticks the box again if the user has just cleared it for such a compressor.
    SwitchDataRate(dialog, needsDataRate || IsChecked(dialog.window, IDC_USE_DATA_RATE));
}

// Runs on changes made by code too, and so keeps the scroll bar in step with the field. Typing 150
// puts 100 into the field, which brings a second call that finds nothing to correct. An empty
// field stays empty, with the bar at 0.
void FollowQualityField(const SetupDialog& dialog) {
    const auto typed = ControlInteger(dialog.window, IDC_QUALITY);
    const int percent = std::clamp(typed.value_or(0), 0, maxPercent);
    if (typed && *typed != percent)
        SetControlInteger(dialog.window, IDC_QUALITY, percent);
    SetScrollPos(GetDlgItem(dialog.window, IDC_QUALITY_BAR), SB_CTL, percent, TRUE);
}

// Only the field is changed here; the bar follows through the field's change notice. Dragging has
// no effect until the thumb is released, and `thumb` has a meaning only for that request.
void ScrollQuality(const SetupDialog& dialog, int request, int thumb) {
    int percent = GetScrollPos(GetDlgItem(dialog.window, IDC_QUALITY_BAR), SB_CTL);
    switch (request) {
    case SB_LINEUP: percent -= 1; break;
    case SB_LINEDOWN: percent += 1; break;
    case SB_PAGEUP: percent -= pagePercent; break;
    case SB_PAGEDOWN: percent += pagePercent; break;
    case SB_TOP: percent = 0; break;
    case SB_BOTTOM: percent = maxPercent; break;
    case SB_THUMBPOSITION: percent = thumb; break;
    default: return;
    }
    SetControlInteger(dialog.window, IDC_QUALITY, std::clamp(percent, 0, maxPercent));
}

// The zero as last argument asks the codec to show its dialog, not to tell whether it has one.
void ShowCompressorsDialog(const SetupDialog& dialog, UINT message) {
    if (const Codec codec = OpenCompressor(dialog.settings.fccHandler))
        ICSendMessage(codec.get(), message, DWORD_PTR(dialog.window), 0);
}

void Confirm(SetupDialog& dialog) {
    CompressorSettings& settings = dialog.settings;
    // An unused option is stored as 0, which Fill later shows as a cleared box. If a used one has
    // no number in its field, the earlier value stays.
    const auto valueIf = [&](bool used, int id, int32_t kept) {
        return used ? std::max(ControlInteger(dialog.window, id).value_or(kept), 0) : 0;
    };
    const bool byDataRate = IsChecked(dialog.window, IDC_USE_DATA_RATE);
    settings.dataRate = valueIf(byDataRate, IDC_DATA_RATE, settings.dataRate);
    // The field counts in percents, so the earlier value is divided first and the result
    // multiplied back. A quality of 7550 thus leaves here as 7500.
    settings.quality =
        valueIf(!byDataRate, IDC_QUALITY, settings.quality / qualityPerPercent) * qualityPerPercent;
    settings.paddingSize =
        valueIf(IsChecked(dialog.window, IDC_USE_PADDING), IDC_PADDING, settings.paddingSize);
    settings.keyFrameRate = valueIf(IsChecked(dialog.window, IDC_USE_KEY_FRAMES),
                                    IDC_KEY_FRAME_RATE, settings.keyFrameRate);
    settings.recompressAlways = IsChecked(dialog.window, IDC_RECOMPRESS_ALWAYS);
    settings.recompressOnlyToMatchDataRate = IsChecked(dialog.window, IDC_RECOMPRESS_TO_RATE);
    settings.offsetAudio = IsChecked(dialog.window, IDC_OFFSET_AUDIO);
    EndDialog(dialog.window, IDOK);
}

void RouteCommand(SetupDialog& dialog, int id, int notice) {
    switch (id) {
    case IDC_COMPRESSOR:
        if (notice == CBN_SELCHANGE)
            FollowCompressor(dialog);
        break;
    case IDC_QUALITY:
        if (notice == EN_CHANGE)
            FollowQualityField(dialog);
        break;
    case IDC_USE_KEY_FRAMES: FollowKeyFrameBox(dialog); break;
    case IDC_USE_DATA_RATE: FollowDataRateBox(dialog); break;
    case IDC_USE_PADDING: FollowPaddingBox(dialog); break;
    case IDC_CONFIGURE: ShowCompressorsDialog(dialog, ICM_CONFIGURE); break;
    case IDC_ABOUT: ShowCompressorsDialog(dialog, ICM_ABOUT); break;
    case IDOK: Confirm(dialog); break;
    case IDCANCEL: EndDialog(dialog.window, IDCANCEL); break;
    }
}

INT_PTR CALLBACK SetupDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The record arrives with WM_INITDIALOG. Messages before that find none and are left to the
    // system.
    if (message == WM_INITDIALOG)
        KeepDialogRecord(window, lParam);
    SetupDialog* dialog = DialogRecord<SetupDialog>(window);
    if (!dialog)
        return FALSE;
    // Fill and the handlers reach the controls through this handle, so it is set before they run.
    dialog->window = window;
    switch (message) {
    case WM_INITDIALOG: Fill(*dialog); return TRUE;
    case WM_COMMAND: RouteCommand(*dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_HSCROLL: ScrollQuality(*dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
    }
}

} // namespace

bool EditSettings(HWND owner, CompressorSettings& settings) {
    // The dialog gets the address of this local object, which works because DialogBoxParamA
    // returns only once the dialog has closed.
    SetupDialog dialog{settings};
    AddCompressors(dialog.compressors, "drivers");
    AddCompressors(dialog.compressors, "drivers32");
    if (DialogBoxParamA(ThisModule(), "AVISETTINGSCONFIG", owner, SetupDlgProc, LPARAM(&dialog)) !=
        IDOK)
        return false;
    settings = dialog.settings;
    return true;
}
