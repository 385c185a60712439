// The controls of the plug-in's dialogs. The resource scripts include this too.
#pragma once

// SETPARSETTINGS
#define IDC_Q_FACTOR 1000
#define IDC_Q_SCROLL 1001
#define IDC_DATA_RATE 1002
#define IDC_GENLOCK 1003
#define IDC_SOURCE 1004
#define IDC_SOURCE_FIELD 1005
#define IDC_FIXED_Q 1006
#define IDC_DYNAMIC_Q 1007
#define IDC_FILM 1008
#define IDC_MONO 1009
#define IDC_FIELD_MODE 1010
#define IDC_CAV_MODE 1011
#define IDC_BLOCK_LIMIT 1012
#define IDC_SUPER_BLACK 1013
#define IDC_CHROMA_FILTER 1014
#define IDC_WAV_DIRECTORY 1015
#define IDC_BROWSE 1016

// The system's save dialog, cut down to choosing a folder

// ANIGETFILENAMEDLG and ANIDIRECTORYNAMEDLG. The system fixes these numbers.
#define IDC_DELETE_FILE 1037
#define IDC_FOLDER_TEXT 1088
#define IDC_FILES 1120
#define IDC_FOLDERS 1121
#define IDC_DRIVES 1137
#define IDC_FILE_NAME 1152
