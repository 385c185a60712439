// The time ruler with its play marker and preview band, and what stretch of time is in view.
#pragma once

#include <windows.h>

#include <cstdint>

// The latest end of any item, in frames.
int32_t CompositionEndFrame();

// Takes the first visible frame and redraws the ruler's off-screen picture.
void DrawTimeRuler(int32_t firstFrame, HWND ruler);

// Moves the play marker, and view.position with it, and shows the time in the status bar.
void DrawPositionMarker(HDC dc, int32_t ms);
void MovePlayMarker(int32_t ms);

void SetTimeScrollPos();

// Takes a scroll-bar code, and tells whether the view moved. RefreshTimeline is then due.
bool ScrollTimeline(int code, int thumb);

// Brings the scale and the ruler up to date: after a change of frame rate or font.
void RefreshRuler();

// Brings the scroll bar, the ruler and the item windows up to date with view.firstVisibleFrame.
void RefreshTimeline();

// Takes another zoom level, for which all item windows are made anew.
void ZoomTimeline(int level);

// Between frame numbers and time code.
void ToggleTimeFormat();

// Of the class TimeLineWnd.
extern "C" LRESULT CALLBACK TimelineShowWndProc(HWND window, UINT message, WPARAM wParam,
                                                LPARAM lParam);
