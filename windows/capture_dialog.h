// The dialog that records one clip from the output type's device into the library.
#pragma once

#include "mavek/media_types.h"

#include <string>

// A clip name without a backslash is placed in `folder`. "Input Settings" edits `compressor` in
// place. `audioFormat` is NULL for a clip without sound. Answers with the dialog's end code.
int RunCaptureDialog(HWND owner, const std::string& fileType, const std::string& folder,
                     const VideoFormat& videoFormat, CompressorSettings& compressor,
                     const WAVEFORMATEX* audioFormat);

extern "C" INT_PTR CALLBACK CaptureDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
