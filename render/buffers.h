// The buffers in which frames are read and composed, so that a frame allocates none of its own.
#pragma once

#include "common/files.h"

#include <atomic>

// Pixels are 0xAARRGGBB, alpha 255 opaque; rows are bottom-up and unpadded.
using WorkImage = std::vector<uint32_t>;

struct RenderState {
    WorkImage composedFrame; // what the callers of RenderFrame compose into
    WorkImage inputFrameA;   // the sources of an effect or transition
    WorkImage inputFrameB;
    std::vector<WorkImage> spareImages; // take their place while a plug-in fetches a frame

    Bytes sourceFrame;        // a packed DIB, as read from a media file
    WorkImage convertedFrame; // that frame converted or scaled

    // The last file that failed to give a frame or samples that it should have. A preview goes on
    // without them; a final render must not.
    std::string unreadableFile;
    // The files, each once, of the items that were met without one: they give the "No file"
    // picture and silence. A final render names them when it is done.
    std::vector<std::string> missingFiles;

    bool pluginCallActive = false; // the work images are then in use

    // Shared with the thread of the thumbnail job's dialog.
    std::atomic<bool> thumbnailsIdle = true;
    std::atomic<uint32_t> thumbnailFramesDone = 0;
};

inline RenderState render;

enum class WorkBuffers { Made, MemoryShort, NoHoldFile };

// Makes all buffers and the hold store anew, for the larger of the two output sizes. Both
// functions that allocate tell the user when memory is short; this one also when no hold file can
// be made, which a smaller size does not mend.
WorkBuffers AllocWorkBuffers(int32_t width, int32_t height);
void FreeWorkBuffers();

// Raises the largest source size to at least this, and fits sourceFrame and convertedFrame to it.
bool GrowDibBuffers(int32_t width, int32_t height);
void FreeDibBuffers();
