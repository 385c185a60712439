// Play lists of clips, and a window to show them in.
#pragma once

#include "tests/support/clips.h"

// A window on top of all others, for a test program that runs ALONE.
class TestWindow : Pinned {
public:
    explicit TestWindow(SIZE size = {64, 48});
    ~TestWindow() { DestroyWindow(window); }
    operator HWND() const { return window; }

    // The colour in its middle, without the lowest three bits of each channel.
    COLORREF Color() const;

private:
    HWND window;
};

// An empty play list in the recipe's formats.
MediaFile OpenClipList(const ClipRecipe& recipe);

bool AddSegment(const MediaFile& list, const MediaFile& clip, int32_t first, int32_t end);
