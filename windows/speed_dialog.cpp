/*
 * Asks for a media item's new frame rate in a modal dialog and applies it. ChangeItemSpeed holds a
 * SpeedChoice on its stack and passes its address to the dialog, whose handlers reach it through
 * DWLP_USER. Typing changes only the control; a scroll step or OK writes newFps. After OK the undo
 * entry is recorded, the rate is set, and the item's times and level graph are brought into line
 * with it.
 */
#include "windows/speed_dialog.h"

#include "common/dialog_controls.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/time.h"
#include "model/item_times.h"
#include "model/source.h"
#include "model/undo.h"
#include "windows/dialog_ids.h"

#include <algorithm>

namespace {

constexpr double minRate = 1;
constexpr double maxRate = 32000;
constexpr float maxFramesPerSecond = 30; // a faster source holds fields
constexpr uint32_t microsecondsPerSecond = 1'000'000;

constexpr struct {
    const char* name;
    const char* rate;
} namedRates[] = {
    {"Film", "24"}, {"NTSC (American Video)", "29.97002617"}, {"PAL (European Video)", "25"}};

struct SpeedChoice {
    float sourceFps;
    float newFps;
};

SpeedChoice& ChoiceOf(HWND dialog) {
    // Valid only after Open has stored the pointer. The struct outlives the dialog, because
    // DialogBoxParamA returns only when the dialog has ended.
    return *reinterpret_cast<SpeedChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

std::string RateText(double rate) {
    return Format("%f", rate);
}

void Open(HWND dialog, LPARAM choice) {
    SetWindowLongPtrA(dialog, DWLP_USER, choice);
    const auto [sourceFps, newFps] = ChoiceOf(dialog);
    // A source of 50 is shown as 25, one of 25 as it is.
    const std::string shown = RateText(sourceFps > maxFramesPerSecond ? sourceFps / 2 : sourceFps);
    SetControlText(dialog, IDC_SOURCE_RATE, shown);
    AddToCombo(dialog, IDC_NEW_RATE, shown);
    for (const auto& named : namedRates)
        AddToCombo(dialog, IDC_NEW_RATE, named.rate);
    SetControlText(dialog, IDC_NEW_RATE, RateText(newFps));
}

void TakeRate(HWND dialog, int step) {
    float& rate = ChoiceOf(dialog).newFps;
    // Text that is no number counts as the last rate taken. From 25 a step of 1 gives 26, and from
    // 1 a step of -1 stays at 1. A step of 0 only reads and clamps.
    rate = float(
        std::clamp(ControlReal(dialog, IDC_NEW_RATE).value_or(rate) + step, minRate, maxRate));
}

void StepRate(HWND dialog, int step) {
    TakeRate(dialog, step);
    SetControlText(dialog, IDC_NEW_RATE, RateText(ChoiceOf(dialog).newFps));
}

// A text that is neither a number nor a name stays: it may be the beginning of a name.
void FollowTyping(HWND dialog) {
    const std::string text = ControlText(dialog, IDC_NEW_RATE);
    if (EqualIgnoringCase(text, "Original Rate"))
        SetControlText(dialog, IDC_NEW_RATE, RateText(ChoiceOf(dialog).sourceFps));
    for (const auto& [name, rate] : namedRates) {
        if (EqualIgnoringCase(text, name))
            SetControlText(dialog, IDC_NEW_RATE, rate);
    }
    // Read again, since a name may just have been replaced by its number. An entry of 0.5 becomes
    // 1, and 40000 becomes 32000.
    const std::optional<double> rate = ControlReal(dialog, IDC_NEW_RATE);
    if (rate && (*rate < minRate || *rate > maxRate))
        SetControlText(dialog, IDC_NEW_RATE, RateText(std::clamp(*rate, minRate, maxRate)));
}

void FollowCommand(HWND dialog, int id, int notification) {
    if (id == IDC_NEW_RATE && notification == CBN_EDITCHANGE) {
        FollowTyping(dialog);
    } else if (id == IDOK) {
        // The rate must be taken while the control still exists; Cancel leaves it out, and its
        // result of 0 makes ChangeItemSpeed return before it touches the item.
        TakeRate(dialog, 0);
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, 0);
    }
}

} // namespace

bool ChangeItemSpeed(Item& item) {
    // The item's rate counts the frames of this variant, whichever set is active.
    const MediaFile& file = item.source->file[MainVariant(*item.source)];
    VideoFormat format{};
    CompressorSettings stream{};
    if (!FILE_GetOrigVideoFormat(file.module, file.handle, &format, &stream))
        return false;
    SpeedChoice choice{RateToThreeDecimals(stream.rate, stream.scale),
                       RateToThreeDecimals(item.rate, item.rateScale)};
    if (DialogBoxParamA(app.appInstance, "CHANGEVIDEOSPEED", app.mainWindow, SetItemSpeedDlgProc,
                        LPARAM(&choice)) != IDOK)
        return false;

    // Comes before the changes, so that the entry can hold the old rate.
    RecordSpeedUndo(item);
    item.rate = microsecondsPerSecond;
    // The rate is kept as a fraction over a million: 25 frames per second give a scale of 40000
    // microseconds.
    item.rateScale = MicrosecondsPerFrame(choice.newFps);
    RemeasureAfterSpeedChange(item);
    // Must follow the re-measuring, which brings sourceLength up to date for the new rate.
    SetGraphLength(item.levelGraph, item.sourceLength);
    return true;
}

MAVEK_EXPORT INT_PTR CALLBACK SetItemSpeedDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                  LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG: Open(dialog, lParam); return TRUE;
    case WM_COMMAND: FollowCommand(dialog, LOWORD(wParam), HIWORD(wParam)); break;
    case WM_VSCROLL: StepRate(dialog, LOWORD(wParam) == SB_LINEUP ? 1 : -1); break;
    }
    return FALSE;
}
