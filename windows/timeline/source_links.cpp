/*
 * Links clicked items to the current item as its sources, or unlinks them. ToggleChooseMode turns
 * on a flag in view, which ActiveChooseMode reads back, and ChooseSource then applies a click to
 * view.currentItem in the mode it is given. The click also ends that mode unless keepChoosing is
 * set. SourceMark looks through the current item's source lists to find the mark that each source
 * carries.
 */
#include "windows/timeline/source_links.h"

#include "core/app_state.h"
#include "core/command_ids.h"
#include "core/messages.h"
#include "core/ui.h"
#include "model/changes.h"
#include "model/links.h"
#include "model/lists.h"
#include "windows/timeline/item_windows.h"

namespace {

// The order is the priority that ActiveChooseMode follows when more than one flag is on.
constexpr ChooseMode allModes[] = {ChooseMode::Input, ChooseMode::Output, ChooseMode::Source};

int32_t& FlagOf(ChooseMode mode) {
    return mode == ChooseMode::Input    ? view.modeChooseInput
           : mode == ChooseMode::Output ? view.modeChooseOutput
                                        : view.modeChooseSource;
}

// The flags of the other modes stay as they are, so turning one mode on does not end another.
void SetChooseMode(ChooseMode mode, bool on) {
    FlagOf(mode) = on;
    SetCursor(on ? ChoosePrompt(mode).cursor : LoadCursor(nullptr, IDC_ARROW));
}

// An item serves at most one of the two inputs: choosing it for one first takes it from the other.
// In Source mode only input A is touched. A second click in the same mode removes the link again.
void ToggleLink(Item& user, ChooseMode mode, Item& source) {
    const Input input = mode == ChooseMode::Output ? Input::B : Input::A;
    if (mode != ChooseMode::Source)
        UnlinkSource(user, input == Input::A ? Input::B : Input::A, source);

    if (IsItemInList(&source, SourcesOf(user, input)))
        UnlinkSource(user, input, source);
    else if (!LinkSource(user, input, source))
        return;
    ItemChanged(user);
    InvalidateItemWindow(source);
}

} // namespace

std::optional<ChooseMode> ActiveChooseMode() {
    for (const ChooseMode mode : allModes)
        if (FlagOf(mode))
            return mode;
    return std::nullopt;
}

void ToggleChooseMode(ChooseMode mode) {
    SetChooseMode(mode, !FlagOf(mode));
}

// Each pass clears the very flag that was found, so the loop ends after at most one pass per mode.
void EndChooseModes() {
    while (const auto mode = ActiveChooseMode())
        SetChooseMode(*mode, false);
}

Prompt ChoosePrompt(ChooseMode mode) {
    if (mode == ChooseMode::Source)
        return {ui.chooseSourceCursor, IDC_CHOOSE_SOURCE};
    const bool first = mode == ChooseMode::Input;
    if (view.currentKind == SourceKind::Transition)
        return first ? Prompt{ui.chooseInputCursor, IDC_CHOOSE_INPUT}
                     : Prompt{ui.chooseOutputCursor, IDC_CHOOSE_OUTPUT};
    return first ? Prompt{ui.chooseSource1Cursor, IDC_CHOOSE_SOURCE_1}
                 : Prompt{ui.chooseSource2Cursor, IDC_CHOOSE_SOURCE_2};
}

// With no current item, or on a click on the current item itself, nothing happens and the mode
// stays on. After a refused circular link the mode does end, unless keepChoosing is set.
void ChooseSource(ChooseMode mode, Item& clicked, bool keepChoosing) {
    Item* user = view.currentItem;
    if (!user || user == &clicked)
        return;
    // A click in the Library makes an item current that can have no sources.
    if (IsParentOf(clicked, *user))
        ShowMessage(app.mainWindow, MessageCode::CircularReference, clicked.name, user->name);
    else if (user->inComposition)
        ToggleLink(*user, mode, clicked);
    if (!keepChoosing)
        SetChooseMode(mode, false);
}

void SwapSources(Item& item) {
    std::swap(item.sourcesA, item.sourcesB);
    ItemChanged(item);
    InvalidateRect(app.videoArea, nullptr, FALSE);
}

// List B counts only for a transition or an effect with two inputs. An item in sourcesA is marked
// "I" for a transition, "S 1" for two inputs and "S" for one.
const char* SourceMark(const Item& item) {
    const Item* user = view.currentItem;
    if (!user)
        return nullptr;
    const bool transition = user->source->kind == SourceKind::Transition;
    const bool twoInputs = transition || user->inputs == 2;
    if (twoInputs && IsItemInList(&item, user->sourcesB))
        return transition ? "O" : "S 2";
    if (IsItemInList(&item, user->sourcesA))
        return transition ? "I" : twoInputs ? "S 1" : "S";
    return nullptr;
}
