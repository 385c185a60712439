// RIFF chunks: a four-character id, a 32-bit size, the data, and a pad byte after an odd size. The
// data of a "RIFF" or "LIST" chunk is a four-character type followed by more chunks.
//
// Reading works alike on an open file and on bytes in memory. A chunk that is handed out lies
// wholly inside its parent, whatever its header claims.
#pragma once

#include "common/files.h"
#include "mavek/media_types.h"

#include <algorithm>

struct ChunkHeader {
    uint32_t id;
    uint32_t size;
};
static_assert(sizeof(ChunkHeader) == 8);

struct Chunk {
    uint32_t id = 0;
    uint32_t type = 0;     // of a form or list, else 0
    uint64_t position = 0; // of the data; for a form or list, of its first chunk
    uint32_t size = 0;     // bytes from there
    bool cutShort = false; // its header claims more than the parent holds

    uint64_t End() const { return position + size; }
};

class RiffInput {
public:
    RiffInput(const File& file) : file(&file) {}
    RiffInput(std::span<const uint8_t> memory) : memory(memory) {}
    RiffInput(const Bytes& memory) : memory(memory) {}

    uint64_t Size() const;
    bool Read(uint64_t position, void* destination, size_t size) const;

private:
    const File* file = nullptr;
    std::span<const uint8_t> memory;
};

// The "RIFF" chunk at the start of the input, when it is of this type.
std::optional<Chunk> FindForm(RiffInput input, uint32_t type);

// for (auto chunk = FirstChunk(input, list); chunk; chunk = NextChunk(input, list, *chunk))
std::optional<Chunk> FirstChunk(RiffInput input, const Chunk& parent);
std::optional<Chunk> NextChunk(RiffInput input, const Chunk& parent, const Chunk& previous);

// The first of its kind directly inside the parent.
std::optional<Chunk> FindChunk(RiffInput input, const Chunk& parent, uint32_t id);
std::optional<Chunk> FindList(RiffInput input, const Chunk& parent, uint32_t type);

// The record at the start of the chunk's data, when the chunk is long enough for it.
template <class Record>
std::optional<Record> ReadChunkRecord(RiffInput input, const Chunk& chunk) {
    Record record;
    if (chunk.size < sizeof record || !input.Read(chunk.position, &record, sizeof record))
        return std::nullopt;
    return record;
}

// Reads as much of the record as the chunk holds, and answers how much that was. What a short
// chunk lacks stays zero.
template <class Record>
std::optional<size_t> ReadChunkStart(RiffInput input, const Chunk& chunk, Record& record) {
    record = {};
    const size_t size = std::min<size_t>(chunk.size, sizeof record);
    if (!input.Read(chunk.position, &record, size))
        return std::nullopt;
    return size;
}

// --- Writing, in memory

// Begins a chunk; what is appended while this lives becomes its data.
class OpenChunk : Pinned {
public:
    OpenChunk(Bytes& output, uint32_t id);
    OpenChunk(Bytes& output, uint32_t id, uint32_t type); // "RIFF" or "LIST"
    ~OpenChunk() noexcept(false);                         // the pad byte may need memory

private:
    Bytes& output;
    size_t dataStart;
};

void AppendChunk(Bytes& output, uint32_t id, std::span<const uint8_t> data);
