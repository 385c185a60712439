// Writing a span of the composition into a new media file.
#pragma once

#include "core/output_settings.h"
#include "model/records.h"

#include <string>

enum class RenderResult {
    Stopped = -1, // by the user, after at least one frame: the file is valid but shorter
    Failed = 0,   // the user has been told why, or stopped it before the first frame
    Done = 1,
};

struct RenderRequest {
    int32_t width;
    int32_t height;
    int32_t bitDepth; // as in an OutputSet
    CompressorSettings compressor;
    int32_t start; // ms
    int32_t end;
    std::string fileType;
    ItemList videoItems;
    ItemList soundItems;
    SettingsIndex index; // the set that gives the rest, and the variant whose frames are copied

    // For a caller that runs several renders, and whose stop must end the one under way even
    // before its first frame: the abort flag is then left as the caller set it, and an abort that
    // came before the frames, in the palette pass too, ends the render with nothing written.
    bool callerOwnsAbort = false;
};

// For a span of the whole composition, with the active set and its frame rate.
RenderRequest ActiveRenderRequest(int32_t start, int32_t end);

// The name comes back with the extension that the file type's plug-in has given it.
RenderResult MakeFinalFile(const RenderRequest& request, std::string& fileName);
