/*
 * Keeps the batch list in one vector under one mutex, and makes up the file name that follows a
 * given one. What a caller reads is a copy, which may be out of date once the lock is let go.
 * Edits are therefore made in place, by a function that runs under the lock. The naming functions
 * share no state and take no lock.
 */
#include "tapedeck/engine/rows.h"

#include <algorithm>
#include <mutex>

namespace {

std::mutex rowLock;
std::vector<BatchRow> rows;
// ClearRows leaves this alone, so an id held from a cleared row does not match a newer one.
int32_t nextId = 0;

constexpr char digits[] = "0123456789";
constexpr char firstNumber[] = "001";

// Counts on in the text itself, which keeps leading zeros and takes a number of any length.
void IncreaseNumber(std::string& text, size_t first, size_t last) {
    // Starts one past the last digit and tests before stepping down, so that first may be 0.
    // "take199" turns both nines to 0 and the 1 to 2.
    for (size_t place = last + 1; place-- > first;) {
        if (text[place] != '9') {
            ++text[place];
            return;
        }
        text[place] = '0';
    }
    // Reached when each digit was a 9: "999" has become "000" and grows to "1000".
    text.insert(first, 1, '1');
}

} // namespace

int RowCount() {
    const std::lock_guard lock(rowLock);
    return int(rows.size());
}

BatchRow RowAt(int index) {
    const std::lock_guard lock(rowLock);
    return rows[index];
}

std::vector<BatchRow> AllRows() {
    const std::lock_guard lock(rowLock);
    return rows;
}

int RowIndex(int32_t id) {
    const std::lock_guard lock(rowLock);
    const auto row = std::ranges::find(rows, id, &BatchRow::id);
    return row == rows.end() ? noRow : int(row - rows.begin());
}

void AppendRow(BatchRow row) {
    const std::lock_guard lock(rowLock);
    row.id = nextId++;
    rows.push_back(std::move(row));
}

void EraseRow(int index) {
    const std::lock_guard lock(rowLock);
    rows.erase(rows.begin() + index);
}

void ClearRows() {
    const std::lock_guard lock(rowLock);
    rows.clear();
}

// The mutex is not recursive, so a change that called RowAt, say, would lock it twice.
void ChangeRow(int32_t id, const std::function<void(BatchRow&)>& change) {
    const std::lock_guard lock(rowLock);
    if (const auto row = std::ranges::find(rows, id, &BatchRow::id); row != rows.end())
        change(*row);
}

void ChangeRowAt(int index, const std::function<void(BatchRow&)>& change) {
    const std::lock_guard lock(rowLock);
    change(rows[index]);
}

// Only the file's own name counts: a digit of the drive or of a folder would name another place.
std::string NextFileName(std::string name, const std::string& fileType) {
    // With no separator npos + 1 wraps to 0, and the whole name counts.
    const size_t start = name.find_last_of(":\\/") + 1;
    const size_t last = name.find_last_of(digits);
    const size_t dot = name.rfind('.');
    if (last != name.npos && last >= start)
        IncreaseNumber(name, name.find_last_not_of(digits, last) + 1, last);
    else if (dot != name.npos && dot >= start)
        name.insert(dot, firstNumber);
    else
        name += firstNumber + ("." + fileType);
    return name;
}
