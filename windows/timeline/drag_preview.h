// What the Preview window shows during a drag, as far as the preferences allow.
#pragma once

#include "core/prefs.h"
#include "model/records.h"
#include "windows/preview.h"

inline void PreviewDraggedTime(int32_t time) {
    if (prefs.previewWhileDragItem && prefs.previewEffectsWhileDragItem)
        PreviewAtTime(time);
}

// A clip shows its own frame, which needs no rendering, and its sound shows that too.
inline void PreviewDraggedItem(Item& item, int32_t time) {
    Item* picture = IsSound(item) ? item.partner : &item;
    if (!picture || !IsMedia(*picture))
        PreviewDraggedTime(time);
    else if (prefs.previewWhileDragItem)
        PreviewItemFrame(*picture, SourceTimeAt(*picture, time));
}
