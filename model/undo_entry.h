// One step of the undo list, and how it is applied. For undo.cpp alone.
//
// Entries can be applied out of the order in which they were made, so none relies on the state it
// was made in: each looks at which of its items are placed now, and passes over the others.
#pragma once

#include "model/links.h"
#include "model/rows.h"

enum class UndoType {
    Move = 1,
    Delete = 2,
    Adjust = 3,
    Add = 5,
    GlobalMarker = 6,
    ItemMarker = 7,
    Separate = 8,
    Speed = 9,
    Link = 10,
    Cut = 11,
    Paste = 12,
};

struct ItemPosition {
    Item* item;
    int32_t start, inPoint, outPoint, row;

    bool operator==(const ItemPosition&) const = default;
};
using PositionSnapshot = std::vector<ItemPosition>;

// Of every placed item.
PositionSnapshot TakePositionSnapshot();

struct Partners {
    Item* one;
    Item* other;
};

struct UndoEntry {
    UndoType type;
    Item* item = nullptr; // the one that the menu names
    bool isUndo = true;   // otherwise applying it redoes the edit

    uint64_t serial = 0;
    std::vector<uint64_t> buildsOn; // the entries whose edits were in force when this one was made

    // The items that it takes out and puts back. One that is out lives as long as some entry has it
    // here. They have no links while they are out; these wait below.
    ItemList clipItems;

    // The other side of the edit, as far as the type needs it
    LinkSnapshot links;
    std::vector<Partners> partners;
    PositionSnapshot positions;
    LevelGraph levelGraph;
    MarkerList markers;
    uint32_t rateScale = 1;
    uint32_t rate = 1;
};

// Undoes or redoes the edit, and turns the entry around.
void ApplyUndoEntry(UndoEntry& entry);

std::string UndoMenuText(const UndoEntry& entry);

// Removes the item from all that the entry keeps.
void DropFromUndoEntry(UndoEntry& entry, const Item& item);

// The links from a transition or effect to its sources.
LinkSnapshot TakeSourceLinks(Item& user);
