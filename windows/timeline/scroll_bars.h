// Between a scroll bar's thumb and a place from 0 to `total`.
#pragma once

#include "core/time.h"

#include <windows.h>

inline int ScrollSpan(HWND bar) {
    int low = 0, high = 0;
    GetScrollRange(bar, SB_CTL, &low, &high);
    return high - low;
}

inline void PlaceThumb(HWND bar, int32_t place, int32_t total) {
    if (bar)
        SetScrollPos(bar, SB_CTL, total > 0 ? Truncate(1.0 * ScrollSpan(bar) * place / total) : 0,
                     TRUE);
}

inline double PlaceOfThumb(HWND bar, int thumb, int32_t total) {
    const int span = ScrollSpan(bar);
    return span > 0 ? 1.0 * thumb * total / span : 0;
}
