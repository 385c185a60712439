// What an item's window keeps.
#pragma once

#include "core/controls.h"
#include "model/records.h"
#include "render/picture_strip.h"

#include <optional>

struct ItemWndData {
    Item* item;
    // A window is cut off at the edges of the view. These are its ends, in ms from the item's
    // start.
    int32_t clipStart = 0;
    int32_t clipEnd = 0;
    // Made when they are first painted, and dropped when they are stale.
    std::optional<PictureStrip> pictureStrip;
    GdiObject<HBITMAP> waveBitmap;
    int pictureWidth = 0; // of the window when they were made
};

inline void DropPictures(ItemWndData& data) {
    data.pictureStrip.reset();
    data.waveBitmap.reset();
}

// NULL for an item without a window.
inline ItemWndData* WindowDataOf(const Item& item) {
    return item.window ? WindowRecord<ItemWndData>(item.window) : nullptr;
}

// For the window procedure: the record comes with the window and goes with it.
void AttachItemWindow(HWND window, Item& item);
void DetachItemWindow(HWND window);
