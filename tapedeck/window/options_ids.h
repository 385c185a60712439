// The controls of the Deck Options dialog.
#pragma once

#define IDC_EDIT_DELAY 1000
#define IDC_COM_PORT 1001
#define IDC_LTC 1002
#define IDC_VITC 1004
#define IDC_SEEK 1005
#define IDC_NON_SEEK 1006
#define IDC_MODEL 1010
#define IDC_30_FRAMES 1012
#define IDC_25_FRAMES 1013
