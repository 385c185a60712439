/*
 * Rendering a span first clears it from the cache, then has MakeFinalFile write a temporary file,
 * which is opened as a source with one item at the span's own time. Clearing trims, splits or
 * deletes such items, and a file goes once its source has no item left. The active output set
 * decides how a span is rendered and under which settings index its file is opened and later
 * found.
 */
#include "render/render_cache.h"

#include "core/app_state.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "core/time.h"
#include "model/item.h"
#include "model/source.h"
#include "model/upcalls.h"
#include "render/final_render.h"
#include "render/play_list.h"

namespace {

constexpr char cacheItemName[] = "temp file";
constexpr int32_t usualSectorBytes = 512;
constexpr uint32_t exactRateScale = 1'000'000;

// The player reads past the system's cache, so each record must begin on a sector of its drive.
int32_t PlayablePadding(const std::string& folder, int32_t chosen) {
    char root[MAX_PATH];
    DWORD sectorBytes = 0, unused;
    if (!GetVolumePathNameA(folder.c_str(), root, MAX_PATH) ||
        !GetDiskFreeSpaceA(root, &unused, &sectorBytes, &unused, &unused) || sectorBytes == 0)
        sectorBytes = usualSectorBytes;
    // With sectors of 4096 bytes a chosen 8192 is kept, while 2048 or 0 becomes 4096.
    return chosen > 0 && chosen % sectorBytes == 0 ? chosen : int32_t(sectorBytes);
}

Item* AddToCache(const std::string& path, int32_t start, int32_t end) {
    const OutputSet& set = ActiveSet();
    // These two say which files of the library stay closed.
    const Override finals(prefs.openFinals, true), thumbnails(prefs.openThumbnails, true);
    Source* source =
        OpenSource(RenderCacheSources, SingleFile(output.settingsIndex, path, set.fileType));
    if (!source)
        return nullptr;
    ItemRequest request{.library = true, .start = start, .outPoint = end - start};
    request.name = cacheItemName;
    if (source->hasVideo[output.settingsIndex]) {
        request.soundRow = withoutRow;
        // The file's own rate is rounded, and would gain a frame in the course of a long span.
        request.rateScale = exactRateScale;
        request.rate = RoundHalfDown(double(set.fps) * exactRateScale);
    }
    Item* item = CreateItem(*source, request);
    if (!item)
        DeleteSourceAndFile(*source);
    return item;
}

void KeepFrom(Item& item, int32_t time) {
    // Worked out before the start moves, because the item's old position decides which source time
    // belongs to `time`.
    item.inPoint = SourceTimeAt(item, time);
    item.start = time;
}

//   [ item        ]  ->  [ item ]    [clone]
//          [span]
void CutSpanOut(Item& item, int32_t start, int32_t end) {
    // The item begins inside the span and outlasts it, so it is moved to the span's end without a
    // clone.
    if (item.start >= start && ItemEnd(item) > end) {
        KeepFrom(item, end);
        return;
    }
    // The clone has to be made before the out point is cut below, or it would lose the part after
    // the span.
    if (ItemEnd(item) > end)
        if (Item* rest = CloneItem(item))
            KeepFrom(*rest, end);
    if (item.start < start)
        item.outPoint = WholeFrameTime(SourceTimeAt(item, start)) - outPointMargin;
    // Covers an item that lies within the span, and one whose first part shrank to nothing when
    // its end went to a whole frame.
    if (item.start >= start || ItemLength(item) <= 0)
        DeleteItem(item);
}

} // namespace

Item* RenderCacheSegment(int32_t start, int32_t end) {
    const OutputSet& set = ActiveSet();
    const char* type = set.fileType.c_str();
    const std::string folder = OutputFolder(set);
    char name[mediaNameBytes] = {};
    if (!FILE_GetTempFileName(type, folder.c_str(), name)) {
        ShowMessage(app.mainWindow, MessageCode::CannotWrite, folder);
        return nullptr;
    }
    RenderRequest request = ActiveRenderRequest(start, end);
    if (FILE_IsADosDevice(type))
        request.compressor.paddingSize = PlayablePadding(folder, request.compressor.paddingSize);

    // Comes after the temporary name was obtained, so a folder that cannot be written to leaves
    // the cache as it was.
    ClearRenderCache(start, end); // what is there was made with other settings
    std::string path = name;
    const RenderResult result = MakeFinalFile(request, path);
    if (result == RenderResult::Failed) {
        FILE_DeleteFile(StampedName(path).data(), type);
        return nullptr;
    }
    Item* item = AddToCache(path, start, end);
    // A render that neither failed nor finished still has its file added to the cache, though the
    // caller gets NULL.
    return result == RenderResult::Done ? item : nullptr;
}

Item* FindCachedSegment(int32_t time) {
    for (const Source* source : RenderCacheSources)
        if (source->fileOpen[output.settingsIndex])
            if (Item* item = FindItemOnRowAtTime(source->items, 0, time))
                return item;
    return nullptr;
}

void ClearRenderCache(int32_t start, int32_t end) {
    // The loop runs over a list of its own, because emptied sources are deleted on the way.
    for (Source* source : SourceList(RenderCacheSources)) {
        for (Item* item : CollectItemsInRange(source->items, start, end))
            CutSpanOut(*item, start, end);
        if (source->items.empty()) {
            StopPlaying(); // the list may be reading this file
            DeleteSourceAndFile(*source);
        }
    }
}
