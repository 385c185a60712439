/*
 * Starts the player on the list held in `playback` and sets the state by which the play marker
 * runs. PlayItem stops what is playing, builds a list of one item and starts it only if that
 * succeeds.
 */
#include "windows/playing.h"

#include "core/app_state.h"
#include "core/playback.h"
#include "mavek/media.h"
#include "model/records.h"
#include "render/play_list.h"

void StartPlaying(std::optional<int32_t> startTime) {
    SetWindowTextA(app.playButton, "STOP");
    if (app.playButton)
        RedrawWindow(app.playButton, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

    // Pictures that are still to be made would read frames, and stop the player.
    if (app.videoArea)
        RedrawWindow(app.videoArea, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    // A list that could not be queued is not started.
    const bool started = FILE_QueuePlaying(playback.playModule, app.previewWindow) &&
                         FILE_StartPlaying(playback.playModule);
    playback.playing = true;
    // Without a start time the marker is held by `paused`, and the 0 below is only a filler.
    playback.paused = !startTime;
    playback.playStartTime = startTime.value_or(0);
    if (!started)
        StopPlaying();
}

void PlayItem(const Item& item) {
    StopPlaying();
    if (BuildItemPlayList(item, playback.playModule, playback.playHandle, ActiveSet().hasAudio,
                          ActiveSet().hasVideo))
        StartPlaying(item.inComposition ? std::optional(item.start) : std::nullopt);
}
