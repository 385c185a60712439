/*
 * Makes damaged copies of a file for a reader to survive, and memory that shows up an access past
 * its end. Each copy is derived from its number alone, which seeds a generator that picks the
 * number, places and kinds of the blows. A failing copy can therefore be made again without those
 * before it.
 */
#include "tests/support/mutation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>

namespace {

// Values at and around the limits of 8, 16 and 32 bits, where sizes and counts overflow or change
// sign.
constexpr uint32_t awkwardValues[] = {0,       1,          2,          7,          0xff,
                                      0x100,   0x7fff,     0x8000,     0xffff,     0x10000,
                                      1000000, 0x7fffffff, 0x80000000, 0xfffffff8, 0xffffffff};

// Needs at least one byte, since the place is found modulo the size.
void Damage(Bytes& bytes, std::mt19937& random) {
    // Half of the blows go to the front, where the headers are.
    const size_t reach = random() % 2 ? bytes.size() : std::min<size_t>(bytes.size(), 256);
    const size_t at = random() % reach;
    // RIFF chunks start at even offsets, so an even place is more likely to hit a whole field.
    const size_t even = at & ~size_t(1);
    const uint32_t value = awkwardValues[random() % std::size(awkwardValues)];
    switch (random() % 8) {
    case 0: bytes.resize(at); break;
    case 1: bytes.erase(bytes.begin() + at); break;
    case 2: bytes[at] ^= 1 << random() % 8; break;
    case 3: bytes[at] = uint8_t(random()); break;
    // Near the end only the bytes that are left are overwritten. The even place is never past the
    // last byte, so at least one is.
    case 4: std::memcpy(&bytes[even], &value, std::min<size_t>(2, bytes.size() - even)); break;
    default: std::memcpy(&bytes[even], &value, std::min<size_t>(4, bytes.size() - even)); break;
    }
}

int NumberFromEnvironment(const char* name, int otherwise) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : otherwise;
}

} // namespace

void ForEachMutation(const Bytes& original, int rounds,
                     const std::function<void(const Bytes&)>& read) {
    const int first = NumberFromEnvironment("MAVEK_FIRST_MUTATION", 0);
    const int end = first + NumberFromEnvironment("MAVEK_MUTATIONS", rounds);
    // Ends at the first failure, whose trace names the seed. With that seed as
    // MAVEK_FIRST_MUTATION and MAVEK_MUTATIONS at 1, it runs alone.
    for (int seed = first; seed < end && !testing::Test::HasFailure(); ++seed) {
        SCOPED_TRACE(testing::Message() << "mutation " << seed);
        std::mt19937 random(seed);
        Bytes damaged = original;
        // One to three blows. A cut at place 0 leaves nothing to strike, which ends them early.
        for (int blows = 1 + random() % 3; blows > 0 && !damaged.empty(); --blows)
            Damage(damaged, random);
        read(damaged);
    }
}

GuardedBuffer::GuardedBuffer(size_t size) {
    constexpr size_t pageBytes = 4096;
    // Always leaves at least one byte to spare, so a size of 0 still commits a page. For 5000
    // bytes, 8192 are usable and the data starts at 3192.
    const size_t usable = (size / pageBytes + 1) * pageBytes;
    pages = static_cast<uint8_t*>(
        VirtualAlloc(nullptr, usable + pageBytes, MEM_RESERVE, PAGE_NOACCESS));
    if (!pages || !VirtualAlloc(pages, usable, MEM_COMMIT, PAGE_READWRITE))
        throw std::bad_alloc();
    // Set against the end and not the beginning, so the data is aligned only as far as its size
    // is. With a size of 0 this is the guard page itself.
    start = pages + usable - size;
}

GuardedBuffer::~GuardedBuffer() {
    VirtualFree(pages, 0, MEM_RELEASE);
}
