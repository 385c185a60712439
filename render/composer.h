// The picture of a list of items at one moment, drawn row by row with each over the one before.
//
// Times are composition times in ms. The working format gives the frame's size, which is at most
// that of the work images. When the user aborts, the frame is left unfinished.
#pragma once

#include "model/records.h"
#include "render/working_format.h"

// The format comes in as a wish, and goes out saying what the destination holds. With biSize 0 the
// wish is for whatever stored format the items share.
void RenderFrame(uint32_t* destination, int32_t time, VideoFormat& format, const ItemList& items);

// Keeps the wish when all these items, which cover the time, can pass a frame through in it;
// otherwise chooses 32-bit pixels.
void ChooseFrameFormat(const ItemList& items, int32_t time, VideoFormat& format);

// Both draw over what the destination holds. hasAlpha is as the last layer left it. False when a
// clip's frame could not be read, and so was left out.
bool ComposeItems(const ItemList& items, uint32_t* destination, int32_t time, bool& hasAlpha,
                  VideoFormat& format);
bool RenderItem(Item& item, uint32_t* destination, int32_t time, bool& hasAlpha,
                VideoFormat& format);

// ComposeItems over the background colour.
bool ComposeOnBackground(const ItemList& items, uint32_t* destination, int32_t time, bool& hasAlpha,
                         VideoFormat& format);

// Draws the layers over which the item's result will lie.
void RenderBeneathItem(int32_t time, const Item& item, uint32_t* destination, VideoFormat& format,
                       const ItemList& items);
