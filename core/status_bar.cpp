/*
 * Draws texts and a progress bar straight into the status bar, on a device context taken for each
 * drawing. Hint and time are painted in a single call, whereas progress runs from
 * BeginStatusProgress through any number of updates to EndStatusProgress and keeps its state in
 * one shared record, so a second job that begins replaces the text and start time of the first.
 * The bar is made by inverting pixels, so an update must touch only the strip that is new.
 */
#include "core/status_bar.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/hints.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "core/time_scale.h"
#include "core/ui.h"
#include "core/view.h"

#include <algorithm>

namespace {

constexpr size_t maxProgressText = 255;
constexpr double slowJobMs = 1000;

// From the edges of the status bar to the texts of its boxes.
constexpr RECT textInset{8, 2, 6, 6};
constexpr int hintGap = 12;    // in front of the progress box
constexpr int timeBoxLead = 4; // the time begins this much before its box's width

struct StatusProgress {
    std::string progressText;
    bool progressTextPending = false;
    DWORD progressStartTick = 0;
    RECT progressBar{}; // the strip that was inverted last
    bool drawn = false; // the box has something to clear
} progress;

int lastHintId = 0;

// The caller gives the horizontal edges. With a client bottom of 400 and a bar 24 high, the box
// runs from 378 to 394.
RECT StatusBox(const RECT& client, int left, int right) {
    return {left, client.bottom - app.statusBarHeight + textInset.top, right,
            client.bottom - textInset.bottom};
}

void DrawStatusText(HDC dc, RECT box, const std::string& text) {
    const SavedDC saved(dc);
    SelectObject(dc, ui.interfaceFont);
    SetTextColor(dc, black);
    SetBkColor(dc, midGrey);
    DrawTextA(dc, text.c_str(), -1, &box, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

} // namespace

bool ShowStatusHint(HWND window, int id, const std::string& text1, const std::string& text2) {
    if (!prefs.showStatusBar)
        return false;
    const RECT box = StatusBox(ClientRect(window), textInset.left, app.progressBox.left - hintGap);
    const WindowDC dc(window);
    // Only a change of id clears the box, and the exchange records the new id in the same step.
    if (std::exchange(lastHintId, id) != id)
        FillRect(dc, &box, ui.midGreyBrush);
    DrawStatusText(dc, box, FillIn(HintText(id), text1, text2));
    return true;
}

bool ShowStatusTime(HWND window, int32_t ms, bool clear) {
    if (!prefs.showStatusBar)
        return false;
    const RECT client = ClientRect(window);
    const RECT box = StatusBox(client, client.right - app.timeBoxWidth - timeBoxLead,
                               client.right - textInset.right);
    const WindowDC dc(window);
    // A frame number can get shorter, as from 100 to 99, and would leave an old digit behind.
    if (clear || !view.videoInSmpte)
        FillRect(dc, &box, ui.midGreyBrush);
    DrawStatusText(dc, box, FormatTimeString(ms));
    return true;
}

void BeginStatusProgress(const std::string& text) {
    progress.progressText.assign(text, 0, maxProgressText);
    progress.progressTextPending = true;
    progress.progressStartTick = GetTickCount();
}

void UpdateStatusProgress(int32_t done, int32_t total) {
    if (!prefs.showStatusBar || total < 1 || done < 1)
        return;
    const RECT& box = app.progressBox;
    RECT& bar = progress.progressBar;
    const double fraction = std::min(double(done) / total, 1.0);

    if (progress.progressTextPending) {
        // The share done is set against the time taken. A quarter done after 200 ms gives 250 >
        // 200, a job of about 800 ms, so nothing is drawn; after 300 ms it points to 1200 ms, and
        // the text appears. The unsigned tick difference stays right when the counter wraps.
        if (fraction * slowJobMs > GetTickCount() - progress.progressStartTick)
            return;
        progress.progressTextPending = false;
        // The empty bar ends one pixel left of the box, so the first right edge differs from it
        // even at zero width, and the first strip is drawn.
        bar = {box.left - 1, box.top, box.left - 1, box.bottom};
        DrawStatusText(WindowDC(app.mainWindow), box, progress.progressText);
    }
    const LONG right = box.left + LONG(Width(box) * fraction);
    if (right == bar.right)
        return;
    // The old right edge becomes the new left: from 40 to 55, only 40 to 54 is inverted. Inverting
    // the earlier part again would turn it back.
    bar.left = std::exchange(bar.right, right);
    progress.drawn = true;
    InvertRect(WindowDC(app.mainWindow), &bar);
}

void EndStatusProgress() {
    // Every frame of a render ends several jobs, most of which were too quick to draw anything.
    if (!prefs.showStatusBar || !std::exchange(progress.drawn, false))
        return;
    const RECT& box = app.progressBox;
    const WindowDC dc(app.mainWindow);
    FillRect(dc, &box, ui.midGreyBrush);
    // The first strip began one pixel left of the box, a column that FillRect does not reach.
    DrawLines(dc, ui.midGreyPen, {{box.left - 1, box.top}, {box.left - 1, box.bottom + 1}});
}
