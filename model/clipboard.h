// The editor's own clipboard. It owns its items, which are linked only among themselves, and every
// paste places clones of them. The two Paste commands are enabled while it is in use.
#pragma once

#include "model/records.h"

// What Paste would place; NULL when there is nothing to paste.
const ItemList* CurrentClip();

void ClearClipboard();

// The selected video items, each followed by its partner; then the selected lone sound items.
ItemList CollectSelection();

// These answer false, with nothing changed, when memory is short.
bool CopySelection();
bool CutSelection();

// The earliest item lands at the time, and the top item of each track on that row. With `insert`,
// a gap is opened first. False too when there is nothing to paste.
bool PasteClipboard(int32_t time, int32_t soundRow, int32_t videoRow, bool insert);

// Copies the item with its partner to the clipboard, and pastes them where they are.
bool DuplicateItem(Item& item);

// Takes the item out of the clipboard, for DeleteItem.
void DropFromClipboard(const Item& item);

// Reads a project's library into ours and its composition into the clipboard, and takes over its
// output settings. False after a message; the clipboard is then as it was.
bool MergeProject(const std::string& path);
