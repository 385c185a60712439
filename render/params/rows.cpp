/*
 * Keeps each parameter row's graph, value box and lock button in step. The graph control holds the
 * row's values, range and lock, and is asked for them by message; the box is only a text view of
 * the value at the graph's current time. Typing, spinning and picking a colour write to the graph
 * and then ask for a preview, while the graph's own changes come back through ShowRowValue and
 * FollowChangedGraph. Since writing a box looks like typing, fillingControls is set meanwhile.
 * SetUpRows comes first, as it shows the controls and gives the graphs their ranges.
 */
#include "render/params/rows.h"

#include "common/dialog_controls.h"
#include "common/message_box.h"
#include "common/text.h"
#include "core/time.h"
#include "core/ui.h"
#include "render/params/graph_control.h"
#include "render/params/preview.h"

#include <commdlg.h>

namespace {

constexpr int maxChannel = 255;

// Where each part lies in a COLORREF.
constexpr struct {
    uint32_t descriptor;
    int shift;
} channels[] = {{PARAM_RED, 0}, {PARAM_GREEN, 8}, {PARAM_BLUE, 16}};

int RowCount() {
    return int(paramsDialog.rows.size());
}

bool IsReal(int row) {
    return paramsDialog.rows[row].descriptor & PARAM_REAL;
}

// Every exchange with a row's graph in this code passes through here or LoadGraphPoints. The
// answer is cut to 32 bits, which suits the values, times and flags asked for.
int32_t TellGraph(int row, GraphMessage message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return int32_t(SendMessageA(RowGraph(row), message, wParam, lParam));
}

ParamRange RangeOf(int row) {
    return {TellGraph(row, GRAPH_GETMIN), TellGraph(row, GRAPH_GETMAX)};
}

// The value at the time where the graph's marker stands, not the row's first value; on an unlocked
// row it changes with that time.
int32_t CurrentValue(int row) {
    return TellGraph(row, GRAPH_GETVALUEAT, 0, TellGraph(row, GRAPH_GETCURRENTTIME));
}

void SetCurrentValue(int row, float value) {
    TellGraph(row, GRAPH_SETCURRENTVALUE, 0, ValueParam(value));
}

void WriteBox(int row, const std::string& text) {
    // An edit control reports its new text while it is being set. Without this flag
    // FollowTypedValue could take our own text for typing and send it back to the graph.
    const Override filling(paramsDialog.fillingControls, true);
    SetControlText(paramsDialog.window, IDC_PARAMS_VALUE + row, text);
    // Puts the caret behind the text, so that typing goes on at the end after a value was
    // rewritten.
    SendMessageA(ParamsControl(IDC_PARAMS_VALUE + row), EM_SETSEL, text.size(), text.size());
}

// The button's control id is its state: it moves between the locked and the unlocked series. It is
// looked up under the id of the opposite state, so a button already in the wanted state is not
// found and stays as it is, while the graph is told in either case.
void SetRowLock(int row, bool locked) {
    if (const HWND button =
            ParamsControl((locked ? IDC_PARAMS_UNLOCKED : IDC_PARAMS_LOCKED) + row)) {
        SetWindowLongPtrA(button, GWLP_ID,
                          (locked ? IDC_PARAMS_LOCKED : IDC_PARAMS_UNLOCKED) + row);
        InvalidateRect(button, nullptr, false);
    }
    TellGraph(row, GRAPH_SETLOCK, locked);
}

COLORREF ColorOfRows() {
    COLORREF color = 0;
    for (int row = 0; row < RowCount(); ++row) {
        const uint32_t descriptor = paramsDialog.rows[row].descriptor;
        const auto channel = std::ranges::find_if(
            channels, [=](const auto& candidate) { return descriptor & candidate.descriptor; });
        // Replaces this part's byte and keeps the other two: a green row at 128 puts 0x80 into
        // bits 8 to 15. Only the low 8 bits of the value count.
        if (channel != std::end(channels))
            color = (color & ~(maxChannel << channel->shift)) | uint8_t(CurrentValue(row))
                                                                    << channel->shift;
        else if (descriptor & PARAM_TEXT)
            color = paramsDialog.textColor & white;
    }
    return color;
}

} // namespace

HWND RowGraph(int row) {
    return ParamsControl(IDC_PARAMS_GRAPH + row);
}

// The ids of a series run on from firstId, one for each row. With 3 rows, firstId + 2 belongs to
// row 2 and firstId + 3 to none.
std::optional<int> RowOfControl(int id, int firstId) {
    return id >= firstId && id < firstId + RowCount() ? std::optional(id - firstId) : std::nullopt;
}

void SetUpRows() {
    for (int row = 0; row < RowCount(); ++row) {
        const ParamRow& description = paramsDialog.rows[row];
        // The lock button is looked for under its locked id, so this has to run before any row is
        // unlocked.
        for (const int firstId : {IDC_PARAMS_LOCKED, IDC_PARAMS_GRAPH, IDC_PARAMS_LABEL,
                                  IDC_PARAMS_VALUE, IDC_PARAMS_SPIN})
            ShowControl(paramsDialog.window, firstId + row, true);
        SetControlText(paramsDialog.window, IDC_PARAMS_LABEL + row, description.name);
        TellGraph(row, GRAPH_SETRANGE, description.minimum, description.maximum);
        TellGraph(row, GRAPH_SETFLAGS, 0, description.descriptor);
    }
}

// Makes a straight line from the start value to the end value over the whole time span. Equal
// values make it flat, and LoadRow then locks the row.
void SetRowDefaults(int row) {
    const ParamRow& description = paramsDialog.rows[row];
    LoadRow(row, {{0, StoredValue(float(description.startValue), IsReal(row))},
                  {paramTimeSpan, StoredValue(float(description.endValue), IsReal(row))}});
}

void LoadRow(int row, const StoredGraph& points) {
    // No points means nothing to load: the row keeps its graph and its lock.
    if (points.empty())
        return;
    const Override noPreview(paramsDialog.automaticPreview, false); // of a half-loaded block
    TellGraph(row, GRAPH_RESET);
    // Two points with one value are a flat line. With three or more, equal ends prove nothing
    // about the middle, so the row is left unlocked.
    SetRowLock(row, points.size() <= 2 && points.front().value == points.back().value);
    LoadGraphPoints(RowGraph(row), points);
    TellGraph(row, GRAPH_SETCURRENTTIME, 0, TellGraph(row, GRAPH_GETCURRENTTIME));
}

void UnlockRow(int row) {
    SetRowLock(row, false);
}

void AskToLockRow(int row) {
    // The box has no owner window; MB_TASKMODAL is what keeps the dialog from being used while the
    // question stands.
    if (ShowBox(nullptr,
                "Locking this Graph will make all values equal\nto the first value. Are you sure "
                "you\nwant to do this?",
                lockBoxCaption, MB_YESNO | MB_ICONSTOP | MB_TASKMODAL) == IDYES)
        SetRowLock(row, true);
}

namespace {

// Typing on moves a value away from 0. So a value beyond the range on the side away from 0 is final
// and may be clamped at once, while one short of the range on the side of 0 ("1" where the least
// is 2) may be the start of a value in it ("16").
bool MayComeIntoRange(double typed, ParamRange range) {
    // In a range from -50 to -10, a typed -1 may still become -16 and is left alone, but -60 is
    // final. A 3 is final as well, since no further digit brings it below 0.
    return typed >= 0 ? typed < range.minimum : typed > range.maximum;
}

// Rewrites a value out of range with the bound that it passed. Answers with the value.
double KeepToRange(int row, double typed, ParamRange range) {
    if (typed < range.minimum || typed > range.maximum)
        WriteBox(row, std::to_string(typed < range.minimum ? range.minimum : range.maximum));
    // A row of whole numbers drops the fraction toward 0, so 3.7 gives 3 and -2.5 gives -2; the
    // box keeps the typed text if it was within the range.
    return range.Clamp(IsReal(row) ? typed : std::trunc(typed));
}

// False when there was nothing left for it to take.
bool TakeValueOutOfRange(int row) {
    const std::optional<double> typed = ControlReal(paramsDialog.window, IDC_PARAMS_VALUE + row);
    const ParamRange range = RangeOf(row);
    // Values in range or beyond it were already taken by FollowTypedValue as they were typed. What
    // remains is one still short of the range: a 1 where the least is 2 now becomes 2. Text that
    // is no number is left alone.
    if (paramsDialog.fillingControls || !typed || !MayComeIntoRange(*typed, range))
        return false;
    SetCurrentValue(row, float(KeepToRange(row, *typed, range)));
    return true;
}

} // namespace

// The row keeps its value while the box holds one that may yet come into range.
void FollowTypedValue(int row) {
    // Only the box with the focus is being typed into; changes of text from elsewhere must not
    // reach the graph.
    if (paramsDialog.fillingControls || GetFocus() != ParamsControl(IDC_PARAMS_VALUE + row))
        return;
    const std::optional<double> typed = ControlReal(paramsDialog.window, IDC_PARAMS_VALUE + row);
    const ParamRange range = RangeOf(row);
    if (!typed || MayComeIntoRange(*typed, range))
        return;
    SetCurrentValue(row, float(KeepToRange(row, *typed, range)));
    PreviewIfAutomatic();
}

void TakeTypedValue(int row) {
    if (TakeValueOutOfRange(row))
        PreviewIfAutomatic();
}

// Starts no preview, unlike TakeTypedValue, since the rows are about to be read and not looked at.
void TakeTypedValues() {
    for (int row = 0; row < RowCount(); ++row)
        TakeValueOutOfRange(row);
}

void SpinRow(int row, int scrollCode) {
    // Other scroll codes, such as the SB_ENDSCROLL that follows a click, must not step the value
    // again.
    if (scrollCode != SB_LINEUP && scrollCode != SB_LINEDOWN)
        return;
    // Steps from what the box shows, even if the graph has not taken it yet, and from the graph
    // when the box holds no number. A real value keeps its fraction: 0.5 goes to 1.5. At a bound
    // the value stays there.
    const double shown =
        ControlReal(paramsDialog.window, IDC_PARAMS_VALUE + row).value_or(CurrentValue(row));
    const float value = RangeOf(row).Clamp(shown + (scrollCode == SB_LINEUP ? 1 : -1));
    SetCurrentValue(row, value);
    ShowRowValue(row, value);
    PreviewIfAutomatic();
}

void ShowRowValue(int row, float value) {
    WriteBox(row, IsReal(row) ? Format("%f", value) : std::to_string(Truncate(value)));
}

// Without automatic preview the picture only needs repainting, and only if a path is drawn on it.
// With it, a locked row has one value at all times, so the current frame will do; otherwise the
// dialog is told to scroll to the graph's current time, as if the frame bar's thumb had been put
// there.
void FollowChangedGraph(int row) {
    if (!paramsDialog.automaticPreview) {
        if (paramsDialog.pathShown && AnyRowHas(pathDescriptors))
            RepaintControl(IDC_PARAMS_RESULT);
    } else if (TellGraph(row, GRAPH_GETLOCK)) {
        PreviewIfAutomatic();
    } else {
        SendMessageA(paramsDialog.window, PARAMS_SCROLLFRAME,
                     MAKEWPARAM(SB_THUMBPOSITION, TellGraph(row, GRAPH_GETCURRENTTIME)),
                     LPARAM(ParamsControl(IDC_PARAMS_FRAME_BAR)));
    }
}

void SetRowsFromColor(COLORREF color) {
    for (int row = 0; row < RowCount(); ++row) {
        const ParamRange range = RangeOf(row);
        for (const auto& [descriptor, shift] : channels) {
            if (!(paramsDialog.rows[row].descriptor & descriptor))
                continue;
            // Scales the channel from 0..255 to the row's range. With a minimum of 0 and a span of
            // 100, a channel of 128 gives 12800 / 255 = 50. The 64-bit product keeps a wide range
            // from overflowing.
            const auto value = int32_t(range.minimum + int64_t(range.Span()) *
                                                           uint8_t(color >> shift) / maxChannel);
            WriteBox(row, std::to_string(value));
            SetCurrentValue(row, float(value));
        }
    }
}

void PickColor() {
    CHOOSECOLORA dialog{.lStructSize = sizeof dialog,
                        .hwndOwner = paramsDialog.window,
                        .rgbResult = ColorOfRows(),
                        .lpCustColors = ui.customColors,
                        .Flags = CC_RGBINIT | CC_FULLOPEN | CC_SHOWHELP};
    // On Cancel nothing of the rows or the text colour has been changed.
    if (!ChooseColorA(&dialog))
        return;
    SetRowsFromColor(dialog.rgbResult);
    // The rows hold the colour's parts as values, but a text colour has no value in a graph and is
    // kept in the dialog's state.
    if (AnyRowHas(PARAM_TEXT))
        paramsDialog.textColor = dialog.rgbResult;
    PreviewIfAutomatic();
}
