// The controls of the export, speed and thumbnail dialogs. Their resource script includes this
// file.
#pragma once

#define IDC_EXPORT_NAME 101
#define IDC_EXPORT_BROWSE 107

#define IDC_SOURCE_RATE 101
#define IDC_NEW_RATE 103
#define IDC_NEW_RATE_SPIN 104

#define IDC_THUMBNAIL_STATUS 101
#define IDC_THUMBNAIL_PERCENT 102
