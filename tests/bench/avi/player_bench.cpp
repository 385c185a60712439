// How well the player keeps time: three segments of 640 x 480, in a window, with sound.

#include "common/text.h"
#include "tests/bench/bench.h"
#include "tests/support/faults.h"
#include "tests/support/playing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int runs = 3;

HWAVEOUT device = nullptr;
// Wine's position counts what it has passed on to the sound server, and so is ahead by the server's
// buffer from the first moment on.
int64_t samplesAhead = 0;

int64_t DevicePosition() {
    MMTIME time{.wType = TIME_SAMPLES};
    waveOutGetPosition(device, &time, sizeof time);
    return time.u.sample;
}

MMRESULT WINAPI NoteDevice(HWAVEOUT started) {
    device = started;
    const MMRESULT result = waveOutRestart(started);
    samplesAhead = DevicePosition();
    return result;
}

int32_t FrameAtSample(const ClipRecipe& recipe, int64_t sample) {
    return int32_t(sample * recipe.rate / recipe.scale / recipe.sound->nSamplesPerSec);
}

int32_t FrameHeard(const ClipRecipe& recipe) {
    return FrameAtSample(recipe, DevicePosition() - samplesAhead);
}

// Notes every few milliseconds how many frames the picture is from the sound.
void PlayToTheEnd(const MediaFile& list, const ClipRecipe& recipe, const TestWindow& window,
                  std::vector<int>& gaps) {
    EXPECT_TRUE(FILE_StartPlaying(list.module));
    for (int32_t position = 0; position < recipe.frames; position = FILE_Position(list.module, 0)) {
        if (position < 0) {
            ADD_FAILURE() << "the list ended early";
            break;
        }
        // The sound is read before and after the picture, so that a pause here counts for nothing.
        const int32_t before = FrameHeard(recipe);
        const int32_t seen = ClipFrameOf(window.Color());
        const bool deviceStillCounts = FrameAtSample(recipe, DevicePosition()) < recipe.frames - 1;
        if (position > 0 && deviceStillCounts)
            gaps.push_back(std::max({0, before - seen, seen - FrameHeard(recipe)}));
        Sleep(2);
    }
}

struct Player : MediaTest {};

} // namespace

TEST_F(Player, KeepsTime) {
    const TestWindow window({640, 480});
    for (ClipRecipe recipe :
         {ClipRecipe{.bitCount = 16, .rate = 15, .codec = FourCC("MSVC")}, ClipRecipe{.rate = 25},
          ClipRecipe{.bitCount = 16,
          .rate = 30000,
          .scale = 1001,
          .codec = FourCC("MSVC"),
          .offsetAudio = true}}) {
        const double framesPerSecond = double(recipe.rate) / recipe.scale;
        recipe.frames = int32_t(5 * framesPerSecond);
        recipe.size = {640, 480};
        recipe.sound = MakeWaveFormat(44100, 16, 2);
        const std::string path = MakeClip(folder / "clip", recipe);
        const MediaFile a = OpenMediaFile(path, "avi"), b = OpenMediaFile(path, "avi");
        const MediaFile list = OpenClipList(recipe);
        ASSERT_TRUE(AddSegment(list, a, 0, 23) && AddSegment(list, b, 23, 50) &&
                    AddSegment(list, a, 50, recipe.frames));
        const ImportPatch patch(list.module, "waveOutRestart", reinterpret_cast<void*>(NoteDevice));

        std::vector<int> gaps;
        const double seconds = Median(runs, [&] {
            EXPECT_TRUE(FILE_QueuePlaying(list.module, window));
            return SecondsFor([&] { PlayToTheEnd(list, recipe, window, gaps); });
        });
        const std::string play =
            Format("play %.4s at %.4g frames a second: ", reinterpret_cast<char*>(&recipe.codec),
                   framesPerSecond);
        Report(play + "duration off by",
               std::abs(seconds * framesPerSecond / recipe.frames - 1) * 100, "%", AtMost(2));
        ASSERT_FALSE(gaps.empty());
        Report(play + "picture from sound, at worst", std::ranges::max(gaps), "frames", AtMost(1));
        Report(play + "on the very frame", 100.0 * std::ranges::count(gaps, 0) / gaps.size(), "%");
        const auto further = std::ranges::count_if(gaps, [](int gap) { return gap > 1; });
        Report(play + "more than a frame off", 100.0 * further / gaps.size(), "%");
    }
}
