// The library's items by kind, and scrolling through them.
#pragma once

#include "model/records.h"

#include <optional>

bool SourceHasCompositionItems(const Source& source);

int CountLibraryItemsOfKind(const SourceList& list, SourceKind kind);

// Counted from 0, entry by entry in the list's order. NULL past the end.
Item* GetNthLibraryItemOfKind(const SourceList& list, int index, SourceKind kind);

struct BinView {
    int first; // the index of the item in the first cell
    int total;
    int columns;
    int visibleRows;
    int scrollRange;
};

// The first item after a scroll-bar request; nothing when the request changes nothing.
std::optional<int> ScrolledFirstItem(const BinView& bin, int code, int thumbPosition);

int ThumbPosition(const BinView& bin);
