// An empty project at 25 frames a second, with real media files and no windows.
#pragma once

#include "core/app_state.h"
#include "core/prefs.h"
#include "model/clipboard.h"
#include "model/item.h"
#include "model/rows.h"
#include "model/source.h"
#include "model/undo.h"
#include "tests/model/support/upcalls.h"
#include "tests/support/clips.h"

struct Composition : MediaTest {
    Composition();
    ~Composition() override;

    // Each makes its file, and the entry for it, when it is first asked for.
    Source& Clip(const std::string& name = "clip", ClipRecipe recipe = {.frames = 50});
    Source& Talk();  // two seconds of pictures and sound
    Source& Music(); // two seconds of sound
    Source& Plugin(const std::string& fileName);

    // Puts an item over [start, end) without pushing anything aside.
    Item& Put(Source& source, const std::string& name, int32_t row, int32_t start, int32_t end);

    // As the user drops a transition or effect, 200 ms long.
    Item* Drop(const std::string& pluginFile, int32_t row, int32_t start);

    std::vector<std::string> UndoMenu() const;
    void Undo() { UndoToEntry(undoCommandId - IDM_UNDO_FIRST); }
    void Redo() { UndoToEntry(redoCommandId - IDM_UNDO_FIRST); }

    HMENU undoMenu = CreatePopupMenu();
};

void Select(const ItemList& items);

// "name:row@start" for each, in the order of the names.
std::string Layout(const ItemList& items);

// Everything about the placed items that an edit can change, whatever their order in the lists.
std::string DescribeComposition();

// Whether the render cache has been told about all of [from, to] since the record was cleared.
bool WasCleared(int32_t from, int32_t to);

// The two link rules, and that every list holds live items of its own kind, each once.
testing::AssertionResult IsModelSound();
