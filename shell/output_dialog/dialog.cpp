// What the controls of the Output Settings dialog do.
#include "common/dialog_controls.h"
#include "common/guards.h"
#include "common/text.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "mavek/export.h"
#include "render/palette.h"
#include "shell/output_dialog/control_ids.h"
#include "shell/output_dialog/files.h"
#include "shell/output_dialog/output_settings.h"
#include "shell/output_dialog/page.h"

#include <algorithm>

namespace {

// Posted, so that the depth list has closed before the file dialog opens.
constexpr UINT ASK_FOR_PALETTE = WM_APP;

// How far a click beside the thumb moves either bar, in bar positions.
constexpr int barPage = 10;

void ShowSetButtons(HWND dialog) {
    CheckRadioButton(dialog, IDC_FINAL_SET, IDC_THUMBNAIL_SET,
                     outputDialog.dialogIndex == FINAL_SETTINGS ? IDC_FINAL_SET
                                                                : IDC_THUMBNAIL_SET);
}

void Open(HWND dialog) {
    // One byte is kept for the closing null, the same limit that StoreOutputFields applies when it
    // reads the folder.
    SendDlgItemMessageA(dialog, IDC_FOLDER, EM_LIMITTEXT, mediaNameBytes - 1, 0);
    ShowSetButtons(dialog);
    SetChecked(dialog, IDC_USE_THUMBNAILS, output.enableThumbnails);
    FillOutputPage(dialog);
}

// Stores just the page on show, since ShowSet has stored the other one on leaving it. Each early
// return keeps the dialog open, and IDOK is the result that makes RunOutputSettingsDialog commit
// the working copy.
void Accept(HWND dialog) {
    if (!StoreOutputPage(dialog))
        return;
    // FillDepthList leaves the table empty when the file type and compressor can write none of the
    // depths.
    if (ShownSet().hasVideo && outputDialog.depthTable.empty()) {
        ShowMessage(dialog, MessageCode::CannotCompress);
        return;
    }
    output.enableThumbnails = IsChecked(dialog, IDC_USE_THUMBNAILS);
    EndDialog(dialog, IDOK);
}

void ShowSet(HWND dialog, SettingsIndex index) {
    if (index == outputDialog.dialogIndex)
        return;
    // This must come before the index changes. ShownSet follows the index, so storing later would
    // write the old page's values into the other set.
    StoreOutputPage(dialog);
    outputDialog.dialogIndex = index;
    ShowSetButtons(dialog);
    FillOutputPage(dialog);
}

void ToggleThumbnails(HWND dialog) {
    output.enableThumbnails = IsChecked(dialog, IDC_USE_THUMBNAILS);
    EnableControl(dialog, IDC_THUMBNAIL_SET, output.enableThumbnails);
    // The thumbnail set can no longer be picked, so the page goes back to the final one. ShowSet
    // does nothing if that is already on show.
    if (!output.enableThumbnails)
        ShowSet(dialog, FINAL_SETTINGS);
}

// Updates the shown set's compressor in place, either to its defaults or through the compressor's
// own dialog, as the flags say. The depth list is filled again because the writable depths depend
// on the compressor.
void AskCompressor(HWND dialog, uint32_t flags) {
    OutputSet& set = ShownSet();
    FILE_SetCompressorSettings(set.fileType.c_str(), dialog, &set.compressor, flags);
    SetControlText(dialog, IDC_COMPRESSOR_NAME, FieldText(set.compressor.compressorName));
    FillDepthList(dialog);
}

void TakeFileType(HWND dialog) {
    const int entry = ComboSelection(dialog, IDC_FILE_TYPE);
    if (entry < 0)
        return;
    OutputSet& set = ShownSet();
    // The list counts from 0 and MediaFilterExtension from 1, so the first entry asks for number
    // 1.
    set.fileType = MediaFilterExtension(FILE_TYPES_ALL, entry + 1);
    // A new type starts with each stream it can write switched on, whatever was ticked before.
    set.hasVideo = FILE_CanWriteVideo(set.fileType.c_str());
    set.hasAudio = FILE_CanWriteAudio(set.fileType.c_str());
    ShowStreamBoxes(dialog);
    // The compressor is chosen last, as its defaults depend on the new file type. This also renews
    // the depth list.
    AskCompressor(dialog, COMPRESSOR_DEFAULTS);
}

void LoadSettings(HWND dialog) {
    // Values such as the folder and the frame rate stay in their controls until they are stored.
    // Without this, FillOutputPage would put the older ones back over what was typed.
    StoreOutputFields(dialog);
    if (LoadSettingsFromFile(dialog, ShownSet()))
        FillOutputPage(dialog);
}

void BrowseForFolder(HWND dialog) {
    // Stored first, so that the search starts from the folder as typed.
    StoreOutputFields(dialog);
    ChooseOutputFolder(dialog, ShownSet());
    SetControlText(dialog, IDC_FOLDER, ShownSet().outputFolder);
}

void ChangePalette(HWND dialog) {
    ChoosePaletteFile(dialog, ShownSet());
    // The depth has not changed, but this also shows the name of the new palette file.
    TakeSelectedDepth(dialog);
}

void AskForPalette(HWND dialog) {
    // A cancelled or refused choice falls back to the plain 8-bit entry, so the set is not left
    // waiting for a file that was never picked.
    SelectDepth(dialog, ChoosePaletteFile(dialog, ShownSet()) ? depthWithPaletteFile : 8);
}

void FollowDepthList(HWND dialog, int notification) {
    // Remembers whether the list is down. Arrow keys on a closed list also send CBN_SELENDOK, and
    // stepping past the palette entry that way must not open a file dialog.
    if (notification == CBN_DROPDOWN || notification == CBN_CLOSEUP)
        outputDialog.listOpen = notification == CBN_DROPDOWN;
    // The depth is taken before the test below, which looks at the set rather than at the list.
    TakeSelectedDepth(dialog);
    if (notification == CBN_SELENDOK && outputDialog.listOpen &&
        ShownSet().bitDepth == depthWithPaletteFile)
        PostMessageA(dialog, ASK_FOR_PALETTE, 0, 0);
}

// Takes an edit's number into the field, and rewrites the edit when the number is out of range.
void TakeInteger(HWND dialog, int id, int32_t& field, int32_t least, int32_t most) {
    // An empty or unreadable edit stands for the value already held, so clearing it to type anew
    // does not rewrite it. A 0 typed for the colors becomes 1 and is written back; that write
    // sends EN_CHANGE again, and the second pass finds nothing to correct.
    const int32_t typed = ControlInteger(dialog, id).value_or(field);
    field = std::clamp(typed, least, most);
    if (field != typed)
        SetControlInteger(dialog, id, field);
}

// Takes one side and, when the ratio is held, writes the other at 4 to 3. That write comes back
// here through EN_CHANGE and stores the other side, within its range, before the outer call
// returns.
void TakeFrameSide(HWND dialog, int id) {
    const bool isWidth = id == IDC_WIDTH;
    int32_t& side = isWidth ? ShownSet().width : ShownSet().height;
    TakeInteger(dialog, id, side, -maxOutputSide, maxOutputSide);
    if (!output.constrainAspectRatio || outputDialog.aspectEcho)
        return;
    // Keeps the nested call from writing back to the edit being typed in. A width of 641 gives a
    // height of 480, and this would in turn give 640 and overwrite the 641.
    const Override echo(outputDialog.aspectEcho, true);
    if (isWidth)
        SetControlInteger(dialog, IDC_HEIGHT, side * 3 / 4);
    else
        SetControlInteger(dialog, IDC_WIDTH, side * 4 / 3);
}

// Works as TakeInteger does, but with decimals, and then moves the bar. Moving a bar with
// SetScrollPos sends no scroll message, so edit and bar do not chase each other.
void TakeGain(HWND dialog) {
    double& gain = ShownSet().masterGain;
    const double typed = ControlReal(dialog, IDC_GAIN).value_or(gain);
    gain = std::clamp(typed, -maxMasterGain, maxMasterGain);
    if (gain != typed)
        SetControlText(dialog, IDC_GAIN, Format("%g", gain));
    ShowGainOnBar(dialog);
}

void TakeThreshold(HWND dialog) {
    TakeInteger(dialog, IDC_THRESHOLD, ShownSet().dynamicGainThreshold, 0, maxThreshold);
    ShowThresholdOnBar(dialog);
}

// Stores these edits as they change. The folder, the frame rate and the free sample rate have no
// case here and are read when the page is stored.
void FollowEdit(HWND dialog, int id) {
    switch (id) {
    case IDC_WIDTH:
    case IDC_HEIGHT: TakeFrameSide(dialog, id); break;
    case IDC_COLORS:
        TakeInteger(dialog, id, ShownSet().colorsInPalette, 1, maxPaletteColors);
        break;
    case IDC_GAIN: TakeGain(dialog); break;
    case IDC_THRESHOLD: TakeThreshold(dialog); break;
    }
}

// Also runs for the field and limiting boxes, because the two Enable functions read those boxes to
// decide on the controls that hang on them.
void TakeStreamBoxes(HWND dialog) {
    ShownSet().hasAudio = IsChecked(dialog, IDC_HAS_AUDIO);
    ShownSet().hasVideo = IsChecked(dialog, IDC_HAS_VIDEO);
    EnableAudioControls(dialog, ShownSet().hasAudio);
    EnableVideoControls(dialog, ShownSet().hasVideo);
}

void FollowButton(HWND dialog, int id) {
    switch (id) {
    case IDOK: Accept(dialog); break;
    // Anything but IDOK makes RunOutputSettingsDialog drop the working copy of the sets.
    case IDCANCEL: EndDialog(dialog, 0); break;
    case IDC_FINAL_SET:
    case IDC_THUMBNAIL_SET:
        // A click that leaves its button unchecked does not switch the page.
        if (IsChecked(dialog, id))
            ShowSet(dialog, id == IDC_FINAL_SET ? FINAL_SETTINGS : THUMBNAIL_SETTINGS);
        break;
    case IDC_USE_THUMBNAILS: ToggleThumbnails(dialog); break;
    case IDC_CHANGE_COMPRESSOR: AskCompressor(dialog, COMPRESSOR_SHOW_DIALOG); break;
    case IDC_LOAD_SETTINGS: LoadSettings(dialog); break;
    case IDC_BROWSE_FOLDER: BrowseForFolder(dialog); break;
    case IDC_CHANGE_PALETTE: ChangePalette(dialog); break;
    case IDC_CONSTRAIN_ASPECT: output.constrainAspectRatio = IsChecked(dialog, id); break;
    case IDC_SYSTEM_PALETTE: ShownSet().addSystemPalette = IsChecked(dialog, id); break;
    case IDC_HAS_AUDIO:
    case IDC_HAS_VIDEO:
    case IDC_RENDER_FIELDS:
    case IDC_LIMITING: TakeStreamBoxes(dialog); break;
    }
}

// The depth list comes first and gets all its notifications, since it needs the opening and
// closing as well as the choice. For other controls the notification code decides, and a code not
// named here is dropped.
void FollowCommand(HWND dialog, int id, int notification) {
    if (id == IDC_DEPTH)
        FollowDepthList(dialog, notification);
    else if (id == IDC_FILE_TYPE && notification == CBN_SELCHANGE)
        TakeFileType(dialog);
    else if (notification == EN_CHANGE)
        FollowEdit(dialog, id);
    else if (notification == BN_CLICKED)
        FollowButton(dialog, id);
}

// Nothing for a request that leaves the bar alone.
std::optional<int> ScrolledPosition(HWND bar, WPARAM request, int most) {
    const int position = GetScrollPos(bar, SB_CTL);
    switch (LOWORD(request)) {
    case SB_LINELEFT: return std::max(position - 1, 0);
    case SB_LINERIGHT: return std::min(position + 1, most);
    case SB_PAGELEFT: return std::max(position - barPage, 0);
    case SB_PAGERIGHT: return std::min(position + barPage, most);
    // Taken when the thumb is let go. SB_THUMBTRACK has no case, so the edit does not follow
    // during the drag.
    case SB_THUMBPOSITION: return std::min<int>(HIWORD(request), most);
    case SB_LEFT: return 0;
    case SB_RIGHT: return most;
    }
    return std::nullopt;
}

// A bar writes its edit, whose change then stores the value and moves the bar.
void FollowBar(HWND dialog, HWND bar, WPARAM request) {
    // The gain bar's centre stands for 0 dB and positions to its left for negative gains, hence
    // the range of twice the centre. The threshold is the bar's position itself.
    const bool isGain = GetDlgCtrlID(bar) == IDC_GAIN_BAR;
    const std::optional<int> position =
        ScrolledPosition(bar, request, isGain ? 2 * gainBarCentre : maxThreshold);
    if (position && isGain)
        SetControlText(dialog, IDC_GAIN,
                       Format("%g", double(*position - gainBarCentre) / gainStepsPerDb));
    else if (position)
        SetControlInteger(dialog, IDC_THRESHOLD, *position);
}

// A step up goes no higher than the most and a step down no lower than the least, so that a step
// down from a rate typed above the most only takes one off. Leaving the page sees to the rest.
void StepEdit(HWND dialog, int id, int step, double least, double most) {
    // An edit without a number counts as 0: for the colors, whose least is 1, a step down gives -1
    // and is raised to 1.
    const double value = ControlReal(dialog, id).value_or(0) + step;
    SetControlText(dialog, id,
                   Format("%g", step > 0 ? std::min(value, most) : std::max(value, least)));
}

void FollowSpin(HWND dialog, HWND spin, int step) {
    switch (GetDlgCtrlID(spin)) {
    case IDC_WIDTH_SPIN: StepEdit(dialog, IDC_WIDTH, step, 0, maxOutputSide); break;
    case IDC_HEIGHT_SPIN: StepEdit(dialog, IDC_HEIGHT, step, 0, maxOutputSide); break;
    case IDC_COLORS_SPIN: StepEdit(dialog, IDC_COLORS, step, 1, maxPaletteColors); break;
    case IDC_FRAME_RATE_SPIN:
        StepEdit(dialog, IDC_FRAME_RATE, step, minFrameRate, maxFrameRate);
        break;
    }
}

} // namespace

MAVEK_EXPORT INT_PTR CALLBACK SetFinalOutputSettingsDlgProc(HWND dialog, UINT message,
                                                            WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_COMMAND: FollowCommand(dialog, LOWORD(wParam), HIWORD(wParam)); break;
    case WM_HSCROLL: FollowBar(dialog, HWND(lParam), wParam); break;
    case WM_VSCROLL: FollowSpin(dialog, HWND(lParam), LOWORD(wParam) == SB_LINEUP ? 1 : -1); break;
    case ASK_FOR_PALETTE: AskForPalette(dialog); break;
    }
    // For a dialog procedure FALSE leaves the default handling to the dialog manager.
    // WM_INITDIALOG answers TRUE so that the first control gets the focus.
    return FALSE;
}
