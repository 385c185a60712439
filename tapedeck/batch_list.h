// The caller's list: into the grid when the window opens, and back out of it when it closes.
#pragma once

#include "mavek/batch.h"

// One of the two call-backs is set, and tells which kind of list it is.
struct CallerList {
    BatchItem* items = nullptr;
    int32_t count = 0;
    FromTapeCallback captureCallback = nullptr;
    ToTapeCallback printCallback = nullptr;
};

// Leaves the grid with one row at least.
void ImportList(const CallerList& list);

// Grows the list as needed. Without the memory for that, the rows that fit are kept.
void WriteBackRows(CallerList& list);

void HandBack(const CallerList& list);
