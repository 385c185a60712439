// Every item in view has a window of its own. This is their making, placing and removal.
#pragma once

#include <windows.h>

struct Item;

// Makes the set of windows, and their places, match what is in view.
void UpdateItemWindows();
void DestroyItemWindows();

// These do nothing for an item without a window.
void DestroyItemWindow(Item& item);
void MoveItemWindow(Item& item); // for a new start or row
void ClipItemWindow(Item& item); // for new in and out points as well
void InvalidateItemWindow(const Item& item);

// The Preview window is repainted with them.
void InvalidateVideoItems(bool erase);

// The filmstrips are made anew when they are next painted.
void ResetItemPictures();
