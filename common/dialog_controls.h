// Reading and setting the controls of a dialog by their ids.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

std::string ControlText(HWND dialog, int id);
void SetControlText(HWND dialog, int id, const std::string& text);

// The number that the control's text begins with; nothing when it begins with none.
std::optional<double> ControlReal(HWND dialog, int id);
// The same without its fraction; a number beyond 32 bits stops at the end of that range.
std::optional<int32_t> ControlInteger(HWND dialog, int id);
void SetControlInteger(HWND dialog, int id, int32_t value);

// The record that a dialog works on: the parameter of DialogBoxParam, which WM_INITDIALOG keeps in
// the dialog's user field. NULL for the messages that come before it.
inline void KeepDialogRecord(HWND dialog, LPARAM record) {
    SetWindowLongPtrA(dialog, DWLP_USER, record);
}

template <class Record>
Record* DialogRecord(HWND dialog) {
    return reinterpret_cast<Record*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

bool IsChecked(HWND dialog, int id);
void SetChecked(HWND dialog, int id, bool checked);
void EnableControl(HWND dialog, int id, bool enabled);
void ShowControl(HWND dialog, int id, bool shown);

// Combo boxes. The selection is -1 when there is none.
void ClearCombo(HWND dialog, int id);
void AddToCombo(HWND dialog, int id, const std::string& text);
int ComboSelection(HWND dialog, int id);
void SelectInCombo(HWND dialog, int id, int index);
