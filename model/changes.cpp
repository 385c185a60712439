/*
 * Passes an edit on to the render cache, the modified flag and the code that follows edits; a
 * changed item is handled as a change to its span.
 */
#include "model/changes.h"

#include "core/app_state.h"
#include "model/upcalls.h"

void MarkProjectModified() {
    app.projectModified = true;
}

void SpanChanged(int32_t from, int32_t to) {
    ClearRenderCache(from, to);
    MarkProjectModified();
    FollowEdit(from, to);
}

void ItemChanged(const Item& item) {
    SpanChanged(item.start, ItemEnd(item));
}

void ClearCurrentItem() {
    if (view.currentItem)
        view.currentItem->isCurrent = false;
    view.currentItem = nullptr;
    view.currentKind = SourceKind::None;
    ShowItemInfo(nullptr);
}
