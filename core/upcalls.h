// What core needs from the layers above it.
#pragma once

// Whether the current item's window is being moved or trimmed, or is held down with the split
// tool. Defined by windows/.
bool IsItemDragUnderWay();
