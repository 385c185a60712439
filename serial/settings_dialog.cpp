// The dialog for the port and its line settings.

#include "common/dialog_controls.h"
#include "mavek/export.h"
#include "mavek/serial.h"
#include "serial/ports.h"

#include <algorithm>

namespace {

// One fewer than the COM numbers below telnetPort. A record holding port 4 therefore opens the
// dialog with no port selected, and ReadChoice leaves that 4 in place.
constexpr int listedComPorts = 4;
constexpr int fewestDataBits = 5;
constexpr int mostDataBits = 8;

// In the order of their strings.
constexpr int baudRates[] = {110,   300,   600,   1200,  2400,   4800,  9600,
                             14400, 19200, 38400, 56000, 128000, 256000};
// Each value is matched by position to a string id counted up from IDS_PARITIES, so a new entry
// needs its string at the same place in the run.
constexpr int parities[] = {NOPARITY, EVENPARITY, ODDPARITY, MARKPARITY, SPACEPARITY};
constexpr int stopBits[] = {ONESTOPBIT};

// Ties a check box to its bit in flowFlags. Filling and reading the dialog both walk the same
// table, so one new row serves both.
struct FlowBox {
    int id;
    uint8_t flag;
};
constexpr FlowBox flowBoxes[] = {
    {IDC_DTR_DSR, FLOW_DTR_DSR}, {IDC_RTS_CTS, FLOW_RTS_CTS}, {IDC_XON_XOFF, FLOW_XON_XOFF}};

// The value travels as item data, attached at the index that the list answered with, so reading it
// back depends neither on the text nor on the order of the entries.
void AddChoice(HWND list, const std::string& text, int value, int current) {
    const LRESULT index = SendMessageA(list, CB_ADDSTRING, 0, LPARAM(text.c_str()));
    SendMessageA(list, CB_SETITEMDATA, index, value);
    if (value == current)
        SendMessageA(list, CB_SETCURSEL, index, 0);
}

// The string id advances in step with the values. For baud rates, 9600 is at index 6 and takes
// string 800 + 6 = 806.
void FillComboFromStrings(HWND list, UINT firstString, std::span<const int> values, int current) {
    for (const int value : values)
        AddChoice(list, LoadText(ThisModule(), firstString++), value, current);
}

// A value that the list does not offer stays as it is.
template <class Field>
void ReadChoice(HWND dialog, int id, Field& field) {
    const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (index != CB_ERR)
        field = Field(SendDlgItemMessageA(dialog, id, CB_GETITEMDATA, index, 0));
}

void InitTTYSettingsDialog(HWND dialog, const TTYInfo& info) {
    const HWND ports = GetDlgItem(dialog, IDC_PORT);
    for (int port = 0; port < listedComPorts; ++port)
        AddChoice(ports, ComPortName(port), port, info.portNumber);
    // Any number above telnetPort also selects TELNET: a stored 7 is compared as 5, and is written
    // back as 5 on OK.
    AddChoice(ports, "TELNET", telnetPort, std::min<int>(info.portNumber, telnetPort));
    // The port cannot be changed while it is open. The disabled list keeps its selection, so OK
    // writes the same number back.
    EnableWindow(ports, !info.connected);

    FillComboFromStrings(GetDlgItem(dialog, IDC_BAUD_RATE), IDS_BAUD_RATES, baudRates,
                         int(info.baudRate));
    for (int bits = fewestDataBits; bits <= mostDataBits; ++bits)
        AddChoice(GetDlgItem(dialog, IDC_DATA_BITS), std::to_string(bits), bits, info.byteSize);
    FillComboFromStrings(GetDlgItem(dialog, IDC_PARITY), IDS_PARITIES, parities, info.parity);
    FillComboFromStrings(GetDlgItem(dialog, IDC_STOP_BITS), IDS_STOP_BITS, stopBits, info.stopBits);
    for (const FlowBox& box : flowBoxes)
        CheckDlgButton(dialog, box.id, (info.flowFlags & box.flag) != 0);
}

// Changes the record only. The new line settings reach an open port when SetupConnection is next
// called.
void ReadTTYSettingsDialog(HWND dialog, TTYInfo& info) {
    ReadChoice(dialog, IDC_PORT, info.portNumber);
    ReadChoice(dialog, IDC_BAUD_RATE, info.baudRate);
    ReadChoice(dialog, IDC_DATA_BITS, info.byteSize);
    ReadChoice(dialog, IDC_PARITY, info.parity);
    ReadChoice(dialog, IDC_STOP_BITS, info.stopBits);
    // Cleared first, so that a box now unticked loses its bit.
    info.flowFlags = 0;
    for (const FlowBox& box : flowBoxes)
        if (IsDlgButtonChecked(dialog, box.id))
            info.flowFlags |= box.flag;
}

INT_PTR CALLBACK TTYSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        // The record arrives only with WM_INITDIALOG, so it is kept with the window for the OK
        // command that comes later.
        KeepDialogRecord(dialog, lParam);
        InitTTYSettingsDialog(dialog, *DialogRecord<const TTYInfo>(dialog));
        return TRUE;
    }
    const int id = LOWORD(wParam);
    // The id means something only for WM_COMMAND, so the message is tested before it.
    if (message != WM_COMMAND || (id != IDOK && id != IDCANCEL))
        return FALSE;
    if (id == IDOK)
        ReadTTYSettingsDialog(dialog, *DialogRecord<TTYInfo>(dialog));
    // Cancel leaves the record untouched, but the dialog's result is TRUE for both buttons.
    EndDialog(dialog, TRUE);
    return TRUE;
}

} // namespace

MAVEK_EXPORT int GoModalDialogBoxParam(TTYInfo* info) {
    return int(DialogBoxParamA(ThisModule(), MAKEINTRESOURCEA(IDD_TTY_SETTINGS), nullptr,
                               TTYSettingsDlgProc, LPARAM(info)));
}
