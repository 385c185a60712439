// The library's items by kind, and scrolling through them.
#pragma once

#include "model/records.h"

#include <optional>

bool SourceHasCompositionItems(const Source& source);

// Entry by entry, in the list's order.
ItemList CollectLibraryItemsOfKind(const SourceList& list, SourceKind kind);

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
