// A media item's frames, and laying one layer over the frame beneath it.
//
// Times are composition times in ms. The working format gives the size of every frame. hasAlpha
// comes back set when the layer was blended in, and clear when it replaced what lay beneath.
#pragma once

#include "core/output_settings.h"
#include "render/pixels.h"
#include "render/working_format.h"

#include <optional>

struct Item;
struct Source;

// The active variant when its file is open, else the other when that is.
std::optional<SettingsIndex> OpenVariant(const Source& source);

// The frame of its file that the item shows at that time.
int32_t SourceFrameAt(const Item& item, int32_t time);

// From 0 to 1, by the item's video-level graph.
float OpacityAt(const Item& item, int32_t time);

// Whether the item's frame at that time replaces what lies beneath it.
bool HidesWhatIsBeneath(const Item& item, int32_t time);

// Notes, in render.missingFiles, the file of an entry that has none open.
void NoteMissingFile(const Source& source);

// Reads a packed DIB into render.sourceFrame: from the active variant's file, else from the other,
// else the item's own small picture. `wanted` is as for FILE_ReadFrame.
bool ReadSourceFrame(const Item& item, int32_t width, int32_t height, int32_t frame,
                     BITMAPINFOHEADER& wanted);

// The same for an uncompressed frame, which may be of another size than was asked for.
std::optional<Picture> ReadSourcePicture(const Item& item, int32_t width, int32_t height,
                                         int32_t frame);

// False, with the destination untouched, when the frame cannot be read.
bool RenderMediaItem(const Item& item, uint32_t* destination, int32_t time, bool& hasAlpha,
                     VideoFormat& format);

// The layer's alpha is changed on the way.
void OverlayFrame(const Item& item, uint32_t* destination, uint32_t* layer, int32_t time,
                  bool& hasAlpha, const VideoFormat& format);

// Scales the layer's alpha by an opacity below 1.
void AdjustTransparency(const Item& item, uint32_t* layer, float opacity, int32_t width,
                        int32_t height);
