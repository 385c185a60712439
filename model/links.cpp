/*
 * Makes and cuts links between items, changing both ends together so that neither names the other
 * alone. Source links go through LinkSource and UnlinkSource, also when many change at once. Bulk
 * cuts work from a snapshot, because cutting alters the very lists that hold the links.
 */
#include "model/links.h"

#include "model/changes.h"
#include "model/lists.h"
#include "model/undo.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr Input bothInputs[] = {Input::A, Input::B};

// Calls `change` with the current item and each other selected video item.
bool ChangeSelectedSources(auto change) {
    Item* user = view.currentItem;
    if (!user || !IsPlaced(*user))
        return false;
    // Comes before the first change, while the links are still as undo should find them.
    RecordLinkUndo(*user);
    for (Item* item : VideoItems)
        if (item->selected && item != user)
            change(*user, *item);
    ItemChanged(*user);
    return true;
}

Input InputOf(char letter) {
    return letter == 'B' ? Input::B : Input::A;
}

} // namespace

void LinkPartners(Item& a, Item& b) {
    if (a.track == b.track || a.source != b.source)
        return;
    // Without these two calls a former partner would go on naming an item that now belongs to
    // another.
    UnlinkPartner(a);
    UnlinkPartner(b);
    a.partner = &b;
    b.partner = &a;
}

// The other side is cleared only if it names this item, so a partner that has since been paired
// elsewhere keeps its new one.
void UnlinkPartner(Item& item) {
    if (item.partner && item.partner->partner == &item)
        item.partner->partner = nullptr;
    item.partner = nullptr;
}

// The tests come before any change. A pair that is already linked on this input stays as it is,
// and the answer is still true.
bool LinkSource(Item& user, Input input, Item& source) {
    if (IsMedia(user) || IsSound(source) || &user == &source || IsParentOf(source, user))
        return false;
    AddItemToList(SourcesOf(user, input), &source);
    AddItemToList(source.users, &user);
    return true;
}

void UnlinkSource(Item& user, Input input, Item& source) {
    RemoveItemFromList(SourcesOf(user, input), &source);
    // One item may be a source on both inputs but stands once among the users, so that entry goes
    // only with the last link.
    if (!IsItemInList(&source, user.sourcesA) && !IsItemInList(&source, user.sourcesB))
        RemoveItemFromList(source.users, &user);
}

void UnlinkSourcesAndUsers(Item& item) {
    for (const Link& link : TakeLinkSnapshot({&item}))
        UnlinkSource(*link.user, link.input, *link.source);
}

void DropOutsideLinks(const ItemList& list) {
    const std::unordered_set<Item*> listed(list.begin(), list.end());
    for (const Link& link : TakeLinkSnapshot(list))
        if (!listed.contains(link.user) || !listed.contains(link.source))
            UnlinkSource(*link.user, link.input, *link.source);
}

bool LinkSelectedAsSources(char letter) {
    const Input input = InputOf(letter);
    return ChangeSelectedSources([&](Item& user, Item& item) {
        // Links first and then cuts the other input, so a refused link takes nothing away. 'S'
        // works on input A and leaves B alone.
        if (LinkSource(user, input, item) && letter != 'S')
            UnlinkSource(user, input == Input::A ? Input::B : Input::A, item);
    });
}

bool UnlinkSelectedSources(char letter) {
    return ChangeSelectedSources(
        [&](Item& user, Item& item) { UnlinkSource(user, InputOf(letter), item); });
}

// A link's user is either listed or among a listed item's users, so visiting those finds every
// link. The visited set keeps a user reached twice from recording its links twice.
LinkSnapshot TakeLinkSnapshot(const ItemList& items) {
    const std::unordered_set<Item*> listed(items.begin(), items.end());
    std::unordered_set<Item*> visited;
    LinkSnapshot links;
    const auto visit = [&](Item* user) {
        if (!visited.insert(user).second)
            return;
        for (const Input input : bothInputs) {
            const ItemList& sources = SourcesOf(*user, input);
            for (size_t position = 0; position < sources.size(); ++position)
                if (listed.contains(user) || listed.contains(sources[position]))
                    links.push_back({user, input, sources[position], position});
        }
    };
    for (Item* item : items) {
        visit(item);
        std::ranges::for_each(item->users, visit);
    }
    return links;
}

// LinkSource appends, and the rotation moves the new source to its old place. If X and Z were cut
// from X, Y, Z, X goes from the end to position 0, and Z, whose position 2 is the end, stays
// there. An unchanged size means nothing was added, so nothing may be rotated.
void RestoreLinks(const LinkSnapshot& links) {
    for (const Link& link : links) {
        ItemList& sources = SourcesOf(*link.user, link.input);
        const size_t formerCount = sources.size();
        LinkSource(*link.user, link.input, *link.source);
        if (sources.size() > formerCount && link.position < formerCount)
            std::rotate(sources.begin() + link.position, sources.end() - 1, sources.end());
    }
}
