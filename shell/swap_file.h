// The start-up check for a swap file so large that it makes Windows 3.1 unstable.
#pragma once

#include <cstdint>

struct HostFacts {
    int majorVersion;
    int minorVersion;
    uint64_t physicalBytes;
    uint64_t virtualBytes;
};

HostFacts ReadHostFacts();

// Offers to shrink such a file. False when the user has agreed: the program must then end.
bool CheckSwapFileSize(const HostFacts& host = ReadHostFacts());
