// The Add Files dialog and its controls. Its resource script includes this file.
#pragma once

#define IDD_ADD_FILES 101

#define IDC_ADD_FOLDER 101
#define IDC_ADD_CANDIDATES 102
#define IDC_ADD_FOLDERS 103
#define IDC_ADD_TYPES 104
#define IDC_ADD_CHOSEN 105
#define IDC_ADD_SELECTED 106
#define IDC_ADD_ALL 107
#define IDC_ADD_REMOVE 108
