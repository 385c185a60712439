// The editor's side of the effect and transition plug-ins of mavek/effect.h.
#pragma once

#include "render/working_format.h"

struct Item;
struct Source;

// The item whose plug-in is being called, and on which its call-backs work.
inline Item* currentPluginItem = nullptr;

// 0 when the file is no plug-in. `extra` receives what the plug-in left in its record.
int CountPluginEffects(Source& source, int32_t* extra = nullptr);

// Turns a wipe picture or a TransJammer file into an entry of the transition that serves it.
bool OpenPluginItem(Item& item);

// Also frees the item's parameter block.
void ClosePluginItem(Item& item);

// Lets the user edit the item's parameters. False when the plug-in kept them as they were, as it
// does when the user cancels.
bool SetupPluginItem(Item& item);

// The same for an item of the composition, whose rendered frames are then out of date unless the
// set-up was cancelled. Items of other file types have nothing to set up.
bool ConfigureTransition(Item& item);
bool ConfigureEffect(Item& item, int32_t time);

bool QueryPluginFormat(Item& item, const VideoFormat& format);

// The same for an item of any effect or transition type.
bool CanPluginTakeFormat(Item& item, const VideoFormat& format);

struct PluginSource {
    const uint32_t* bits = nullptr; // NULL for no source B
    size_t byteCount = 0;
};

// `time` is a composition time in ms. hasAlpha comes in as the sources left it, and is set unless
// the plug-in says that it added no transparency.
void RenderPluginFrame(Item& item, uint32_t* destination, PluginSource a, PluginSource b,
                       int32_t time, bool& hasAlpha, VideoFormat& format);

// The same under the item's name in the status bar, for an item of any type of its kind.
void RenderEffectItem(Item& item, uint32_t* destination, PluginSource a, PluginSource b,
                      int32_t time, bool& hasAlpha, VideoFormat& format);
void RenderTransitionItem(Item& item, uint32_t* destination, PluginSource a, PluginSource b,
                          int32_t time, bool& hasAlpha, VideoFormat& format);
