// The Edit menu: undo, the clipboard, the editing modes and the rows.

#include "shell/commands/commands.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/prefs.h"
#include "core/time.h"
#include "model/clipboard.h"
#include "model/item.h"
#include "model/rows.h"
#include "model/undo.h"
#include "render/render_cache.h"
#include "shell/layout.h"
#include "windows/library/entries.h"
#include "windows/library/listing.h"
#include "windows/timeline/item_windows.h"
#include "windows/timeline/paste_markers.h"
#include "windows/timeline/selection.h"
#include "windows/timeline/track.h"

namespace {

void ShowUndoPopup() {
    // The button's rectangle is taken in screen coordinates, as TrackPopupMenu expects, and the
    // menu hangs from its lower left corner.
    const RECT button = ScreenRect(app.undoButton);
    TrackPopupMenu(UndoMenu(), TPM_LEFTALIGN, button.left, button.bottom, 0, app.mainWindow,
                   nullptr);
}

// The preference, the menu's check mark and the button show one state, so changes to the mode go
// through here to keep them in step.
void SetRelativeMode(bool on) {
    prefs.relativeMode = on;
    CheckCommand(IDM_RELATIVE_MODE, on);
    UpdateRelativeButton();
}

void ToggleSplitTool() {
    Toggle(prefs.splitTool, IDM_SPLIT_TOOL);
    UpdateSplitToolButton();
}

// The current item is let go first, since it may be among those just removed.
void ShowRemoval() {
    SetCurrentItem(nullptr);
    FillLibraryCells();
    InvalidateAreas();
}

void Cut() {
    CutSelection();
    ShowRemoval();
}

void Copy() {
    CopySelection();
    InvalidateAreas();
}

void Delete() {
    DeleteSelectedItems();
    RemoveLibraryItems(false);
    ShowRemoval();
}

void ClearCompositionWindow() {
    // Nothing has been touched yet, so cancelling the question, or a save that fails, leaves the
    // composition as it was.
    if (!OfferToSave())
        return;
    ClearComposition();
    // Frames rendered from the old items are dropped over the whole time range, since the items
    // they show are gone.
    ClearRenderCache(0, INT32_MAX);
    ShowRemoval();
}

void Duplicate() {
    if (Item* item = PlacedCurrentItem())
        DuplicateItem(*item);
}

// A row above the view becomes the first one shown. A row below it is placed one short of the
// bottom: with rows 2 to 6 in view, row 9 gives 9 - (6 - 2 - 1) = 6 as the new first row. A hidden
// track, or a clip with no row for this track, changes nothing.
void BringRowIntoView(const Track& track, int32_t row) {
    if (!track.IsShown() || row == noRow)
        return;
    if (row < track.firstVisibleRow)
        track.firstVisibleRow = row;
    else if (row > track.lastVisibleRow)
        track.firstVisibleRow =
            std::max(row - (track.lastVisibleRow - track.firstVisibleRow - 1), 0);
    UpdateItemWindows();
    SetRowScrollPos(track);
}

// Only begins the paste: the clip's topmost rows and the play position are handed on as the
// starting place. All the scrolling comes first, so that this place is in view when the paste
// begins.
void Paste(bool insert) {
    const ItemList* clip = CurrentClip();
    if (!clip)
        return;
    const int32_t videoRow = GetMinRowOfType(*clip, ItemTrack::Video);
    const int32_t soundRow = GetMinRowOfType(*clip, ItemTrack::Sound);
    BringPositionIntoView(Reveal::Centred);
    BringRowIntoView(videoTrack, videoRow);
    BringRowIntoView(soundTrack, soundRow);
    BeginPasteInsert(FramesToMs(view.position), videoRow, soundRow, insert);
}

// Down, the current item's row and those below it move; up, only those below it.
void MoveRows(int32_t delta) {
    const Item* item = PlacedCurrentItem();
    if (!item)
        return;
    const ItemList& items = TrackItems(*item);
    const auto move = delta > 0 ? InsertRowAt : ShiftRowsOfSpan;
    // The two functions are given different starting rows. For an item in row 3, moving down
    // passes 2 and moving up passes 4. The span runs from 0 to the latest end, so items at all
    // times on the track are covered.
    move(items, item->row - delta, 0, GetLatestEnd(items), delta);
    UpdateItemWindows();
}

// Posted rather than run here, so the undo is handled as a command of its own after this one has
// returned.
void Undo() {
    if (CanUndo())
        PostCommand(undoCommandId);
}

void Redo() {
    if (CanRedo())
        PostCommand(redoCommandId);
}

// An entry without a mark takes the default, stopsPlaying. Those marked keepsPlaying change no
// item in the composition.
constexpr Command commands[] = {
    {IDM_UNDO_POPUP, ShowUndoPopup},
    {IDM_UNDO, Undo},
    {IDM_REDO, Redo},
    {IDM_RELATIVE_MODE, [] { SetRelativeMode(!prefs.relativeMode); }, keepsPlaying},
    {IDM_RELATIVE_MODE_OFF, [] { SetRelativeMode(false); }, keepsPlaying},
    {IDM_CUT, Cut},
    {IDM_COPY, Copy, keepsPlaying},
    {IDM_PASTE_INSERT, [] { Paste(true); }},
    {IDM_PASTE, [] { Paste(false); }},
    {IDM_DELETE, Delete},
    {IDM_DUPLICATE, Duplicate},
    {IDM_CLEAR_COMPOSITION, ClearCompositionWindow},
    {IDM_SPLIT_TOOL, ToggleSplitTool, keepsPlaying},
    {IDM_SPLIT_TOOL_OFF, ToggleSplitTool, keepsPlaying},
    {IDM_ADD_ROW, [] { MoveRows(+1); }},
    {IDM_COMPACT_ROW, [] { MoveRows(-1); }},
};

} // namespace

// The span refers to the array without copying it, which works because the array lasts as long as
// the program.
const CommandTable editCommands = commands;

void ApplyUndoEntry(int index) {
    // The index is the entry's place in the run of undo ids. The item windows are brought up to
    // date afterwards, since undoing can change which items there are.
    UndoToEntry(index);
    UpdateItemWindows();
    SetCurrentItem(view.currentItem); // the floater and the menus follow what has become of it
}
