#include "tapedeck/engine/runs.h"

#include "tapedeck/engine/commands.h"
#include "tapedeck/engine/deck.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/engine/seeking.h"
#include "tapedeck/engine/upcalls.h"

namespace {

constexpr int32_t prerollSeconds = 5;
constexpr int cueSettleMs = 60;
// How far past its frame a start may come. A deck that answers every frame is never later.
constexpr int32_t lateFrames = 1;

// A copy, so that typing in the grid cannot move an edit that is under way.
BatchRow batchRow{.id = noRow};

// From EDIT ON until the deck has taken the STOP behind it, even if a button ends the chain.
bool mayBeRecording = false;
// From the start of a capture or an edit until the deck has taken its end: tape and media must
// keep step meanwhile.
bool rowUnderWay = false;
// From the moment its media are ready until its last frame is in: a row that ends earlier is not
// done.
bool rowOpen = false;

void RunNextBatchRow();
void RunNextPreviewRow();
void BreakOffLateRow();

bool AdvanceToRow(bool BatchRow::*qualifies) {
    for (const BatchRow& row : AllRows()) {
        if (row.id > batchRow.id && row.*qualifies) {
            batchRow = row;
            return true;
        }
    }
    batchRow = {.id = noRow};
    return false;
}

void SendNext(TTYRoutine command) {
    deck.link->currentCommand = command;
}

void Cue(TTYRoutine cuedStep) {
    const int32_t target = batchRow.inPoint - prerollSeconds * counting.frameRate;
    ShowSeekTarget(target);
    CueUp(target);
    ArmStep(cuedStep, WATCH_EXACTLY, target);
}

void RollTape() {
    PauseEngine(cueSettleMs);
    SendNext(CmdPlay);
}

void BatchNextRowStep() {
    mayBeRecording = false;
    deck.link->onReach = nullptr;
    RunNextBatchRow();
}

// The deck's answer came later than the frame that the step waited for.
bool IsLate() {
    return WithinHalfADay(deck.lastTime - deck.link->watchTarget) > lateFrames;
}

// --- Printing, last step first

void PrintStopStep() {
    SendNext(CmdStop);
    StopRowPlaying();
    ArmStep(BatchNextRowStep, WATCH_IDLE);
}

void PrintClearPresetStep() {
    rowUnderWay = rowOpen = false;
    deck.presetFlags = 0;
    SendNext(CmdEditPreset);
    ArmStep(PrintStopStep, WATCH_IDLE);
}

void PrintEditOffStep() {
    SendNext(CmdEditOff);
    ArmStep(PrintClearPresetStep, WATCH_REACHED, batchRow.outPoint - 1);
}

void PrintBrokenOffStep() {
    SendNext(CmdEditOff);
    ArmStep(PrintClearPresetStep, WATCH_IDLE);
}

// The player puts out its first frame at once, and the deck acts on an edit command the edit delay
// after it. So the edit holds every frame played, from a frame before the in point:
//   tape     in-1   in   ...   out-2   out-1
//   frame      0     1   ...   last    as it was
void PrintStartMediaStep() {
    if (IsLate())
        return BreakOffLateRow();
    StartRowPlaying();
    ArmStep(PrintEditOffStep, WATCH_REACHED, batchRow.outPoint - deck.settings.editDelay - 1);
}

// Sent in the place of EDIT ON when the media are due at the same frame. Repeated after a refusal,
// it repeats only EDIT ON.
void EditOnThenStartMedia() {
    CmdEditOn();
    if (deck.link->onReach == PrintStartMediaStep)
        PrintStartMediaStep();
}

void PrintEditOnStep() {
    if (IsLate())
        return BreakOffLateRow();
    mayBeRecording = rowUnderWay = true;
    ArmStep(PrintStartMediaStep, WATCH_REACHED, batchRow.inPoint - 1);
    // With no edit delay the media are due at this frame too. Waiting for the deck to take EDIT ON
    // would start them a command's turn late, and starting them first would let the first frame
    // out before the deck has heard of the edit.
    const bool mediaAreDue = WithinHalfADay(deck.lastTime - deck.link->watchTarget) >= 0;
    SendNext(mediaAreDue ? EditOnThenStartMedia : CmdEditOn);
}

void PrintPresetStep() {
    SendNext(CmdEditPreset);
    ArmStep(PrintEditOnStep, WATCH_REACHED, batchRow.inPoint - deck.settings.editDelay - 1);
}

void PrintCuedStep() {
    RollTape();
    ArmStep(PrintPresetStep, WATCH_IDLE);
}

// --- Capturing

// The recorder was opened for the row's length, and ends by itself.
void CaptureStopStep() {
    rowUnderWay = rowOpen = false;
    SendNext(CmdStop);
    StopRowRecording();
    ArmStep(BatchNextRowStep, WATCH_IDLE);
}

void CaptureStartStep() {
    if (IsLate())
        return BreakOffLateRow();
    rowUnderWay = true;
    StartRowRecording();
    ArmStep(CaptureStopStep, WATCH_REACHED, batchRow.outPoint - 1);
}

void CaptureCuedStep() {
    RollTape();
    ArmStep(CaptureStartStep, WATCH_REACHED, batchRow.inPoint - 1);
}

// --- When the deck fails a row

// The times as the grid shows them, without the margins.
std::string TimeText(int32_t frames) {
    std::string text = FormatTimeCode(frames);
    text.erase(text.find_last_not_of(' ') + 1);
    return text.substr(text.find_first_not_of(' '));
}

std::string RowSpan() {
    return TimeText(batchRow.inPoint) + " to " + TimeText(batchRow.outPoint);
}

// The media are closed unfinished, which leaves the row not done. As soon as the deck takes
// commands, an edit is ended and the tape stopped, and the run goes on.
void BreakOffRow(const std::string& why) {
    ReportFailure(why + ": the row from " + RowSpan() + " is not done");
    rowUnderWay = rowOpen = false;
    ReleaseRowMedia();
    if (!batchRow.printRow)
        ArmStep(CaptureStopStep, WATCH_IDLE);
    else
        ArmStep(mayBeRecording ? PrintBrokenOffStep : PrintClearPresetStep, WATCH_IDLE);
}

void BreakOffLateRow() {
    BreakOffRow("The deck answered too late to start on time");
}

// --- Previewing

void PreviewNextRowStep() {
    deck.link->onReach = nullptr;
    RunNextPreviewRow();
}

void PreviewStopStep() {
    SendNext(CmdStop);
    ArmStep(PreviewNextRowStep, WATCH_IDLE);
}

void PreviewInStep() {
    ArmStep(PreviewStopStep, WATCH_REACHED, batchRow.outPoint - 1);
}

void PreviewCuedStep() {
    RollTape();
    ArmStep(PreviewInStep, WATCH_REACHED, batchRow.inPoint - 1);
}

// --- From row to row

void PutPointsInOrder() {
    if (batchRow.inPoint <= batchRow.outPoint)
        return;
    std::swap(batchRow.inPoint, batchRow.outPoint);
    ChangeRow(batchRow.id, [](BatchRow& row) {
        row.inPoint = batchRow.inPoint;
        row.outPoint = batchRow.outPoint;
    });
    ShowRowPoints(batchRow.id);
}

uint8_t PresetFlagsOf(const BatchRow& row) {
    return PRESET_INSERT | (row.video ? PRESET_VIDEO : 0) | (row.audio2 ? PRESET_AUDIO_2 : 0) |
           (row.audio1 ? PRESET_AUDIO_1 : 0);
}

// A button on its way ends the run before its next row. A question about that row's file, which
// the button has answered No, ends it too.
void RunNextBatchRow() {
    while (!IsButtonOnItsWay() && AdvanceToRow(&BatchRow::include)) {
        deck.presetFlags = PresetFlagsOf(batchRow);
        PutPointsInOrder();
        if (batchRow.inPoint == batchRow.outPoint)
            continue;
        if (batchRow.printRow ? QueueRowPlaying(batchRow) : QueueRowRecording(batchRow)) {
            rowOpen = true;
            return Cue(batchRow.printRow ? PrintCuedStep : CaptureCuedStep);
        }
    }
}

void RunNextPreviewRow() {
    if (AdvanceToRow(&BatchRow::selected))
        Cue(PreviewCuedStep);
}

// Leaves the tape running.
void EndChain() {
    rowUnderWay = rowOpen = false;
    if (std::exchange(mayBeRecording, false))
        SendAtOnce(CmdEditOff);
    deck.link->onReach = nullptr;
    batchRow = {.id = noRow};
}

} // namespace

void StartBatch() {
    EndChain();
    ReleaseRowMedia();
    RunNextBatchRow();
}

void StartPreview() {
    EndChain();
    ReleaseRowMedia();
    RunNextPreviewRow();
}

void AbandonRun() {
    const bool isMovingTape = mayBeRecording || deck.link->onReach;
    EndChain();
    if (isMovingTape)
        SendAtOnce(CmdStop);
    ReleaseRowMedia();
}

// The tape goes on as the button says; EDIT OFF has gone before.
void EndRunForButton() {
    if (rowOpen)
        ReportFailure("The run was stopped: the row from " + RowSpan() + " is not done");
    EndChain();
    ReleaseRowMedia();
}

void AbandonRunOfDeletedRow() {
    if (batchRow.id != noRow && RowIndex(batchRow.id) == noRow)
        AbandonRun();
}

void DeckFellSilent() {
    if (rowUnderWay)
        BreakOffRow("The deck stopped answering");
}
