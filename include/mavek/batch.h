// tapedeck.dll: batch capture from tape and printing to tape. The editor loads it by name.
#pragma once

#include "mavek/media_types.h"

// One scene. Tape times are in frames.
struct BatchItem {
    char fileName[1000]; // the file to capture into, or to print
    char fileType[4];
    char tapeName[256];
    char notes[1000];
    int32_t audio1; // 1 to take that channel
    int32_t audio2;
    int32_t video;
    int32_t tapeIn;
    int32_t tapeOut; // 0 in a print list
    union {
        struct {
            int32_t include; // the row takes part in the batch
            int32_t done;    // it has been captured
        } capture;
        struct {
            int32_t length;
            int32_t include;
        } print;
    };
};
static_assert(sizeof(BatchItem) == 2288);
static_assert(offsetof(BatchItem, tapeName) == 1004);
static_assert(offsetof(BatchItem, audio1) == 2260);
static_assert(offsetof(BatchItem, capture) == 2280);

// One side makes a list and the other grows it, so both use the process heap through these two.
// Makes (list NULL) or resizes a list; new items are zero. NULL leaves the old list as it was.
inline BatchItem* ResizeBatchList(BatchItem* list, size_t count) {
    const size_t bytes = count * sizeof(BatchItem);
    return static_cast<BatchItem*>(
        list ? HeapReAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, list, bytes)
             : HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes));
}

inline void FreeBatchList(BatchItem* list) {
    HeapFree(GetProcessHeap(), 0, list);
}

extern "C" {

// Called once, on the batch window's thread, when that window closes. The list may have moved and
// changed its length; it is the caller's again, who must not touch it before.
using FromTapeCallback = void (*)(BatchItem* list, int32_t count, int32_t unused);
using ToTapeCallback = void (*)(BatchItem* list, int32_t count);

// Both open the batch window on a thread of its own and answer with that window. There is only one
// at a time: NULL when one is open or none can be made, and no call-back follows then.
// New rows get files of fileType in folder. wave is NULL for no sound.
HWND Capturedeck(HWND owner, BatchItem* list, int32_t count, FromTapeCallback callback,
                 const char* fileType, const char* folder, const VideoFormat* format,
                 const CompressorSettings* settings, const WAVEFORMATEX* wave);

// With a play list, the first row prints it at the tape frame tapeStart. That row is made anew at
// each call, and the list that comes back holds only the other rows.
HWND ToTapedeck(HWND owner, BatchItem* list, int32_t count, ToTapeCallback callback, void* unused1,
                HMODULE playModule, MediaHandle playList, void* unused2, int32_t tapeStart,
                const char* fileType, const char* folder, const CompressorSettings* settings,
                const WAVEFORMATEX* wave);

} // extern "C"
