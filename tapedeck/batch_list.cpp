/*
 * Carries a caller's batch list into the grid and back out. ImportList adds a row for each item,
 * after one for the project's play list if there is one. WriteBackRows rebuilds the items from the
 * grid, and HandBack passes them to the call-back, so it must come second. The print call-back
 * being set is what makes the items be read and written as print items.
 */
#include "tapedeck/batch_list.h"

#include "common/text.h"
#include "mavek/media.h"
#include "tapedeck/engine/row_media.h"
#include "tapedeck/engine/time_code.h"
#include "tapedeck/trace.h"
#include "tapedeck/window/grid.h"
#include "tapedeck/window/layout.h"
#include "tapedeck/window/row_window.h"

#include <algorithm>

namespace {

void ImportProject() {
    int32_t frames = 0;
    FILE_GetNumVideoFrames(given.projectPlayModule, given.projectPlayList, &frames);
    // The end is summed in 64 bits and then clamped, so a late start with a long play list cannot
    // overflow.
    AddRow({.inPoint = ClampTapeTime(given.projectStart),
            .outPoint = ClampTapeTime(int64_t(given.projectStart) + frames),
            .fileName = "No File",
            .rowFileType = "No File",
            .printRow = true,
            .projectRow = true},
           firstTapeName, "Your Project");
}

void ImportItem(const BatchItem& item, bool print) {
    // An item in at 100 with length 50 and tapeOut 10 ends at 140. ItemOfRow writes back the
    // length 40 and does not fill in tapeOut.
    const int64_t printEnd = int64_t(item.tapeIn) + item.print.length - item.tapeOut;
    AddRow({.inPoint = ClampTapeTime(item.tapeIn),
            .outPoint = ClampTapeTime(print ? printEnd : item.tapeOut),
            .fileName = FieldText(item.fileName),
            .rowFileType = print && item.fileType[0] ? FieldText(item.fileType) : given.fileType,
            .include = (print ? item.print.include : item.capture.include) != 0,
            .printRow = print,
            .video = item.video != 0,
            .audio1 = item.audio1 != 0,
            .audio2 = item.audio2 != 0},
           FieldText(item.tapeName), FieldText(item.notes));
}

BatchItem ItemOfRow(int index, bool print) {
    const BatchRow row = RowAt(index);
    BatchItem item{
        .audio1 = row.audio1, .audio2 = row.audio2, .video = row.video, .tapeIn = row.inPoint};
    CopyText(item.fileName, row.fileName);
    CopyText(item.fileType, row.rowFileType);
    // Tape name and notes are read from the cells themselves, since they are not taken from the
    // row's record.
    CopyText(item.tapeName, WindowText(Cell(index, TAPE_COLUMN)));
    CopyText(item.notes, WindowText(Cell(index, NOTES_COLUMN)));
    if (print) {
        item.print = {.length = row.outPoint - row.inPoint, .include = row.include};
    } else {
        item.tapeOut = row.outPoint;
        item.capture = {.include = row.include, .done = row.done};
    }
    return item;
}

} // namespace

void ImportList(const CallerList& list) {
    if (given.projectPlayList)
        ImportProject();
    for (int32_t index = 0; index < list.count; ++index)
        ImportItem(list.items[index], list.printCallback);
    if (RowCount() == 0)
        AddProposedRow();
}

// The composition's row is made anew from its play list at every run. Handed back, it would return
// as a row that prints a file named "No File".
void WriteBackRows(CallerList& list) {
    if (list.captureCallback)
        Trace("before FromTapeCall loop\n");
    // Item n is later made from row kept[n], which closes the gap that the project's row leaves.
    std::vector<int> kept;
    for (int index = 0; index < RowCount(); ++index)
        if (!RowAt(index).projectRow)
            kept.push_back(index);
    const auto keptCount = int32_t(kept.size());
    // A list that is long enough is not reallocated; only its count drops. If growing fails,
    // pointer and count stay as they were: with 3 items and 5 rows, the first 3 rows are written.
    if (list.count >= keptCount) {
        list.count = keptCount;
    } else if (BatchItem* grown = ResizeBatchList(list.items, keptCount)) {
        list.items = grown;
        list.count = keptCount;
    }
    for (int32_t index = 0; index < list.count; ++index)
        list.items[index] = ItemOfRow(kept[index], list.printCallback);
}

void HandBack(const CallerList& list) {
    if (list.captureCallback) {
        Trace("before fromtapecall. actual call\n");
        list.captureCallback(list.items, list.count, 0);
        Trace("after fromtapecall. actual call\n");
    } else if (list.printCallback) {
        list.printCallback(list.items, list.count);
    }
}
