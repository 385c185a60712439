// The ruler and both areas in a plain window of this process, at 25 frames a second and 6 pixels a
// frame, and a mouse to work them with. Times are in frames.
#pragma once

#include "core/app_state.h"
#include "core/prefs.h"
#include "model/item.h"
#include "tests/support/dialogs.h"

class TimelineRig : Pinned {
public:
    TimelineRig();
    ~TimelineRig();

    DialogSpy spy;
    std::vector<int> commands; // that the main window was sent

    // A source of 100 frames whose file is not open.
    static Source& AddSource(SourceKind kind, bool video, bool sound);
    static Item& Add(Source& source, int32_t start, int32_t length, int32_t row, int32_t in = 0);

    // A place in the item's area: so many pixels from a frame, halfway down a row.
    static POINT At(const Item& item, int32_t frame, int32_t row, int pixels = 0);
    // Goes to the window that holds the mouse, or else to the one named.
    static void Mouse(HWND window, UINT message, POINT inParent, WPARAM keys = 0);
    static void Hold(const Item& item, POINT from, POINT to, WPARAM keys = 0);
    static void Drag(const Item& item, POINT from, POINT to, WPARAM keys = 0);
    static void Paint();
};

struct Placement {
    int32_t start;
    int32_t length;
    int32_t row;
    int32_t in = 0;
    bool operator==(const Placement&) const = default;
};

Placement PlacementOf(const Item& item);
std::ostream& operator<<(std::ostream& out, const Placement& placement);
