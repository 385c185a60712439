/*
 * Stands in for the windows layer: it notes which items were moved or clipped and counts applied
 * settings, while a drag is never reported.
 */
#include "core/upcalls.h"
#include "tests/model/support/upcalls.h"

void MoveItemWindow(Item& item) {
    windowUpcalls.moved.push_back(&item);
}

void ClipItemWindow(Item& item) {
    windowUpcalls.clipped.push_back(&item);
}

void ApplyOutputSettings(int32_t, int32_t) {
    ++windowUpcalls.settingsApplied;
}

bool IsItemDragUnderWay() {
    return false;
}

void UpdateItemWindows() {}
void RefreshRuler() {}
void DisableItemMenus() {}
void ShowItemInfo(const Item*) {}
void FollowEdit(int32_t, int32_t) {}
void ResetLibraryCells() {}
void ForgetPrintList() {}
