/*
 * Records what the engine hands to the play list plug-in. While a list is built, the program's
 * import of FILE_AddItemToPlayList leads to NoteSegment, which notes the frames and then makes the
 * real call.
 */
#include "tests/render/support/play_lists.h"

#include "common/modules.h"
#include "render/play_list.h"
#include "tests/support/faults.h"

namespace {

std::vector<ListedFrame> listed;

int NoteSegment(HMODULE module, MediaHandle list, MediaHandle file, int32_t first, int32_t end,
                int audio, int video) {
    // A file is known by its handle, so the frames take the source that owns it. The end is
    // exclusive: first 3 and end 5 list frames 3 and 4.
    for (const SourceList* sources : {&LibrarySources, &RenderCacheSources})
        for (const Source* source : *sources)
            for (int32_t frame = first; frame < end && source->file[0].handle == file; ++frame)
                listed.push_back({source, frame});
    // Looked up in the DLL itself, since the program's own import leads back here.
    return FindExport<decltype(NoteSegment)>(GetModuleHandleA("MVFILE.dll"),
                                             "FILE_AddItemToPlayList")(module, list, file, first,
                                                                       end, audio, video);
}

} // namespace

std::vector<ListedFrame> FramesOfPlayList(int32_t firstFrame, int32_t endFrame) {
    const ImportPatch patch(GetModuleHandleA(nullptr), "FILE_AddItemToPlayList",
                            reinterpret_cast<void*>(NoteSegment));
    listed.clear();
    MediaFile list;
    if (!BuildPlayList(list.module, list.handle, FramesToMs(firstFrame), FramesToMs(endFrame)))
        return {};
    return listed;
}
