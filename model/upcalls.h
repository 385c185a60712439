// What the model needs from the layers above it.
#pragma once

#include "model/records.h"

// --- Defined by render/

void ClearRenderCache(int32_t from, int32_t to);

// Raises maxSourceWidth and maxSourceHeight to at least this, and makes the buffers for reading
// frames hold that size. False after a message.
bool GrowDibBuffers(int32_t width, int32_t height);
void FreeDibBuffers();

// Scales a whole uncompressed image of 8, 16, 24 or 32 bits into the picture, keeping its shape.
// The margins stay as they are.
void FitIntoPicture(ItemPictureBits& picture, const VideoFormat& format, const uint8_t* pixels);

// Fills the waveform of a sound item's source, unless it has one.
bool BuildWaveform(Item& item);

bool OpenPluginItem(Item& item);
void ClosePluginItem(Item& item); // frees params, and leaves NULL there

// Let the user set the item up. False when that fails or is cancelled.
bool ConfigureEffect(Item& item, int32_t time);
bool ConfigureTransition(Item& item);

// --- Defined by windows/

// Only for an item that has a window: its time or row has changed; its length has changed too.
void MoveItemWindow(Item& item);
void ClipItemWindow(Item& item);
void UpdateItemWindows();

// The frame rate may have changed: sets the zoom scale anew and redraws the ruler.
void RefreshRuler();

// Greys the commands for a current clip, transition or effect.
void DisableItemMenus();

void ShowItemInfo(const Item* item);

// [from, to] of the composition, in ms, has changed. Once the edit is done, the Preview shows the
// frame under the play marker anew when that lies in the span, and the floater the current item.
void FollowEdit(int32_t from, int32_t to);

// The project has been closed: shows the Library from its first cell, and drops the list that was
// kept for the next print to tape.
void ResetLibraryCells();
void ForgetPrintList();

// --- Defined by shell/

void ApplyOutputSettings(int32_t fallbackWidth, int32_t fallbackHeight);
