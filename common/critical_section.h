// A recursive lock for std::lock_guard. Unlike the standard library's it gives back all that it
// took, which matters in a library that is loaded and unloaded around single calls.
#pragma once

#include "common/guards.h"

class CriticalSection : Pinned {
public:
    CriticalSection() { InitializeCriticalSection(&section); }
    ~CriticalSection() { DeleteCriticalSection(&section); }
    void lock() { EnterCriticalSection(&section); }
    void unlock() { LeaveCriticalSection(&section); }

private:
    CRITICAL_SECTION section;
};
