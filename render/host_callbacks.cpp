/*
 * Lets an effect plug-in call back into the editor: to fetch a frame of the current item's own
 * sources, to report progress and to ask about an abort. InstallHostCallbacks hands the functions
 * over in one table, and RemoveHostCallbacks withdraws them. A fetch needs currentPluginItem to be
 * set, and composes with spare work images because the plug-in may still be using the usual ones.
 */
#include "render/host_callbacks.h"

#include "common/bitmaps.h"
#include "core/time.h"
#include "render/buffers.h"
#include "render/composer.h"
#include "render/effect_host.h"
#include "render/params/params_dialog.h"
#include "render/progress.h"

#include <algorithm>

namespace {

constexpr int32_t callbackTableHeader = 3;

// Puts a spare image in a work image's place for a while. The plug-in that is fetching a frame
// still has its pointers into the work image, whose pixels so stay where and what they are.
class SpareImage : Pinned {
public:
    explicit SpareImage(WorkImage& image) : image(image) {
        if (!render.spareImages.empty()) {
            setAside = std::move(render.spareImages.back());
            render.spareImages.pop_back();
        }
        image.swap(setAside);
    }
    ~SpareImage() { render.spareImages.push_back(std::exchange(image, std::move(setAside))); }

private:
    WorkImage& image;
    WorkImage setAside;
};

} // namespace

MAVEK_EXPORT int VEffGetFrameProc(int32_t frame, int32_t which, uint32_t* destination,
                                  int32_t width, int32_t height, int32_t) try {
    if (!currentPluginItem || !destination || !IsSaneFrameSize(width, height))
        return 0;
    const Item& item = *currentPluginItem;
    const int32_t lastFrame = std::max(MsToFrames(ItemLength(item)), 0);
    // At 25 frames a second, frame 10 of an item that starts at 2000 ms falls at 2400 ms; frame -5
    // is taken as 0.
    const int32_t time = Truncate(double(item.start) + FramesToMs(std::clamp(frame, 0, lastFrame)));
    VideoFormat format = PixelFormat(width, height);

    // Must stand before MakeRoom, which then grows the spares and not the images the plug-in
    // points into.
    const SpareImage spareA(render.inputFrameA), spareB(render.inputFrameB);
    if (!MakeRoom(render.inputFrameA, PixelCount(format)) ||
        !MakeRoom(render.inputFrameB, PixelCount(format)))
        return 0;
    bool hasAlpha = false;
    ComposeOnBackground(which == 0 ? item.sourcesA : item.sourcesB, destination, time, hasAlpha,
                        format);
    return 1;
} catch (const std::exception&) {
    // No exception may cross into the plug-in, so it becomes the answer 0.
    return 0;
}

MAVEK_EXPORT int ProgressIndicate(int32_t done, int32_t total) {
    UpdateStatusProgress(done, total);
    return 1;
}

MAVEK_EXPORT int TestAbort() {
    return CheckUserAbort();
}

void InstallHostCallbacks() {
    const CallbackTable table{callbackTableHeader, VEffGetFrameProc, ProgressIndicate, TestAbort,
                              RunSetParamsDialog};
    FillPointers(&table);
}

void RemoveHostCallbacks() {
    EmptyPointers();
}
