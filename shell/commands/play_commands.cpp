// Playing the composition, and Edit > Goto.

#include "shell/commands/commands.h"

#include "common/geometry.h"
#include "core/app_state.h"
#include "core/playback.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "core/view.h"
#include "render/play_list.h"
#include "windows/playing.h"
#include "windows/preview.h"
#include "windows/timeline/ruler.h"

#include <algorithm>

namespace {

// The same command starts and stops. While playing, the span is ignored; otherwise playing starts
// only if the list could be built.
void PlayOrStop(TimeSpan span) {
    if (playback.playing)
        StopPlaying();
    else if (BuildPlaybackList(span))
        StartPlaying(span.start);
}

void BringIntoView(Reveal where, int viewPixels) {
    const int32_t frames = FramesInPixels(viewPixels);
    // Both ends count as visible: with 50 frames from frame 100, positions 100 to 150 leave the
    // view alone and 151 scrolls it.
    if (view.position >= view.firstVisibleFrame && view.position - frames <= view.firstVisibleFrame)
        return;
    // For position 200 and 50 frames the view then starts at 199, 151 or 175. Near the beginning
    // the result is held at 0.
    const int32_t framesBefore = where == Reveal::AtLeftEdge    ? 1
                                 : where == Reveal::AtRightEdge ? frames - 1
                                                                : frames / 2;
    view.firstVisibleFrame = std::max(view.position - framesBefore, 0);
    RefreshTimeline();
}

int RulerWindowWidth() {
    return Width(ScreenRect(app.rulerWindow));
}

// The position is stored first, since BringIntoView reads it. Only the lower bound is kept here,
// so stepping back from 0 stays at 0; StepForward limits the upper end itself.
void GoTo(int32_t frame, Reveal where, int viewPixels = RulerWindowWidth()) {
    view.position = std::max(frame, 0);
    BringIntoView(where, viewPixels);
    const int32_t time = FramesToMs(view.position);
    MovePlayMarker(time);
    PreviewAtTime(time);
}

void StepForward() {
    GoTo(std::min(view.position + 1, CompositionEndFrame()), Reveal::AtLeftEdge);
}

constexpr Command commands[] = {
    {IDM_PLAY_SELECTION, [] { PlayOrStop(SelectedArea()); }, keepsPlaying},
    {IDM_PLAY_PROJECT, [] { PlayOrStop(WholeComposition()); }, keepsPlaying},
    {IDM_STEP_FORWARD, StepForward},
    {IDM_STEP_BACK, [] { GoTo(view.position - 1, Reveal::AtRightEdge); }},
    {IDM_GOTO_BEGINNING, [] { GoTo(0, Reveal::AtLeftEdge); }},
    {IDM_GOTO_END, [] { GoTo(CompositionEndFrame(), Reveal::Centred, view.rulerWidth); }},
};

} // namespace

const CommandTable playCommands = commands;

// Scrolls without touching the play marker or the preview.
void BringPositionIntoView(Reveal where) {
    BringIntoView(where, RulerWindowWidth());
}
