// The video rows and the sound rows, which differ only in what is described here.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct Item;

// The range of the time scroll bar and of a new row scroll bar.
inline constexpr int scrollBarRange = 10000;

struct Track {
    std::vector<Item*>& items;
    HWND& area;
    HWND& rowScrollBar;
    int32_t& firstVisibleRow;
    int32_t& lastVisibleRow;
    int rowHeight; // of an item window; a line of one pixel lies below it
    const char* itemClass;
    bool& showLevelGraphs;
    int levelHint;

    bool IsShown() const { return rowScrollBar != nullptr; }
    int RowPitch() const { return rowHeight + 1; }
    int RowTop(int32_t row) const;
    int32_t RowAt(int y) const; // never negative
};

extern const Track videoTrack;
extern const Track soundTrack;

const Track& TrackOf(const Item& item);

// From the first visible row and the height of the area.
void UpdateLastVisibleRow(const Track& track);

// Takes a scroll-bar code, and tells whether the rows moved. UpdateItemWindows is then due.
bool ScrollRows(const Track& track, int code, int thumb);
void SetRowScrollPos(const Track& track);

inline bool ScrollVideoRows(int code, int thumb) {
    return ScrollRows(videoTrack, code, thumb);
}

inline bool ScrollSoundRows(int code, int thumb) {
    return ScrollRows(soundTrack, code, thumb);
}

inline void SetVideoRowScrollPos() {
    SetRowScrollPos(videoTrack);
}

inline void SetSoundRowScrollPos() {
    SetRowScrollPos(soundTrack);
}
