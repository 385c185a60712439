/*
 * Opens play lists in the formats of a clip recipe, adds stretches of clips to them, and gives
 * them a window whose middle pixel tells what is being shown.
 */
#include "tests/support/playing.h"

#include "common/geometry.h"

TestWindow::TestWindow(SIZE size)
    : window(CreateWindowExA(WS_EX_TOPMOST, "Static", "", WS_POPUP | WS_VISIBLE, 10, 10, size.cx,
                             size.cy, nullptr, nullptr, nullptr, nullptr)) {
    UpdateWindow(window);
}

COLORREF TestWindow::Color() const {
    const RECT area = ClientRect(window);
    // 255 becomes 248 and 204 becomes 200, so an expected colour must be masked in the same way
    // before it is compared.
    return GetPixel(WindowDC(window), Width(area) / 2, Height(area) / 2) & 0xf8f8f8;
}

MediaFile OpenClipList(const ClipRecipe& recipe) {
    const VideoFormat format = ClipFormat(recipe);
    const CompressorSettings settings = ClipSettings(recipe);
    MediaFile list;
    FILE_OpenPlayList(&list.module, &list.handle, "avi", &format, &settings,
                      recipe.sound ? &*recipe.sound : nullptr);
    return list;
}

bool AddSegment(const MediaFile& list, const MediaFile& clip, int32_t first, int32_t end) {
    return FILE_AddItemToPlayList(list.module, list.handle, clip.handle, first, end, 1, 1);
}
