// The dialog "PAR/PVR Settings".

#include "card.h"
#include "dialog_ids.h"
#include "settings.h"

#include "common/dialog_controls.h"
#include "common/folder_picker.h"
#include "common/modules.h"
#include "common/text.h"

#include <algorithm>

namespace {

constexpr int qPage = 3;
// Also the rows of the data rate combo, in this order: FollowDataRate uses the selected row as an
// index here.
constexpr int dataRates[] = {6000, 5000, 4000, 3000, 1500}; // KB a second

// Ties a control to the member it edits. ShowSettings and TakeSettings walk the same tables, so a
// new row is both shown and read back.
struct Binding {
    int id;
    int32_t CardSettings::*setting;
};

constexpr Binding checkBoxes[] = {
    {IDC_FILM, &CardSettings::film},
    {IDC_MONO, &CardSettings::mono},
    {IDC_CHROMA_FILTER, &CardSettings::chromaFilter},
    {IDC_SUPER_BLACK, &CardSettings::setup},
    {IDC_DYNAMIC_Q, &CardSettings::dynaQ},
};

// What is stored is the row number, so the order of the choices in FillLists fixes the meaning of
// saved values: fieldMode 2 is the third row, "FIELD 2".
constexpr Binding lists[] = {
    {IDC_FIELD_MODE, &CardSettings::fieldMode},  {IDC_CAV_MODE, &CardSettings::cavMode},
    {IDC_SOURCE_FIELD, &CardSettings::srcField}, {IDC_GENLOCK, &CardSettings::genlockMode},
    {IDC_SOURCE, &CardSettings::source},
};

// Any card type other than CARD_PAR counts as a PVR.
bool IsPvr() {
    return card.cardType != CARD_PAR;
}

int MaxQFactor() {
    return IsPvr() ? maxPvrQFactor : maxParQFactor;
}

int RatePerBlock() {
    return IsPal() ? 15 : 12;
}

void ShowNumber(HWND dialog, int id, int64_t number) {
    SetControlText(dialog, id, std::to_string(number));
}

// The control's number, corrected on the screen too when it lies outside the range.
int CorrectedNumber(HWND dialog, int id, int most) {
    // Empty or unreadable text counts as 0 and so is corrected to 1.
    const int typed = ControlInteger(dialog, id).value_or(0);
    const int number = std::clamp(typed, 1, most);
    // Writing only on a difference ends the recursion: new text in the Q factor's edit raises
    // EN_CHANGE, which leads back here. With a maximum of 27, a typed 40 becomes 27, and the
    // second pass finds nothing to correct.
    if (number != typed)
        ShowNumber(dialog, id, number);
    return number;
}

void FillLists(HWND dialog) {
    const auto fill = [&](int id, std::initializer_list<const char*> choices) {
        for (const char* choice : choices)
            AddToCombo(dialog, id, choice);
    };
    for (const int rate : dataRates)
        AddToCombo(dialog, IDC_DATA_RATE, std::to_string(rate));
    for (const int id : {IDC_SOURCE_FIELD, IDC_FIELD_MODE})
        fill(id, {"FRAME", "FIELD 1", "FIELD 2"});
    fill(IDC_GENLOCK, {"AUTO", "EXTERNAL", "INTERNAL"});
    fill(IDC_SOURCE, {"COMPOSITE", "S-VIDEO"});
    // CAV must stay the last source, as row 2, so that the first two rows mean the same on both
    // kinds of card.
    if (IsPvr())
        fill(IDC_SOURCE, {"CAV"});
    else
        fill(IDC_CAV_MODE, {"BetaCam", "MII"});
    // Disables the one control that the present kind of card has no use for.
    EnableControl(dialog, IsPvr() ? IDC_CAV_MODE : IDC_DYNAMIC_Q, false);
}

void ShowSettings(HWND dialog, const CardSettings& settings) {
    // The rows must exist before one can be selected.
    FillLists(dialog);
    for (const auto& [id, setting] : lists)
        SelectInCombo(dialog, id, settings.*setting);
    for (const auto& [id, setting] : checkBoxes)
        SetChecked(dialog, id, settings.*setting != 0);
    // The counterpart of the dynamic Q box. It is never read back, since the dynaQ setting alone
    // carries the choice.
    SetChecked(dialog, IDC_FIXED_Q, !settings.dynaQ);
    // Precedes the number, because showing that raises EN_CHANGE and FollowQFactor then moves the
    // scroll bar within this range. The same path corrects a saved 27 to 23 on a PAR.
    SetScrollRange(GetDlgItem(dialog, IDC_Q_SCROLL), SB_CTL, 1, MaxQFactor(), FALSE);
    ShowNumber(dialog, IDC_Q_FACTOR, settings.quality);
    // The rate isn't stored but worked out from the block limit. The product is taken in 64 bits,
    // as a large limit could overflow 32.
    ShowNumber(dialog, IDC_DATA_RATE, int64_t(settings.blockLimit) * RatePerBlock());
    ShowNumber(dialog, IDC_BLOCK_LIMIT, settings.blockLimit);
    SetControlText(dialog, IDC_WAV_DIRECTORY, FieldText(settings.wavDirectory));
}

void TakeSettings(HWND dialog, CardSettings& settings) {
    settings.quality = CorrectedNumber(dialog, IDC_Q_FACTOR, MaxQFactor());
    // The block limit shown is not read; it is derived again from the rate. Division drops the
    // remainder: at a factor of 12, a rate of 6005 gives a limit of 500, which shows as 6000 the
    // next time.
    settings.blockLimit = CorrectedNumber(dialog, IDC_DATA_RATE, INT32_MAX) / RatePerBlock();
    for (const auto& [id, setting] : lists)
        settings.*setting = ComboSelection(dialog, id);
    for (const auto& [id, setting] : checkBoxes)
        settings.*setting = IsChecked(dialog, id);
    CopyText(settings.wavDirectory, ControlText(dialog, IDC_WAV_DIRECTORY));
}

void FollowQFactor(HWND dialog) {
    SetScrollPos(GetDlgItem(dialog, IDC_Q_SCROLL), SB_CTL,
                 CorrectedNumber(dialog, IDC_Q_FACTOR, MaxQFactor()), TRUE);
}

// Changes only the number. The EN_CHANGE that follows makes FollowQFactor move the scroll bar, so
// the edit control remains the single source of the value.
void ScrollQFactor(HWND dialog, int request, int thumb) {
    int q = CorrectedNumber(dialog, IDC_Q_FACTOR, MaxQFactor());
    switch (request) {
    case SB_LINEUP: q -= 1; break;
    case SB_LINEDOWN: q += 1; break;
    case SB_PAGEUP: q -= qPage; break;
    case SB_PAGEDOWN: q += qPage; break;
    case SB_THUMBPOSITION: q = thumb; break;
    case SB_TOP: q = 1; break;
    case SB_BOTTOM: q = MaxQFactor(); break;
    // Other requests, such as tracking the thumb or the end of a scroll, change nothing.
    default: return;
    }
    // Steps may overshoot: a page up from 2 gives -1, which is shown as 1.
    ShowNumber(dialog, IDC_Q_FACTOR, std::clamp(q, 1, MaxQFactor()));
}

void FollowDataRate(HWND dialog, int event) {
    // A combo box tells of a new selection before it has put that into its edit.
    const int choice = event == CBN_SELCHANGE ? ComboSelection(dialog, IDC_DATA_RATE) : CB_ERR;
    // A chosen row is looked up in the table, so row 2 gives 4000; typed text is read from the
    // edit and corrected.
    const int rate =
        choice == CB_ERR ? CorrectedNumber(dialog, IDC_DATA_RATE, INT32_MAX) : dataRates[choice];
    ShowNumber(dialog, IDC_BLOCK_LIMIT, rate / RatePerBlock());
}

// These choices can be judged on the video monitor, so the card follows them at once.
void ApplyAtOnce(HWND dialog, int id) {
    // Alters one member and leaves the caller's settings alone. RunParSettingsDialog undoes this
    // if the dialog is cancelled.
    ChangeConfig([&](ParConfig& config) {
        switch (id) {
        case IDC_GENLOCK: config.genlockMode = uint8_t(ComboSelection(dialog, id)); break;
        case IDC_SOURCE: config.source = uint8_t(ComboSelection(dialog, id)); break;
        case IDC_CAV_MODE: config.cavMode = uint8_t(ComboSelection(dialog, id)); break;
        // Goes through the helper so that the field index follows the mode.
        case IDC_FIELD_MODE: ApplyFieldMode(config, ComboSelection(dialog, id)); break;
        case IDC_MONO: config.mono = IsChecked(dialog, id); break;
        }
    });
}

void BrowseForWavDirectory(HWND dialog) {
    const std::string start = ControlText(dialog, IDC_WAV_DIRECTORY);
    // Without a chosen folder the old text stays.
    if (const auto folder = AskForFolder(dialog, "Choose Audio Directory", start))
        SetControlText(dialog, IDC_WAV_DIRECTORY, *folder);
}

// The only place where the dialog writes to the caller's settings, so Cancel leaves them as they
// were.
void Accept(HWND dialog) {
    TakeSettings(dialog, *DialogRecord<CardSettings>(dialog));
    EndDialog(dialog, IDOK);
}

void RunCommand(HWND dialog, int id, int event) {
    switch (id) {
    case IDOK: Accept(dialog); break;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); break;
    case IDC_BROWSE: BrowseForWavDirectory(dialog); break;
    case IDC_MONO: ApplyAtOnce(dialog, id); break;
    case IDC_Q_FACTOR:
        if (event == EN_CHANGE)
            FollowQFactor(dialog);
        break;
    case IDC_DATA_RATE:
        if (event == CBN_EDITCHANGE || event == CBN_SELCHANGE)
            FollowDataRate(dialog, event);
        break;
    case IDC_GENLOCK:
    case IDC_SOURCE:
    case IDC_CAV_MODE:
    case IDC_FIELD_MODE:
        if (event == CBN_SELCHANGE)
            ApplyAtOnce(dialog, id);
        break;
    }
}

} // namespace

MAVEK_EXPORT INT_PTR CALLBACK SetParSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                    LPARAM lParam) try {
    switch (message) {
    case WM_INITDIALOG:
        // Stored before the controls are filled, since the record is fetched from the dialog on
        // the next line.
        KeepDialogRecord(dialog, lParam);
        ShowSettings(dialog, *DialogRecord<const CardSettings>(dialog));
        return TRUE;
    case WM_COMMAND: RunCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_VSCROLL: ScrollQFactor(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
    }
} catch (const std::exception&) {
    return FALSE;
}

bool RunParSettingsDialog(HWND owner, CardSettings& settings) {
    // Taken before the dialog opens, so it holds none of the changes that ApplyAtOnce makes on the
    // card.
    ParConfig config = ReadConfig();
    const bool accepted = DialogBoxParamA(ThisModule(), "SetParSettings", owner,
                                          SetParSettingsDlgProc, LPARAM(&settings)) == IDOK;
    if (accepted)
        ApplyAllButBlockLimit(config, settings);
    // Runs either way: after Cancel it restores the earlier configuration, after OK it writes that
    // configuration with the accepted settings on top.
    WriteConfig(config);
    return accepted;
}
