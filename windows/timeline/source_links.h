// Choosing the sources of the current transition or effect by clicking on them.
#pragma once

#include <windows.h>

#include <optional>

struct Item;

// Input and Output stand for an effect's sources 1 and 2 as well; Source is its only one.
enum class ChooseMode { Input, Output, Source };

// Of several that are on, the first.
std::optional<ChooseMode> ActiveChooseMode();
void ToggleChooseMode(ChooseMode mode);
void EndChooseModes();

struct Prompt {
    HCURSOR cursor;
    int hint;
};
Prompt ChoosePrompt(ChooseMode mode);

// Links the item to the current one, or takes that link away.
void ChooseSource(ChooseMode mode, Item& clicked, bool keepChoosing);

void SwapSources(Item& item);

// The letter that the item carries as a source of the current item, or NULL.
const char* SourceMark(const Item& item);
