/*
 * Wraps the Windows calls for dialog controls, so that callers need only a dialog and an id.
 * Numbers travel as text: ControlInteger builds on ControlReal, which parses what ControlText
 * returns. Nothing is remembered here; the controls themselves hold all state.
 */
#include "common/dialog_controls.h"

#include "common/text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::string ControlText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

void SetControlText(HWND dialog, int id, const std::string& text) {
    SetDlgItemTextA(dialog, id, text.c_str());
}

std::optional<double> ControlReal(HWND dialog, int id) {
    const std::string text = ControlText(dialog, id);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number. Text such as "inf", or a number too
    // large for a double, is refused as not finite, while "12 px" gives 12.
    return end != text.c_str() && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<int32_t> ControlInteger(HWND dialog, int id) {
    const std::optional<double> value = ControlReal(dialog, id);
    if (!value)
        return std::nullopt;
    // Clamped before the cast, which is undefined for a double out of range: 3e9 gives 2147483647,
    // and -2.7 gives -2.
    return int32_t(std::clamp<double>(*value, INT32_MIN, INT32_MAX));
}

void SetControlInteger(HWND dialog, int id, int32_t value) {
    SetControlText(dialog, id, std::to_string(value));
}

bool IsChecked(HWND dialog, int id) {
    // The third, indeterminate state of a three-state box counts as not checked.
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void SetChecked(HWND dialog, int id, bool checked) {
    CheckDlgButton(dialog, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void EnableControl(HWND dialog, int id, bool enabled) {
    EnableWindow(GetDlgItem(dialog, id), enabled);
}

void ShowControl(HWND dialog, int id, bool shown) {
    ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE);
}

void ClearCombo(HWND dialog, int id) {
    SendDlgItemMessageA(dialog, id, CB_RESETCONTENT, 0, 0);
}

void AddToCombo(HWND dialog, int id, const std::string& text) {
    // In a combo box with the sorted style the string goes to its sorted place, not to the end.
    SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, LPARAM(text.c_str()));
}

int ComboSelection(HWND dialog, int id) {
    return int(SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0));
}

void SelectInCombo(HWND dialog, int id, int index) {
    // An index of -1 clears the selection. The dialog gets no CBN_SELCHANGE for a change made this
    // way.
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, index, 0);
}
