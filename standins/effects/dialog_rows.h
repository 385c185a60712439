// How an effect lets the editor's standard dialog keep its parameters: it describes its rows once,
// opens the dialog with them, and reads their values at each frame.
#pragma once

#include "mavek/effect.h"
#include "mavek/param_block.h"

#include <array>

struct DialogRow {
    const char* name;
    int32_t minimum;
    int32_t maximum;
    int32_t startValue; // these two hold until the user has set the effect up
    int32_t endValue;
    uint32_t descriptor = 0;
};

// Answers whether the record has new parameters.
bool EditRows(EffectCallRecord& call, std::span<const DialogRow> rows, const char* title,
              const char* notice);

// At the record's frame. Each is within its row's range, whatever the block holds.
void ReadRows(const EffectCallRecord& call, std::span<const DialogRow> rows,
              std::span<double> values);

template <size_t count>
std::array<double, count> RowValues(const EffectCallRecord& call, const DialogRow (&rows)[count]) {
    std::array<double, count> values;
    ReadRows(call, rows, values);
    return values;
}

inline constexpr int32_t percent = 100;
