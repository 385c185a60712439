/*
 * Parks frames under slot numbers: 0 to 9 stand for buffers in memory, 10 to 1009 for stretches of
 * one file. InitHoldStore must come first, as it opens the file and sizes the buffers. HoldFrame
 * prefers memory and turns to the file when the buffers are taken or too small; its number leads
 * RestoreHeldFrame or DropHeldFrame back to the right place. The state sits in one store, and once
 * ClearHoldStore has emptied it, earlier numbers are void.
 */
#include "render/hold_store.h"

#include "common/files.h"
#include "common/paths.h"
#include "core/app_state.h"
#include "core/messages.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

HoldSettings holdSettings;

namespace {

constexpr int maxMemorySlots = 10; // the file's slots are numbered from here
constexpr int fileSlotCount = 1000;
constexpr size_t slotsGivenBack = 2; // leaves the rest of the program some memory

struct MemorySlot {
    std::unique_ptr<uint8_t[]> bytes;
    bool busy = false;
};

// A free slot is all zero, so its end of 0 does not count when HoldInFile looks for the last byte
// in use.
struct FileSlot {
    uint64_t start = 0;
    uint64_t end = 0;
    bool busy = false;
};

struct HoldStore {
    std::vector<MemorySlot> memorySlots;
    uint64_t memorySlotBytes = 0;
    std::array<FileSlot, fileSlotCount> fileSlots;
    File holdFile;
    std::string holdFilePath; // the setting may change while the file is open
};

HoldStore store;

MemorySlot* FindMemorySlot(int slot) {
    return slot >= 0 && slot < std::ssize(store.memorySlots) ? &store.memorySlots[slot] : nullptr;
}

FileSlot* FindFileSlot(int slot) {
    // Slot 12 is file slot 2. The offset stays 10 however few memory slots there are; with four of
    // them, 4 to 9 belong to neither kind.
    const bool inFile = slot >= maxMemorySlots && slot < maxMemorySlots + fileSlotCount;
    return inFile ? &store.fileSlots[slot - maxMemorySlots] : nullptr;
}

bool CreateHoldFile(const std::string& path) {
    store.holdFile = path.empty() ? File() : CreateForWriting(path);
    store.holdFilePath = path;
    return bool(store.holdFile);
}

// For a program folder that the user may not write to, as under the system's folder of programs.
std::string TemporaryHoldFileName() {
    char folder[MAX_PATH + 1] = "";
    // A length of 0 means failure, and one beyond the buffer means that it was too small. A good
    // path ends in a backslash, so the file name can follow directly.
    const DWORD length = GetTempPathA(sizeof folder, folder);
    return length > 0 && length < sizeof folder ? folder + FileNameOf(DefaultHoldFileName())
                                                : std::string();
}

bool IsMemoryPlentiful(uint64_t frameBytes) {
    // A 1920 x 1080 frame of 8,294,400 bytes needs twice that free. A failed query counts as too
    // little memory.
    MEMORYSTATUSEX status{.dwLength = sizeof status};
    return GlobalMemoryStatusEx(&status) && status.ullAvailPhys >= 2 * frameBytes;
}

void MakeMemorySlots(uint64_t frameBytes) {
    const size_t wanted = std::clamp(holdSettings.maxHoldBuffers, 0, maxMemorySlots);
    store.memorySlotBytes = frameBytes;
    while (store.memorySlots.size() < wanted && frameBytes <= INT32_MAX &&
           IsMemoryPlentiful(frameBytes)) {
        std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size_t(frameBytes)]);
        if (!bytes)
            break;
        store.memorySlots.push_back({std::move(bytes)});
    }
    // Six slots become four; one or two are left as they are.
    if (store.memorySlots.size() > slotsGivenBack)
        store.memorySlots.resize(store.memorySlots.size() - slotsGivenBack);
}

// A new frame goes behind all that are held. Holds nest, so the file stays short.
int HoldInFile(const void* bits, size_t byteCount) {
    const auto slot = std::ranges::find(store.fileSlots, false, &FileSlot::busy);
    if (slot == store.fileSlots.end())
        return noHoldSlot;
    // With frames at 0 to 100 and 100 to 300 the next starts at 300; with none held it starts at 0
    // again. The slot is marked busy after the write, so a failed write leaves it free.
    const uint64_t start = std::ranges::max(store.fileSlots, {}, &FileSlot::end).end;
    if (!store.holdFile || !WriteAt(store.holdFile, start, bits, byteCount)) {
        ShowMessage(app.mainWindow, MessageCode::WriteFailed, store.holdFilePath);
        return noHoldSlot;
    }
    *slot = {start, start + byteCount, true};
    return maxMemorySlots + int(slot - store.fileSlots.begin());
}

} // namespace

std::string DefaultHoldFileName() {
    char program[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, program, MAX_PATH - 1);
    return WithExtension(program, "tmp");
}

bool InitHoldStore(int32_t width, int32_t height) {
    ClearHoldStore();
    if (!CreateHoldFile(holdSettings.holdFileName)) {
        holdSettings.holdFileName = DefaultHoldFileName();
        // The setting keeps the name beside the program, for a later start that may write there.
        if (!CreateHoldFile(holdSettings.holdFileName) &&
            !CreateHoldFile(TemporaryHoldFileName())) {
            ShowMessage(app.mainWindow, MessageCode::CannotWrite, holdSettings.holdFileName);
            return false;
        }
    }
    MakeMemorySlots(uint64_t(width) * height * sizeof(uint32_t));
    return true;
}

void ClearHoldStore() {
    // Closed before the deletion, as an open handle can keep Windows from removing the file.
    if (store.holdFile) {
        store.holdFile.reset();
        DeleteFileA(store.holdFilePath.c_str());
    }
    store.fileSlots.fill({});
    store.memorySlots.clear();
}

int HoldFrame(const void* bits, size_t byteCount) {
    const auto slot = std::ranges::find(store.memorySlots, false, &MemorySlot::busy);
    if (slot == store.memorySlots.end() || byteCount > store.memorySlotBytes)
        return HoldInFile(bits, byteCount);
    slot->busy = true;
    std::memcpy(slot->bytes.get(), bits, byteCount);
    return int(slot - store.memorySlots.begin());
}

bool RestoreHeldFrame(void* bits, size_t byteCount, int slot) {
    // Frees the slot on each way out, so a frame can be fetched once, even when the read fails.
    // For noHoldSlot both lookups find nothing and the bits stay as they were.
    const OnExit drop([slot] { DropHeldFrame(slot); });
    if (const FileSlot* held = FindFileSlot(slot))
        return held->busy && ReadAt(store.holdFile, held->start, bits, byteCount);
    const MemorySlot* held = FindMemorySlot(slot);
    if (!held || byteCount > store.memorySlotBytes)
        return false;
    std::memcpy(bits, held->bytes.get(), byteCount);
    return true;
}

void DropHeldFrame(int slot) {
    if (FileSlot* held = FindFileSlot(slot))
        *held = {};
    else if (MemorySlot* held = FindMemorySlot(slot))
        held->busy = false;
}
