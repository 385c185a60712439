/*
 * Draws the dialog's picture buttons and switches them on and off. The picture is chosen by the
 * control's id and state and centred on a grey face, inside a frame and a bevel of two rings that
 * looks pressed in when the button is held or disabled.
 */
#include "render/params/buttons.h"

#include "common/geometry.h"
#include "core/picture_ids.h"
#include "core/ui.h"
#include "render/params/rows.h"

namespace {

constexpr int pictureSide = 12;

// These buttons show one picture in every state, so only the frame, the bevel and the shift of the
// picture tell the states apart.
constexpr std::pair<int, int> fixedPictures[] = {
    {IDC_PARAMS_AUTOMATIC, IDB_PREVIEW_AUTOMATIC},
    {IDC_PARAMS_OVER_PLAIN, IDB_BACKGROUND_PLAIN},
    {IDC_PARAMS_OVER_WHITE, IDB_BACKGROUND_WHITE},
    {IDC_PARAMS_OVER_BLACK, IDB_BACKGROUND_BLACK},
    {IDC_PARAMS_OVER_COMPOSITION, IDB_BACKGROUND_COMPOSITION},
    {IDC_PARAMS_ZOOM_IN, IDB_ZOOM_IN},
    {IDC_PARAMS_ZOOM_OUT, IDB_ZOOM_OUT},
    {IDC_PARAMS_PATH, IDB_MOTION_PATH},
    {IDC_PARAMS_COLOR, IDB_PICK_COLOR},
    {IDC_PARAMS_FONT, IDB_FONT},
    {IDC_PARAMS_ALIGN_CENTER, IDB_ALIGN_CENTER},
    {IDC_PARAMS_ALIGN_RIGHT, IDB_ALIGN_RIGHT},
    {IDC_PARAMS_ALIGN_LEFT, IDB_ALIGN_LEFT},
};

int PictureFor(int id, bool pressed, bool disabled) {
    // Lock buttons exist for the rows, so they are recognised through their row and not by a
    // single id.
    if (RowOfControl(id, IDC_PARAMS_LOCKED))
        return disabled ? IDB_LOCKED_DISABLED : pressed ? IDB_LOCK_PRESSED : IDB_LOCKED;
    if (RowOfControl(id, IDC_PARAMS_UNLOCKED))
        return disabled ? IDB_UNLOCKED_DISABLED : pressed ? IDB_LOCK_PRESSED : IDB_UNLOCKED;
    if (id == IDC_PARAMS_PREVIEW)
        return disabled ? IDB_PREVIEW_NOW_DISABLED : IDB_PREVIEW_NOW;
    const auto entry = std::ranges::find(fixedPictures, id, &std::pair<int, int>::first);
    return entry == std::end(fixedPictures) ? 0 : entry->second;
}

} // namespace

void DrawPictureButton(const DRAWITEMSTRUCT& button) {
    const HDC dc = button.hDC;
    const bool pressed = button.itemState & ODS_SELECTED;
    const bool disabled = button.itemState & ODS_DISABLED;
    const bool sunken = pressed || disabled;

    RECT rect = button.rcItem;
    FillRect(dc, &rect, ui.midGreyBrush);
    {
        const SavedDC saved(dc);
        // The bool counts as 1, so a sunken button's picture moves one pixel right and down: in a
        // width of 24 it starts at 7 instead of 6. The end of this scope restores the origin, as
        // the bevels below are drawn in the button's own coordinates.
        OffsetViewportOrgEx(dc, rect.left + (Width(rect) - pictureSide) / 2 + sunken,
                            rect.top + (Height(rect) - pictureSide) / 2 + sunken, nullptr);
        DrawResourcePicture(dc, MAKEINTRESOURCEA(PictureFor(button.CtlID, pressed, disabled)));
    }
    const HPEN frame = disabled ? ui.skyBluePen : BlackPen();
    DrawBevel(dc, rect, frame, frame);
    for (int ring = 0; ring < 2; ++ring) {
        InflateRect(&rect, -1, -1);
        DrawBevel(dc, rect, sunken ? ui.darkGreyPen : WhitePen(),
                  sunken ? ui.midGreyPen : ui.darkGreyPen);
    }
}

void EnableButton(int id, bool enabled) {
    const HWND button = ParamsControl(id);
    // The focus has to move by hand, as Windows would leave it on the disabled window.
    if (!enabled && GetFocus() == button)
        SetFocus(ParamsControl(IDC_PARAMS_FRAME_BAR));
    EnableWindow(button, enabled);
}
