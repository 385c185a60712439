/*
 * Picks out library items of one kind and works out which item a bin shows first after scrolling.
 * Counting and fetching use the same filtered list, so their indexes agree. The scroll functions
 * change nothing; the caller has to store the result.
 */
#include "windows/library/bins.h"

#include "model/lists.h"

#include <algorithm>

namespace {

ItemList LibraryItemsOfKind(const SourceList& list, SourceKind kind) {
    ItemList items = CollectLibraryItems(list);
    std::erase_if(items, [&](const Item* item) { return item->source->kind != kind; });
    return items;
}

int WantedFirstItem(const BinView& bin, int code, int thumbPosition) {
    // A page is one row less than is visible, but at least one row: 4 rows of 3 columns give 9
    // items, and a single row gives 3.
    const int page = std::max(bin.visibleRows - 1, 1) * bin.columns;
    const auto hasItem = [&](int index) { return index < bin.total; };
    switch (code) {
    case SB_LINEUP: return bin.first - bin.columns;
    // Moves down if the next row has an item. With 3 columns, 9 items and the first at 6, index 9
    // is missing and the bin stays.
    case SB_LINEDOWN: return bin.first + (hasItem(bin.first + bin.columns) ? bin.columns : 0);
    case SB_PAGEUP: return bin.first - page;
    case SB_PAGEDOWN: return bin.first + (hasItem(bin.first + page) ? page : 0);
    case SB_TOP: return 0;
    case SB_BOTTOM: return hasItem(bin.first + page) ? bin.total - page : bin.first;
    case SB_THUMBPOSITION: {
        // Multiplied in 64 bits to avoid overflow. With 40 items, 4 columns and a range of 100,
        // position 50 gives item 20. Position 100 gives 40, which does not exist, so 36 is used.
        const int index = int(int64_t(thumbPosition) * bin.total / std::max(bin.scrollRange, 1));
        return hasItem(index) ? index : bin.total - bin.columns;
    }
    }
    return bin.first;
}

} // namespace

bool SourceHasCompositionItems(const Source& source) {
    return std::ranges::any_of(source.items, &Item::inComposition);
}

int CountLibraryItemsOfKind(const SourceList& list, SourceKind kind) {
    return int(LibraryItemsOfKind(list, kind).size());
}

Item* GetNthLibraryItemOfKind(const SourceList& list, int index, SourceKind kind) {
    return GetItem(LibraryItemsOfKind(list, kind), index);
}

std::optional<int> ScrolledFirstItem(const BinView& bin, int code, int thumbPosition) {
    // Going up from the top gives a negative index, which becomes 0.
    const int first = std::max(WantedFirstItem(bin, code, thumbPosition), 0);
    return first == bin.first ? std::nullopt : std::optional(first);
}

int ThumbPosition(const BinView& bin) {
    const auto rows = [&](int items) { return (items + bin.columns - 1) / bin.columns; };
    // Counts in rows, rounded up. With 40 items in 4 columns, first item 36 is 9 rows down out of
    // 9, so the thumb reaches the full range. The lower bound of 1 avoids a division by zero for a
    // bin of one row or none.
    return int(int64_t(rows(bin.first)) * bin.scrollRange / std::max(rows(bin.total) - 1, 1));
}
