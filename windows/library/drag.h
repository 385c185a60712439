// How a picture cell tells the main window about the library item that is being dragged.
#pragma once

#include <windows.h>

struct Item;

// The wParam of all three messages, which go to every top-level window.
inline constexpr WPARAM DRAG_MESSAGE_TAG = 22222;

struct DragMessages {
    UINT begin = 0;   // sent when the drag starts
    UINT moved = 0;   // sent for each move of the mouse, and once more when a drag is called off
    UINT dropped = 0; // posted when the button is released

    // True while the button is held. A `moved` that finds it false ends a drag without a drop.
    bool libraryDragging = false;
    // Outlasts the drag for the posted drop, whose receiver sets it back to NULL.
    Item* draggedLibraryItem = nullptr;
};

inline DragMessages drag;

inline void RegisterDragMessages() {
    drag.moved = RegisterWindowMessageA("WM_DRAGGING_TO_DROP");
    drag.dropped = RegisterWindowMessageA("WM_DRAGGING_DROPPPED");
    drag.begin = RegisterWindowMessageA("WM_DRAGGING_TO_DROP_BEGIN");
}
