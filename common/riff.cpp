/*
 * Walks chunks by position and builds them in memory. Reading goes through ChunkAt, which checks
 * each header against the parent's end, so searches and loops stay inside the parent and stop at
 * its end. Writing reserves a header first and fills in its size when the OpenChunk is destroyed;
 * nested ones must therefore close from the inside out.
 */
#include "common/riff.h"

#include <algorithm>
#include <cstring>
#include <exception>

namespace {

std::optional<Chunk> ChunkAt(RiffInput input, uint64_t position, uint64_t parentEnd) {
    ChunkHeader header;
    if (position + sizeof header > parentEnd || !input.Read(position, &header, sizeof header))
        return std::nullopt;
    // A zeroed stretch of a damaged file is not worth walking eight bytes at a time.
    if (header.id == 0 && header.size == 0)
        return std::nullopt;

    Chunk chunk{.id = header.id, .position = position + sizeof header};
    // With a claim of 100 bytes and 60 left in the parent, size becomes 60 and cutShort is set.
    // The header check above keeps the subtraction from going below zero.
    chunk.size = uint32_t(std::min<uint64_t>(header.size, parentEnd - chunk.position));
    chunk.cutShort = chunk.size < header.size;
    if (chunk.id == FourCC("RIFF") || chunk.id == FourCC("LIST")) {
        if (const auto type = ReadChunkRecord<uint32_t>(input, chunk)) {
            chunk.type = *type;
            // Moving the start and shrinking the size by the same four bytes leaves End() and the
            // parity of the size as they were, which NextChunk relies on. A list too short for a
            // type keeps type 0.
            chunk.position += sizeof chunk.type;
            chunk.size -= sizeof chunk.type;
        }
    }
    return chunk;
}

std::optional<Chunk> Find(RiffInput input, const Chunk& parent, auto matches) {
    auto chunk = FirstChunk(input, parent);
    while (chunk && !matches(*chunk))
        chunk = NextChunk(input, parent, *chunk);
    return chunk;
}

} // namespace

uint64_t RiffInput::Size() const {
    return file ? FileSize(*file) : memory.size();
}

bool RiffInput::Read(uint64_t position, void* destination, size_t size) const {
    if (file)
        return ReadAt(*file, position, destination, size);
    // Subtracting after the position check avoids the overflow that position + size could have.
    if (position > memory.size() || size > memory.size() - position)
        return false;
    std::ranges::copy(memory.subspan(position, size), static_cast<uint8_t*>(destination));
    return true;
}

std::optional<Chunk> FindForm(RiffInput input, uint32_t type) {
    const auto form = ChunkAt(input, 0, input.Size());
    return form && form->id == FourCC("RIFF") && form->type == type ? form : std::nullopt;
}

std::optional<Chunk> FirstChunk(RiffInput input, const Chunk& parent) {
    return ChunkAt(input, parent.position, parent.End());
}

std::optional<Chunk> NextChunk(RiffInput input, const Chunk& parent, const Chunk& previous) {
    // Data of 5 bytes at 20 ends at 25, and the pad byte puts the next header at 26. Each step
    // passes at least a header, so a walk ends even over empty chunks.
    return ChunkAt(input, previous.End() + previous.size % 2, parent.End());
}

std::optional<Chunk> FindChunk(RiffInput input, const Chunk& parent, uint32_t id) {
    return Find(input, parent, [&](const Chunk& chunk) { return chunk.id == id; });
}

std::optional<Chunk> FindList(RiffInput input, const Chunk& parent, uint32_t type) {
    return Find(input, parent, [&](const Chunk& chunk) {
        return chunk.id == FourCC("LIST") && chunk.type == type;
    });
}

OpenChunk::OpenChunk(Bytes& output, uint32_t id) : output(output) {
    Append(output, BytesOf(ChunkHeader{id, 0}));
    // An offset rather than a pointer, because appending may move the output's memory.
    dataStart = output.size();
}

OpenChunk::OpenChunk(Bytes& output, uint32_t id, uint32_t type) : OpenChunk(output, id) {
    // Appended after dataStart is set, so the type counts towards the chunk's size.
    Append(output, BytesOf(type));
}

OpenChunk::~OpenChunk() noexcept(false) {
    const auto size = uint32_t(output.size() - dataStart);
    // The size field is the four bytes just before the data. It is written before padding, so the
    // pad byte counts only in an enclosing chunk.
    std::memcpy(&output[dataStart - sizeof size], &size, sizeof size);
    // During unwinding the pad is left out, since a second exception from here would end the
    // program.
    if (size % 2 && !std::uncaught_exceptions())
        output.push_back(0);
}

void AppendChunk(Bytes& output, uint32_t id, std::span<const uint8_t> data) {
    const OpenChunk chunk(output, id);
    Append(output, data);
}
