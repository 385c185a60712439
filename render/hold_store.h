// Numbered slots that park a frame while its work image serves something nested: a few in memory,
// the rest in a file. A slot is freed by the fetch that empties it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct HoldSettings {
    // Falls back to DefaultHoldFileName when it cannot be created, and then the file is made in
    // the temporary folder if need be.
    std::string holdFileName;
    int32_t maxHoldBuffers = 6;
};

// Defined in hold_store.cpp, not inline: the 32-bit compiler aligns the record wider in some
// files than in others, and the linker then finds copies of two sizes.
extern HoldSettings holdSettings;

// The program's own path, with the extension "tmp".
std::string DefaultHoldFileName();

// Empties the store and sizes its memory slots for 32-bit frames. False, after a message that
// names the file, when no hold file can be made.
bool InitHoldStore(int32_t width, int32_t height);
void ClearHoldStore();

inline constexpr int noHoldSlot = -1;

// Frames of any size may be held side by side. noHoldSlot when there is no room.
int HoldFrame(const void* bits, size_t byteCount);

// Leaves the bits alone for noHoldSlot.
bool RestoreHeldFrame(void* bits, size_t byteCount, int slot);

// Frees the slot of a frame that is no longer needed.
void DropHeldFrame(int slot);
