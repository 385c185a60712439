// The batch window: a bar of deck buttons over a grid of rows. All of it belongs to one thread.
#pragma once

#include "common/guards.h"
#include "tapedeck/engine/rows.h"
#include "tapedeck/engine/settings.h"
#include "tapedeck/window/layout.h"

#include <vector>

struct DeckWindowState {
    HWND window = nullptr;
    HWND gridPanel = nullptr;
    std::vector<HWND> rowWindows; // one for each row
    DeckSettings settings;
    POINT scroll{};
    int focusRow = 0;
    int focusColumn = TAPE_COLUMN;
    bool editing = false; // arrows and spaces go to the cell
    // The ids of the rows from which a click with Shift extends.
    int32_t selectionAnchor = noRow;
    int32_t includeAnchor = noRow;
    bool showsDropFrame = false;
};
extern DeckWindowState batch;

// The window, still hidden and without rows, and its classes.
class BatchWindow : Pinned {
public:
    BatchWindow();
    ~BatchWindow();
    explicit operator bool() const { return batch.window && batch.gridPanel; }
};

HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, RECT place,
                 int id = 0);
