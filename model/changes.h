// What every edit owes the rest of the program.
#pragma once

#include "model/records.h"

// For an edit that changes neither picture nor sound.
void MarkProjectModified();

// The picture or sound of [from, to] has changed: clears that span of the render cache and marks
// the project modified.
void SpanChanged(int32_t from, int32_t to);

// The same for the item's span. Around a move or a trim, call it before and after.
void ItemChanged(const Item& item);

// No item is current any more, and the floater shows none.
void ClearCurrentItem();
