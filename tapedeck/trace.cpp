/*
 * Holds one file between OpenTrace and CloseTrace; opening empties it, so the lines of an earlier
 * window are lost.
 */
#include "tapedeck/trace.h"

#include "common/guards.h"

#include <cstdio>

namespace {

Owned<FILE*, fclose> traceFile;

} // namespace

void OpenTrace() {
    traceFile.reset(std::fopen("debug2.txt", "w"));
}

void Trace(const char* line) {
    if (!traceFile)
        return;
    std::fputs(line, traceFile.get());
    std::fflush(traceFile.get());
}

void CloseTrace() {
    traceFile.reset();
}
