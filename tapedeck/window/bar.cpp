/*
 * Lays out the deck buttons and turns a click into a request to the engine or a change in the
 * grid. The buttons table is both layout and dispatch: a control's id is its index plus
 * FIRST_BUTTON_ID. Times to show come in through ShowTimeOnBar and ShowTargetOnBar and are kept
 * here just as control texts, which Mark and Seek parse back when pressed.
 */
#include "tapedeck/window/bar.h"

#include "common/dialog_controls.h"
#include "common/geometry.h"
#include "tapedeck/deck_link.h"
#include "tapedeck/engine/commands.h"
#include "tapedeck/engine/deck.h"
#include "tapedeck/engine/runs.h"
#include "tapedeck/engine/seeking.h"
#include "tapedeck/window/batch_window.h"
#include "tapedeck/window/grid.h"
#include "tapedeck/window/options_dialog.h"
#include "tapedeck/window/row_window.h"

namespace {

enum { TIME_BUTTON_ID = 100, SEEK_FIELD_ID, FIRST_BUTTON_ID };

constexpr RECT timeButtonPlace = RectAt(335, 5, 100, 30);
constexpr RECT seekFieldPlace = RectAt(485, 5, 100, 30);
constexpr int upperY = 0;
constexpr int lowerY = 45;
constexpr int buttonHeight = 40;

int32_t TimeShownBy(int id) {
    return ParseTimeCode(ControlText(batch.window, id));
}

// Every button that moves the tape ends a run.
template <TTYRoutine command>
void Queue() {
    AskEngineForButton([] { QueueCommand(command); });
}

template <int distance>
void Step() {
    AskEngineForButton([] { StepFrames(distance); });
}

template <void (*start)()>
void Run() {
    // The focused row's points are committed first, so that the run starts with them. It goes
    // through AskEngine, not through AskEngineForButton as the tape-moving buttons do.
    CommitPoints(batch.focusRow);
    AskEngine(start);
}

void Seek() {
    // The field is read here, on the window's thread; the engine gets only the number.
    AskEngineForButton([target = TimeShownBy(SEEK_FIELD_ID)] { CueUp(target); });
}

void RefreshAllPoints() {
    for (int index = 0; index < RowCount(); ++index)
        RefreshPointCells(index);
}

void ChangeOptions() {
    if (!RunDeckOptionsDialog(batch.window, batch.settings))
        return;
    // Before the refresh, since the points' texts are to be written with the new rate.
    counting.frameRate = batch.settings.frameRate;
    ApplyDeckSettings(batch.settings);
    RefreshAllPoints();
}

// Marking in and out by turns fills one row after the other.
void Mark() {
    const int index = batch.focusRow;
    // With the focus on row 4's in cell, one press sets its in point and moves to the out cell;
    // the next sets the out point and moves to row 5's in cell. A column left of the in cell marks
    // in as well.
    const bool marksIn = batch.focusColumn <= IN_COLUMN;
    const int32_t time = TimeShownBy(TIME_BUTTON_ID);
    ChangeRowAt(index, [&](BatchRow& row) { (marksIn ? row.inPoint : row.outPoint) = time; });
    RefreshPointCells(index);
    if (marksIn)
        FocusCell(index, OUT_COLUMN);
    else
        FocusNextRow(IN_COLUMN);
}

struct BarButton {
    const char* caption;
    int x;
    int y;
    int width;
    // Takes no arguments, so a command or distance is a template argument instead: the two Step
    // buttons point at two functions.
    void (*press)();
};

constexpr BarButton buttons[] = {
    {"Add", 0, upperY, 40, AddProposedRow},
    {"Del", 40, upperY, 40, DeleteSelectedRows},
    {"play", 85, upperY, 60, Queue<CmdPlay>},
    {"stop", 145, upperY, 60, Queue<CmdStop>},
    {"rew", 205, upperY, 40, Queue<CmdRewind>},
    {"ff", 245, upperY, 40, Queue<CmdFastForward>},
    {"GO", 290, upperY, 40, Run<StartBatch>},
    {"Seek", 440, upperY, 40, Seek},
    {"-1", 590, upperY, 40, Step<-1>},
    {"+1", 630, upperY, 40, Step<+1>},
    {"-10", 0, lowerY, 50, Queue<CmdJogRev10>},
    {"-3", 50, lowerY, 50, Queue<CmdJogRev3>},
    {"-1", 100, lowerY, 50, Queue<CmdJogRev1>},
    {"-1/3", 150, lowerY, 50, Queue<CmdJogRevThird>},
    {"-1/10", 200, lowerY, 50, Queue<CmdJogRevTenth>},
    {"Pause", 250, lowerY, 50, Queue<CmdPause>},
    {"1/10", 300, lowerY, 50, Queue<CmdJogFwdTenth>},
    {"1/3", 350, lowerY, 50, Queue<CmdJogFwdThird>},
    {"1", 400, lowerY, 50, Queue<CmdJogFwd1>},
    {"3", 450, lowerY, 50, Queue<CmdJogFwd3>},
    {"10", 500, lowerY, 50, Queue<CmdJogFwd10>},
    {"Eject", 560, lowerY, 50, Queue<CmdEject>},
    {"Options", 610, lowerY, 60, ChangeOptions},
    {"Preview", 670, lowerY, 60, Run<StartPreview>},
};

} // namespace

void CreateBar() {
    int id = FIRST_BUTTON_ID;
    // Ids follow the order of the table: Add gets 102, Del 103, and so on up to 125 for Preview.
    for (const BarButton& button : buttons)
        CreateChild(batch.window, "BUTTON", button.caption, BS_PUSHBUTTON,
                    RectAt(button.x, button.y, button.width, buttonHeight), id++);
    CreateChild(batch.window, "BUTTON", zeroTimeText, BS_PUSHBUTTON, timeButtonPlace,
                TIME_BUTTON_ID);
    CreateChild(batch.window, "EDIT", zeroTimeText, WS_BORDER, seekFieldPlace, SEEK_FIELD_ID);
}

void PressBarButton(int id, int notification) {
    if (notification != BN_CLICKED)
        return;
    if (id == TIME_BUTTON_ID)
        Mark();
    else if (id >= FIRST_BUTTON_ID && id < FIRST_BUTTON_ID + std::ssize(buttons))
        buttons[id - FIRST_BUTTON_ID].press();
}

bool IsSeekField(HWND window) {
    // Without the first test, a null window would match while there is no such control.
    return window && window == GetDlgItem(batch.window, SEEK_FIELD_ID);
}

// The rows are shown before the deck has said how it counts. Left so, their texts would read back
// as other frames.
void ShowTimeOnBar(int32_t frames) {
    SetControlText(batch.window, TIME_BUTTON_ID, FormatTimeCode(frames));
    const bool dropFrame = counting.dropFrame;
    // The exchange sees to it that the grid is rewritten only when the way of counting changes,
    // not at every time shown.
    if (std::exchange(batch.showsDropFrame, dropFrame) != dropFrame)
        RefreshAllPoints();
}

void ShowTargetOnBar(int32_t frames) {
    SetControlText(batch.window, SEEK_FIELD_ID, FormatTimeCode(frames));
}
