// The classes, columns and measures of the batch window.
#pragma once

#include <array>

inline constexpr char topClass[] = "topclass";
inline constexpr char panelClass[] = "deckWndClass";
inline constexpr char rowClass[] = "lineclass";
inline constexpr char editCellClass[] = "MYEDIT2";
inline constexpr char boxCellClass[] = "MYBUTTON";

enum Column {
    NUMBER_COLUMN,
    INCLUDE_COLUMN,
    TAPE_COLUMN,
    IN_COLUMN,
    OUT_COLUMN,
    FILE_COLUMN,
    AUDIO_1_COLUMN,
    AUDIO_2_COLUMN,
    VIDEO_COLUMN,
    NOTES_COLUMN,
    COLUMN_COUNT
};

// A cell's control id is this plus its column.
inline constexpr int firstCellId = 50;

struct ColumnLayout {
    const char* header;
    int left;
    int width;
};

inline constexpr std::array<ColumnLayout, COLUMN_COUNT> columns{{
    {"", 0, 40},
    {"C", 40, 20},
    {"Tape", 60, 100},
    {"In", 160, 100},
    {"Out", 260, 100},
    {"File", 360, 175},
    {"A1", 535, 20},
    {"A2", 555, 20},
    {"V", 575, 20},
    {"Notes", 595, 200},
}};

inline constexpr int barHeight = 85;
inline constexpr int headerHeight = 25;
inline constexpr int rowHeight = 25;
inline constexpr int rowWidth = 845;

inline constexpr char zeroTimeText[] = " 0:00:00.00";
