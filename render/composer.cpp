/*
 * Turns a list of items into one frame. RenderFrame first settles the format, then
 * ComposeOnBackground sorts the items into layers and RenderItem draws each into the destination.
 * An effect or transition composes its own source lists through ComposeOnBackground again, so
 * nesting is handled by recursion. All levels share the two input images, and whatever must
 * outlast a nested composition is put in the hold store. A clip that cannot be read makes the
 * result false on the way up, which lets RenderFrame start again in pixels.
 */
#include "render/composer.h"

#include "common/bitmaps.h"
#include "core/user_abort.h"
#include "model/lists.h"
#include "render/buffers.h"
#include "render/effect_host.h"
#include "render/hold_store.h"
#include "render/media_frames.h"
#include "render/palette.h"

#include <algorithm>
#include <cstring>

namespace {

// --- Choosing the working format

// Nothing unless the clip's frame at that time stands on its own in the active variant's file.
std::optional<VideoFormat> StoredKeyFrameFormat(const Item& clip, int32_t time) {
    const MediaFile& file = clip.source->file[output.settingsIndex];
    VideoFormat stored{};
    if (!clip.source->fileOpen[output.settingsIndex] ||
        !FILE_IsKeyFrame(file.module, file.handle, SourceFrameAt(clip, time)) ||
        !FILE_GetCompressedFormat(file.module, file.handle, &stored))
        return std::nullopt;
    return stored;
}

// Changes the format only on success. The stored frame must have exactly the wished width and
// height and fit the capacity of that format, so the destination can take it.
bool TakeFirstClipsFormat(const ItemList& items, int32_t time, VideoFormat& format) {
    const auto clip = std::ranges::find_if(items, [](const Item* item) { return IsMedia(*item); });
    const auto stored = clip == items.end() ? std::nullopt : StoredKeyFrameFormat(**clip, time);
    if (!stored || stored->header.biSizeImage > FrameCapacity(format) ||
        stored->header.biWidth != format.header.biWidth ||
        stored->header.biHeight != format.header.biHeight)
        return false;
    format = *stored;
    return true;
}

// A stored frame can be handed on but not blended, so reduced opacity or a clip's alpha rules it
// out.
bool CanPassThrough(Item& item, int32_t time, const VideoFormat& format) {
    if (OpacityAt(item, time) < 1)
        return false;
    if (IsMedia(item)) {
        const auto stored = item.useAlpha ? std::nullopt : StoredKeyFrameFormat(item, time);
        // Up to 8 bits per pixel, the pixels are indices into a colour table, so equal headers are
        // not enough and the colours in use must match too.
        return stored && IsSameFrameKind(stored->header, format.header) &&
               (format.header.biBitCount > 8 ||
                SameColors(*stored, format, ColorsInUse(stored->header)));
    }
    // An input with no item at this time would show only background, and that cannot be filled in
    // for a compressed format.
    return (item.inputs < 1 || IsAnyItemAtTime(item.sourcesA, time)) &&
           (item.inputs < 2 || IsAnyItemAtTime(item.sourcesB, time)) &&
           CanPluginTakeFormat(item, format);
}

// --- Layers

// Items that are sources of another item are drawn by that one.
ItemList LayersAt(const ItemList& items, int32_t time) {
    return InRowOrder(CollectTopLevelItems(CollectItemsAtTime(items, time)));
}

// An unreadable layer does not stop the ones above it. A user abort does, but it leaves the result
// as it was, so that it does not count as a failed read.
bool RenderLayers(std::span<Item* const> layers, uint32_t* destination, int32_t time,
                  bool& hasAlpha, VideoFormat& format) {
    bool complete = true;
    for (Item* layer : layers) {
        complete &= RenderItem(*layer, destination, time, hasAlpha, format);
        if (CheckUserAbort())
            break;
    }
    return complete;
}

// The last clip that hides all beneath it, when only clips lie there; else the end. A plug-in is
// never passed over, since it may count on seeing every frame.
ItemList::const_iterator FindCoveringClip(const ItemList& layers, int32_t time) {
    // The search ends at the first layer that is no clip. With an opaque clip, another opaque
    // clip, an effect and a third opaque clip, the second clip is returned: the effect must still
    // be drawn.
    auto covering = layers.end();
    for (auto layer = layers.begin(); layer != layers.end() && IsMedia(**layer); ++layer)
        if (HidesWhatIsBeneath(**layer, time))
            covering = layer;
    return covering;
}

void FillIfUncompressed(uint32_t* frame, const VideoFormat& format) {
    if (format.header.biCompression == BI_RGB)
        FillBackground(frame, format.header.biWidth, format.header.biHeight);
}

// --- Effects and transitions. Nested ones share the two input images, so nothing may be left in
// those while a source list is being composed.

// A stored frame is never blended, so nothing beneath it is needed again.
int HoldWhatIsBeneath(const uint32_t* destination, const VideoFormat& format) {
    return IsPixelFormat(format) ? HoldFrame(destination, FrameBytes(format)) : noHoldSlot;
}

// The result lies in inputFrameA or in the destination itself.
void LayResultOver(int beneath, Item& item, uint32_t* destination, const uint32_t* result,
                   int32_t time, bool& hasAlpha, const VideoFormat& format) {
    // Set before the item is passed to HidesWhatIsBeneath and OverlayFrame, so that they see the
    // alpha of this result and not of an earlier frame.
    item.useAlpha = hasAlpha;
    const bool replaces = !IsPixelFormat(format) || HidesWhatIsBeneath(item, time);
    uint32_t* layer = replaces ? destination : render.inputFrameA.data();
    // With one input the result is already in inputFrameA, with two it is in the destination. In
    // the second case it must be moved out before RestoreHeldFrame overwrites the destination with
    // the picture beneath.
    if (layer != result)
        std::memcpy(layer, result, FrameBytes(format));
    if (replaces) {
        // Nothing beneath shows any more, so the held frame is given up instead of restored.
        DropHeldFrame(beneath);
        hasAlpha = false;
    } else {
        RestoreHeldFrame(destination, FrameBytes(format), beneath);
        OverlayFrame(item, destination, layer, time, hasAlpha, format);
    }
}

bool RenderWithOneInput(Item& item, uint32_t* destination, int32_t time, bool& hasAlpha,
                        VideoFormat& format) {
    const int beneath = HoldWhatIsBeneath(destination, format);
    // The sources go into the destination and not into inputFrameA, which a nested effect would
    // overwrite.
    const bool complete = ComposeOnBackground(item.sourcesA, destination, time, hasAlpha, format);
    const PluginSource source{destination, FrameBytes(format)};
    uint32_t* result = render.inputFrameA.data();
    // The result starts as a copy of the input, so an item whose plug-in draws nothing passes its
    // source on unchanged.
    std::memcpy(result, source.bits, source.byteCount);
    RenderEffectItem(item, result, source, {}, time, hasAlpha, format);
    LayResultOver(beneath, item, destination, result, time, hasAlpha, format);
    return complete;
}

bool HoldsOnlyClips(const ItemList& items) {
    return std::ranges::all_of(items, [](const Item* item) { return IsMedia(*item); });
}

bool RenderWithTwoInputs(Item& item, uint32_t* destination, int32_t time, bool& hasAlpha,
                         VideoFormat& format) {
    // The destination serves as scratch space below, so what it shows now must be held first.
    const int beneath = HoldWhatIsBeneath(destination, format);
    uint32_t* const inputA = render.inputFrameA.data();
    uint32_t* const inputB = render.inputFrameB.data();
    // Clips need no input images of their own, and so can be composed straight into these.
    const bool nested = !HoldsOnlyClips(item.sourcesA) || !HoldsOnlyClips(item.sourcesB);
    bool alphaA = false, alphaB = false;

    // When nested, both lists are composed in the destination in turn: A is drawn and held, B is
    // drawn and copied to inputB, and only then is A restored into inputA. Writing A there earlier
    // would let an effect inside B destroy it.
    bool complete =
        ComposeOnBackground(item.sourcesA, nested ? destination : inputA, time, alphaA, format);
    // The byte count is taken after composing, because the format is passed by reference and may
    // have changed.
    const PluginSource a{inputA, FrameBytes(format)};
    const int heldA = nested ? HoldFrame(destination, a.byteCount) : noHoldSlot;
    complete &=
        ComposeOnBackground(item.sourcesB, nested ? destination : inputB, time, alphaB, format);
    const PluginSource b{inputB, FrameBytes(format)};
    if (nested) {
        std::memcpy(inputB, destination, b.byteCount);
        RestoreHeldFrame(inputA, a.byteCount, heldA);
    }

    hasAlpha = alphaA || alphaB;
    // The destination still holds a source or the old picture. Filling it means that a transition
    // which draws nothing leaves background.
    FillIfUncompressed(destination, format);
    if (item.source->kind == SourceKind::Transition)
        RenderTransitionItem(item, destination, a, b, time, hasAlpha, format);
    else
        RenderEffectItem(item, destination, a, b, time, hasAlpha, format);
    LayResultOver(beneath, item, destination, destination, time, hasAlpha, format);
    return complete;
}

// Of an item's users, the one that takes it in first: no other of them is among its sources.
const Item& InnermostUser(const ItemList& users) {
    // If a clip feeds a transition and an effect, and the effect also takes in the transition, the
    // effect is passed over and the transition returned. The list must not be empty, because of
    // the fallback to its last entry.
    for (const Item* user : users)
        if (!DoItemListsIntersect(user->sourcesA, users) &&
            (user->inputs < 2 || !DoItemListsIntersect(user->sourcesB, users)))
            return *user;
    return *users.back();
}

// The list in which the item is a layer.
const ItemList& ListAround(const Item& item, const ItemList& items, int32_t time) {
    const ItemList users = CollectItemsAtTime(item.users, time);
    // Users that are not among the given items do not count, and the item is then a layer of that
    // list itself.
    if (users.empty() || !DoItemListsIntersect(item.users, items))
        return items;
    const Item& user = InnermostUser(users);
    return user.inputs >= 2 && IsItemInList(&item, user.sourcesB) ? user.sourcesB : user.sourcesA;
}

} // namespace

void RenderFrame(uint32_t* destination, int32_t time, VideoFormat& format, const ItemList& items) {
    const ItemList present = CollectItemsAtTime(items, time);
    ChooseFrameFormat(present, time, format);
    bool hasAlpha = false;
    // A failure in pixel format is accepted, with the unreadable clip left out. In a stored format
    // everything is composed once more in pixels.
    if (ComposeOnBackground(present, destination, time, hasAlpha, format) || IsPixelFormat(format))
        return;
    // Without the stored frame, the destination holds nothing that is valid in its format.
    format = PixelFormat(format.header.biWidth, format.header.biHeight);
    ComposeOnBackground(present, destination, time, hasAlpha, format);
}

void ChooseFrameFormat(const ItemList& items, int32_t time, VideoFormat& format) {
    const ItemList ordered = InRowOrder(items);
    // A biSize other than 0 is an explicit wish and is kept for testing; only without one is the
    // first clip's format tried.
    const bool hasWish = format.header.biSize != 0 || TakeFirstClipsFormat(ordered, time, format);
    format.header.biSize = sizeof format.header;
    const auto passes = [&](Item* item) { return CanPassThrough(*item, time, format); };
    // all_of is true for an empty list, so that case needs its own test.
    if (ordered.empty() || !hasWish || !std::ranges::all_of(ordered, passes))
        format = PixelFormat(format.header.biWidth, format.header.biHeight);
}

bool ComposeItems(const ItemList& items, uint32_t* destination, int32_t time, bool& hasAlpha,
                  VideoFormat& format) {
    return RenderLayers(LayersAt(items, time), destination, time, hasAlpha, format);
}

bool ComposeOnBackground(const ItemList& items, uint32_t* destination, int32_t time, bool& hasAlpha,
                         VideoFormat& format) {
    const ItemList layers = LayersAt(items, time);
    const auto covering = FindCoveringClip(layers, time);
    // A covering clip spares the fill and all layers beneath it. If it cannot be read, the fill
    // and every layer follow after all, since those beneath may now show. An abort after it counts
    // as complete, so RenderFrame does not start again.
    if (covering != layers.end() && RenderItem(**covering, destination, time, hasAlpha, format))
        return CheckUserAbort() ||
               RenderLayers({covering + 1, layers.end()}, destination, time, hasAlpha, format);
    FillIfUncompressed(destination, format);
    return RenderLayers(layers, destination, time, hasAlpha, format);
}

bool RenderItem(Item& item, uint32_t* destination, int32_t time, bool& hasAlpha,
                VideoFormat& format) {
    // Reset for each layer, so one layer's alpha does not carry over to the next.
    hasAlpha = false;
    if (IsMedia(item))
        return RenderMediaItem(item, destination, time, hasAlpha, format);
    return item.inputs < 2 ? RenderWithOneInput(item, destination, time, hasAlpha, format)
                           : RenderWithTwoInputs(item, destination, time, hasAlpha, format);
}

void RenderBeneathItem(int32_t time, const Item& item, uint32_t* destination, VideoFormat& format,
                       const ItemList& items) {
    const ItemList layers = LayersAt(ListAround(item, items, time), time);
    bool hasAlpha = false;
    // Stops just short of the item. The background is not filled in here, and if the item is not
    // among the layers, all of them are drawn.
    RenderLayers({layers.begin(), std::ranges::find(layers, &item)}, destination, time, hasAlpha,
                 format);
}
