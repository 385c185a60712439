// The ids of serial.dll's dialog and strings.
#pragma once

#define IDD_TTY_SETTINGS 101

#define IDC_PORT 544
#define IDC_BAUD_RATE 545
#define IDC_DATA_BITS 546
#define IDC_PARITY 547
#define IDC_STOP_BITS 548
#define IDC_DTR_DSR 549
#define IDC_RTS_CTS 550
#define IDC_XON_XOFF 551

#define IDS_COM_PREFIX 784
// Each begins a run of strings, one for each entry of its list.
#define IDS_BAUD_RATES 800
#define IDS_PARITIES 816
#define IDS_STOP_BITS 832
