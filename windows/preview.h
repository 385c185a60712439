// The Preview window, and the showing of single frames in it or on the output device's monitor.
#pragma once

#include "mavek/media_types.h"

struct Item;

// Opens app.previewWindow at app.previewRect.
void CreatePreviewWindow(HWND owner);

// Keeps the window's place in app.previewRect. Does nothing while the window is closed.
void DestroyPreviewWindow();

// Posted to the main window by FollowEdit: ShowEditedComposition.
inline constexpr UINT MAIN_SHOWEDIT = WM_APP + 1;

// What an edit has changed under the play marker, and the floater's text.
void ShowEditedComposition();

// After a drag or a render, which show frames of their own: once the queue has been worked off,
// the Preview shows the frame under the play marker again.
void RefreshPreview();

// Shows the composition at a time in ms. Nothing is shown while the player is in use.
void PreviewAtTime(int32_t time);

// Shows a media item alone, at a time in ms within its file.
void PreviewItemFrame(Item& item, int32_t sourceTime);

// Hands a frame to the output type's plug-in. A 32-bit frame is first converted, in place, to the
// output depth. Window and dc may be NULL.
void DisplayPreviewFrame(HWND window, HDC dc, void* bits, const VideoFormat& format);

extern "C" LRESULT CALLBACK PreviewWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
