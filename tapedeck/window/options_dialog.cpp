#include "tapedeck/window/options_dialog.h"

#include "common/modules.h"
#include "common/text.h"
#include "tapedeck/window/options_ids.h"

namespace {

void AddEntry(HWND dialog, int list, const std::string& text) {
    SendDlgItemMessageA(dialog, list, CB_ADDSTRING, 0, LPARAM(text.c_str()));
}

void Select(HWND dialog, int list, int32_t position) {
    SendDlgItemMessageA(dialog, list, CB_SETCURSEL, position, 0);
}

int32_t Selection(HWND dialog, int list) {
    return int32_t(SendDlgItemMessageA(dialog, list, CB_GETCURSEL, 0, 0));
}

void CheckOneOf(HWND dialog, int first, int second, bool checksSecond) {
    CheckRadioButton(dialog, first, second, checksSecond ? second : first);
}

void ShowModelSettings(HWND dialog, int32_t editDelay, bool nonSeek, bool vitc) {
    Select(dialog, IDC_EDIT_DELAY, editDelay);
    CheckOneOf(dialog, IDC_SEEK, IDC_NON_SEEK, nonSeek);
    CheckOneOf(dialog, IDC_LTC, IDC_VITC, vitc);
}

void FillDialog(HWND dialog, const DeckSettings& settings) {
    for (const DeckModel& model : deckModels)
        AddEntry(dialog, IDC_MODEL, model.name);
    for (int delay = 0; delay <= longestEditDelay; ++delay)
        AddEntry(dialog, IDC_EDIT_DELAY, Format("%-2d frames", delay));
    for (int port = 0; port < comPortCount; ++port)
        AddEntry(dialog, IDC_COM_PORT, Format("COM %d", port + 1));
    Select(dialog, IDC_MODEL, settings.model);
    Select(dialog, IDC_COM_PORT, settings.comPort);
    CheckOneOf(dialog, IDC_30_FRAMES, IDC_25_FRAMES, settings.frameRate != 30);
    ShowModelSettings(dialog, settings.editDelay, settings.nonSeek, settings.vitc);
}

void ShowChosenModel(HWND dialog) {
    const DeckModel& model = deckModels[Selection(dialog, IDC_MODEL)];
    ShowModelSettings(dialog, model.editDelay, model.nonSeek, model.vitc);
}

void Accept(HWND dialog) {
    *reinterpret_cast<DeckSettings*>(GetWindowLongPtrA(dialog, DWLP_USER)) = {
        .model = Selection(dialog, IDC_MODEL),
        .editDelay = Selection(dialog, IDC_EDIT_DELAY),
        .comPort = Selection(dialog, IDC_COM_PORT),
        .nonSeek = !IsDlgButtonChecked(dialog, IDC_SEEK),
        .vitc = !IsDlgButtonChecked(dialog, IDC_LTC),
        .frameRate = IsDlgButtonChecked(dialog, IDC_30_FRAMES) ? 30 : 25};
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK DeckOptionsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrA(dialog, DWLP_USER, lParam);
        FillDialog(dialog, *reinterpret_cast<const DeckSettings*>(lParam));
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
