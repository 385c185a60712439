// The rows of the batch. The window edits them while a run reads and marks them, so they have a
// lock of their own, held only inside these functions. The window knows a row by its place; a run,
// which must outlive deletions, by its id.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct BatchRow {
    int32_t id = 0; // rises down the list
    int32_t inPoint = 0;
    int32_t outPoint = 0;
    std::string fileName;
    std::string rowFileType;
    bool selected = false;
    bool include = true;
    bool printRow = false;   // plays to tape, rather than captures from it
    bool projectRow = false; // plays the composition, rather than a file
    bool video = true;
    bool audio1 = true;
    bool audio2 = false;
    bool done = false;       // captured since the window opened
    bool inProgress = false; // its capture file is open
};

inline constexpr int32_t noRow = -1;

int RowCount();
BatchRow RowAt(int index);
std::vector<BatchRow> AllRows();
// noRow when it has been deleted.
int RowIndex(int32_t id);

// Gives the row its id.
void AppendRow(BatchRow row);
void EraseRow(int index);
void ClearRows();

// `change` must do no more than that. A row that has been deleted is passed over.
void ChangeRow(int32_t id, const std::function<void(BatchRow&)>& change);
void ChangeRowAt(int index, const std::function<void(BatchRow&)>& change);

// The name to propose after this one: "file009.avi" gives "file010.avi", "take.avi" "take001.avi".
std::string NextFileName(std::string name, const std::string& fileType);
