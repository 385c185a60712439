#include "core/upcalls.h"
#include "model/upcalls.h"
#include "render/upcalls.h"
#include "tests/render/support/composition.h"

Upcalls upcalls;

void DrawPositionMarker(HDC, int32_t time) {
    if (upcalls.onMarker)
        upcalls.onMarker(time);
}

void PreviewItemFrame(Item&, int32_t) {
    upcalls.previewedDepths.push_back(0);
}

void DisplayPreviewFrame(HWND, HDC, void*, const VideoFormat& format) {
    upcalls.previewedDepths.push_back(format.header.biBitCount);
}

bool IsItemDragUnderWay() {
    return false;
}

void DiscardWaveBitmap(Item&) {}
void MoveItemWindow(Item&) {}
void ClipItemWindow(Item&) {}
void UpdateItemWindows() {}
void RefreshRuler() {}
void DisableItemMenus() {}
void ShowItemInfo(const Item*) {}
void ResetLibraryCells() {}
void ForgetPrintList() {}
void ApplyOutputSettings(int32_t, int32_t) {}
