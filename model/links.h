// Links between items. Every operation of the model keeps two rules:
//   - partners are one video item and one sound item of the same source, and name each other;
//   - Y is among X's sources exactly when X is among Y's users, and no chain of them is a circle.
#pragma once

#include "model/records.h"

// Does nothing unless the two can be partners. Any former partners are let go.
void LinkPartners(Item& a, Item& b);
void UnlinkPartner(Item& item);

enum class Input { A, B };

inline ItemList& SourcesOf(Item& user, Input input) {
    return input == Input::A ? user.sourcesA : user.sourcesB;
}

// False, with nothing changed, when the link would close a circle, the user is no transition or
// effect, or the source is sound. Neither records undo or calls ItemChanged.
bool LinkSource(Item& user, Input input, Item& source);
void UnlinkSource(Item& user, Input input, Item& source);

// Cuts the item's links to its sources and its users.
void UnlinkSourcesAndUsers(Item& item);

// Cuts those links between a listed item and one that is not listed.
void DropOutsideLinks(const ItemList& list);

// Makes the other selected video items sources of the current item, or takes them from it, with an
// undo entry. The letter is 'A' or 'B', or 'S' for an effect's only source. False without a current
// item.
bool LinkSelectedAsSources(char letter);
bool UnlinkSelectedSources(char letter);

// --- Links that are put aside, to be made again later or among clones

struct Link {
    Item* user;
    Input input;
    Item* source;
    size_t position; // among the sources of that input
};
using LinkSnapshot = std::vector<Link>;

// Every link with a listed item at either end.
LinkSnapshot TakeLinkSnapshot(const ItemList& items);

// Passes over links that LinkSource refuses.
void RestoreLinks(const LinkSnapshot& links);
