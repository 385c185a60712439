// The current item, the selection, and the menu commands that depend on them.
#pragma once

struct Item;

// Takes an item of the composition or of the Library, or NULL. The old and the new item are
// repainted, and the floater and the menus follow. The selection stays.
void SetCurrentItem(Item* item);

// Makes a composition item current, and selects only it and its partner.
void MakeItemCurrent(Item& item);

// Selects or deselects the item with its partner.
void SelectItem(Item& item, bool selected);

// In both areas and in the Library. Answers how many composition items were selected.
int DeselectAllItems();

// The item is read only when enabling.
void EnableMediaMenus(bool enable, const Item* item = nullptr);
void EnableTransitionMenus(bool enable);
void EnableEffectMenus(bool enable, const Item* item = nullptr);
void DisableItemMenus();
