#include "tapedeck/window/options_dialog.h"

#include "common/dialog_controls.h"
#include "common/modules.h"
#include "common/text.h"
#include "tapedeck/window/options_ids.h"

namespace {

void CheckOneOf(HWND dialog, int first, int second, bool checksSecond) {
    CheckRadioButton(dialog, first, second, checksSecond ? second : first);
}

void ShowModelSettings(HWND dialog, int32_t editDelay, bool nonSeek, bool vitc) {
    SelectInCombo(dialog, IDC_EDIT_DELAY, editDelay);
    CheckOneOf(dialog, IDC_SEEK, IDC_NON_SEEK, nonSeek);
    CheckOneOf(dialog, IDC_LTC, IDC_VITC, vitc);
}

void FillDialog(HWND dialog, const DeckSettings& settings) {
    for (const DeckModel& model : deckModels)
        AddToCombo(dialog, IDC_MODEL, model.name);
    for (int delay = 0; delay <= longestEditDelay; ++delay)
        AddToCombo(dialog, IDC_EDIT_DELAY, Format("%-2d frames", delay));
    for (int port = 0; port < comPortCount; ++port)
        AddToCombo(dialog, IDC_COM_PORT, Format("COM %d", port + 1));
    SelectInCombo(dialog, IDC_MODEL, settings.model);
    SelectInCombo(dialog, IDC_COM_PORT, settings.comPort);
    CheckOneOf(dialog, IDC_30_FRAMES, IDC_25_FRAMES, settings.frameRate != 30);
    ShowModelSettings(dialog, settings.editDelay, settings.nonSeek, settings.vitc);
}

void ShowChosenModel(HWND dialog) {
    const DeckModel& model = deckModels[ComboSelection(dialog, IDC_MODEL)];
    ShowModelSettings(dialog, model.editDelay, model.nonSeek, model.vitc);
}

void Accept(HWND dialog) {
    DeckSettings& settings = *DialogRecord<DeckSettings>(dialog);
    settings = {.model = ComboSelection(dialog, IDC_MODEL),
                .editDelay = ComboSelection(dialog, IDC_EDIT_DELAY),
                .comPort = ComboSelection(dialog, IDC_COM_PORT),
                .nonSeek = !IsChecked(dialog, IDC_SEEK),
                .vitc = !IsChecked(dialog, IDC_LTC),
                .frameRate = IsChecked(dialog, IDC_30_FRAMES) ? 30 : 25};
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DeckOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        KeepDialogRecord(dialog, lParam);
        FillDialog(dialog, *DialogRecord<const DeckSettings>(dialog));
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    switch (wParam) {
    case MAKEWPARAM(IDC_MODEL, CBN_SELCHANGE): ShowChosenModel(dialog); return TRUE;
    case IDOK: Accept(dialog); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    default: return FALSE;
    }
}

} // namespace

bool RunDeckOptionsDialog(HWND owner, DeckSettings& settings) {
    if (DialogBoxParamA(ThisModule(), "DeckOptions", owner, DeckOptionsDlgProc,
                        LPARAM(&settings)) != IDOK)
        return false;
    WriteDeckSettings(settings);
    return true;
}
