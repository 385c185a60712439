// The controls of the export, speed, thumbnail and capture dialogs. Their resource script includes
// this file.
#pragma once

#define IDC_EXPORT_NAME 101
#define IDC_EXPORT_BROWSE 107

#define IDC_SOURCE_RATE 101
#define IDC_NEW_RATE 103
#define IDC_NEW_RATE_SPIN 104

#define IDC_THUMBNAIL_STATUS 101
#define IDC_THUMBNAIL_PERCENT 102

#define IDC_CLIP_NAME 102
#define IDC_CLIP_BROWSE 107
#define IDC_CAPTURE_GO 121
#define IDC_CAPTURE_FRAMES 122
#define IDC_INPUT_SETTINGS 123
#define IDC_CLIP_NOTES 124
#define IDC_AUTOMATIC_NAMING 125
