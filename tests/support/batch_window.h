// Working the batch window from another thread or program.
#pragma once

#include "common/guards.h"
#include "tests/support/control_text.h"

#include <string>

struct BatchDriver {
    enum Column { Number, Include, Tape, In, Out, File, Audio1, Audio2, Video, Notes };

    // Each returns when the window has acted, but for Post, which is for what opens a dialog.
    void Press(const std::string& caption) const;
    void Post(const std::string& caption) const;
    void Click(int row, Column column) const;
    // Replaces the cell's text, and leaves the cell.
    void Type(int row, Column column, const std::string& text) const;
    // Returns when the window's thread has ended.
    void Close() const;

    HWND Cell(int row, Column column) const;
    std::string Text(int row, Column column) const;
    int RowCount() const;
    COLORREF Background(int row, Column column) const; // only within the same program
    HWND TimeButton() const;
    HWND SeekField() const;
    HWND Focus() const;

    HWND window = nullptr;
};
