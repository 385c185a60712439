/*
 * Hands a table of rows to the editor's dialog as separate columns, and works out each row's value
 * at a frame from the stored graphs or, without one, from the row's own start and end.
 */
#include "standins/effects/dialog_rows.h"

bool EditRows(EffectCallRecord& call, std::span<const DialogRow> rows, const char* title,
              const char* notice) {
    // Each column is a temporary that lasts until SetParamsDialog has returned, so the pointers
    // stay valid during the call.
    const auto column = [&]<class Field>(Field DialogRow::*field) {
        std::vector<Field> entries;
        for (const DialogRow& row : rows)
            entries.push_back(row.*field);
        return entries;
    };
    return SetParamsDialog(
               int32_t(rows.size()), column(&DialogRow::minimum).data(),
               column(&DialogRow::maximum).data(), column(&DialogRow::startValue).data(),
               column(&DialogRow::endValue).data(), column(&DialogRow::name).data(),
               column(&DialogRow::descriptor).data(), notice, title, &call.params) == IDOK;
}

void ReadRows(const EffectCallRecord& call, std::span<const DialogRow> rows,
              std::span<double> values) {
    const ParamBlock block = ReadParamBlock(call.params).value_or(ParamBlock{});
    const double time = ParamTimeOfFrame(call.frame, call.itemLength);
    for (size_t i = 0; i < rows.size(); ++i) {
        const DialogRow& row = rows[i];
        const bool real = row.descriptor & PARAM_REAL;
        // Graph i belongs to row i. Without one, a row from -25 to 25 stands at 0 halfway.
        const double value =
            i < block.graphs.size() && !block.graphs[i].empty()
                ? ParamValueAt(block.graphs[i], real, time)
                : std::lerp(double(row.startValue), double(row.endValue), time / paramTimeSpan);
        values[i] = std::clamp<double>(real ? value : std::trunc(value), row.minimum, row.maximum);
    }
}
