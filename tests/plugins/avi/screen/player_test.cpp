/*
 * Plays lists of clip segments through the plugin and checks what reached the window, the sound
 * device and the codec. A test opens a list, adds segments of clips to it and usually hands it to
 * Play, which queues and starts it and polls the position until it turns negative. Functions put
 * in place of the plugin's imports record or fake its calls to the system. Those that take notes
 * keep them in globals, which are reset before the patch goes in.
 */
#include "tests/plugins/avi/test_codec.h"
#include "tests/support/faults.h"
#include "tests/support/ffmpeg.h"
#include "tests/support/mutation.h"
#include "tests/support/playing.h"

#include <algorithm>

namespace {

Bytes soundWritten;
int writesLeft = 0;

// Lets writesLeft buffers through to the device and fails those after them, so a test can break
// the sound in the middle of playing. A refused buffer is not noted.
MMRESULT WINAPI NoteSound(HWAVEOUT device, WAVEHDR* header, UINT size) {
    if (writesLeft-- <= 0)
        return MMSYSERR_ERROR;
    Append(soundWritten, {reinterpret_cast<uint8_t*>(header->lpData), header->dwBufferLength});
    return waveOutWrite(device, header, size);
}

// Both globals are set before the patch exists, so no write of this list meets values left by an
// earlier one. The caller holds the returned object for as long as the list plays.
ImportPatch ListenTo(const MediaFile& list, int writes = INT_MAX) {
    soundWritten.clear();
    writesLeft = writes;
    return ImportPatch(list.module, "waveOutWrite", reinterpret_cast<void*>(NoteSound));
}

// A device that says at once that it has played what it was given, as one that reports its
// buffers in bursts does for the last few.
MMRESULT WINAPI PlayAtOnce(HWAVEOUT, WAVEHDR* header, UINT) {
    header->dwFlags |= WHDR_DONE;
    return MMSYSERR_NOERROR;
}

std::vector<int> prioritiesSet;

BOOL WINAPI NotePriority(HANDLE thread, int priority) {
    prioritiesSet.push_back(priority);
    return SetThreadPriority(thread, priority);
}

struct AviPlayer : MediaTest {
    // Each clip gets a new number as its file name, so several clips of one test can be open at
    // once.
    MediaFile Clip(const ClipRecipe& recipe) {
        return OpenMediaFile(MakeClip(folder / std::to_string(++clips), recipe), "avi");
    }

    // Returns the last position before the end.
    int32_t Play(
        const MediaFile& list, const std::function<void()>& meanwhile = [] {}) {
        EXPECT_TRUE(FILE_QueuePlaying(list.module, window) && FILE_StartPlaying(list.module));
        int32_t last = -1;
        // The position may stand still or advance but not go back, until -1 marks the end. The
        // callback runs ahead of each poll, so it also runs in the round that finds the end. If
        // the first poll already finds it, the result is -1.
        EXPECT_TRUE(WaitUntil([&] {
            meanwhile();
            const int32_t position = FILE_Position(list.module, 0);
            EXPECT_TRUE(position == -1 || position >= last);
            last = std::max(last, position);
            return position < 0;
        }));
        return last;
    }

    TestWindow window;
    int clips = 0;
};

} // namespace

TEST_F(AviPlayer, TakesOnlyFilesThatItCanPlayAsTheyAre) {
    const WAVEFORMATEX sound = MakeWaveFormat(8000, 8, 1);
    const MediaFile list = OpenClipList({.sound = sound});
    // The first two cases enclose the tolerance for the rate: 1000000 / 40040 is about 24.975
    // frames a second and fits, 1000000 / 40060 is about 24.963 and does not. The others differ
    // from the list in padding, picture size or channels, or have no sound at all.
    const std::pair<ClipRecipe, bool> cases[] = {
        {{.rate = 1000000, .scale = 40040, .sound = sound, .paddingSize = 2048}, true},
        {{.rate = 1000000, .scale = 40060, .sound = sound}, false},
        {{.sound = sound, .paddingSize = 0}, false},
        {{.size = {16, 16}, .sound = sound}, false},
        {{.sound = MakeWaveFormat(8000, 8, 2)}, false},
        {{}, false},
    };
    for (const auto& [recipe, fits] : cases)
        EXPECT_EQ(FILE_CanAddToPlaylist(list.module, list.handle, Clip(recipe).handle), fits);

    // The calls above only ask, so the list is still empty and has nothing to play.
    EXPECT_FALSE(FILE_QueuePlaying(list.module, window));
    const MediaFile clip = Clip({.sound = sound});
    // A segment runs from its first frame up to, but not including, its end. So 10 to 10 is empty,
    // and 11 lies past the end of a clip of ten frames.
    EXPECT_FALSE(AddSegment(list, clip, 10, 10) || AddSegment(list, clip, -1, 3) ||
                 AddSegment(list, clip, 3, 2) || AddSegment(list, clip, 3, 11));
    EXPECT_TRUE(AddSegment(list, clip, 3, 10) && AddSegment(list, clip, 0, 1));
    // Frames 3 to 9 are seven, and frame 0 makes eight.
    EXPECT_EQ(FrameCount(list), 8);
}

TEST_F(AviPlayer, ShowsItsFramesInOrderAndEndsByItself) {
    for (ClipRecipe recipe : {ClipRecipe{}, ClipRecipe{.bitCount = 16, .codec = FourCC("MSVC")}}) {
        recipe.frames = 40;
        recipe.rate = 100;
        const MediaFile list = OpenClipList(recipe);
        const MediaFile a = Clip(recipe);
        EXPECT_TRUE(AddSegment(list, a, 2, 40));
        recipe.mark = 1;
        EXPECT_TRUE(AddSegment(list, Clip(recipe), 5, 8)); // a file may be closed first

        // The colour from before the start comes first, since the first polls may run before a
        // picture is shown.
        std::vector<COLORREF> expected{window.Color()};
        // The first segment gives frames 2 to 39. From 40 on the second clip follows with its own
        // mark: 40 - 35 = 5 up to 42 - 35 = 7.
        for (int32_t frame = 2; frame < 43; ++frame)
            expected.push_back(frame < 40 ? ClipColor(frame) : ClipColor(frame - 35, 1));
        auto seen = expected.begin();
        // The search goes on from the last match, so skipped frames are allowed. A colour that is
        // unknown or comes back from an earlier frame drives it to the end of the list, where it
        // stays. The segments have 38 + 3 = 41 frames, so the last position is at most 40.
        EXPECT_LT(Play(list, [&] { seen = std::find(seen, expected.end(), window.Color()); }), 41);
        EXPECT_NE(seen, expected.end());
        EXPECT_EQ(window.Color(), ClipColor(7, 1));
    }
}

TEST_F(AviPlayer, ASegmentBetweenKeyFramesShowsWhatItsFramesInherit) {
    const ClipRecipe recipe{.bitCount = 16, .codec = FourCC("MSVC")};
    const VideoFormat format = ClipFormat(recipe);
    std::string path = folder / "still";
    MediaFile file = CreateClip(path, recipe);
    // Frame 3 repeats frames 1 and 2 and is no key frame, so played alone it has to get its colour
    // from frames that the segment leaves out.
    for (const int32_t color : {3, 9, 9, 9})
        FILE_WriteNextVideoFrame(file.module, file.handle, ClipPixels(recipe, color).data(),
                                 &format);
    // The file has to be finished before it is opened again for reading.
    file.Close();

    const MediaFile list = OpenClipList(recipe);
    EXPECT_TRUE(AddSegment(list, OpenMediaFile(path, "avi"), 3, 4));
    Play(list);
    EXPECT_EQ(window.Color(), ClipColor(9));
}

TEST_F(AviPlayer, FfmpegsTopDownFramesPlayRightWayUp) {
    // Three frames are too few to tell a padding, so the file may join a list.
    Ffmpeg(folder, "-f lavfi -i color=c=red:s=64x48:r=25:d=0.12 -vf "
                   "drawbox=w=64:h=24:c=blue:t=fill -c:v rawvideo -pix_fmt bgr24 top.avi");
    const MediaFile list = OpenClipList({.size = {64, 48}});
    EXPECT_TRUE(AddSegment(list, OpenMediaFile(folder / "top.avi", "avi"), 0, 3));
    Play(list);
    const WindowDC dc(window);
    // The filter paints the upper 24 rows blue over red, so row 4 must be blue and row 44 red. The
    // mask drops the low three bits of each component, which turns 255 into 248 and lets small
    // rounding by the screen pass.
    EXPECT_EQ(GetPixel(dc, 32, 4) & 0xf8f8f8, RGB(0, 0, 248));
    EXPECT_EQ(GetPixel(dc, 32, 44) & 0xf8f8f8, RGB(248, 0, 0));
}

TEST_F(AviPlayer, AnInstalledCodecDrawsAtTheListsRateOrTheUserIsTold) {
    TestCodec codec;
    const ClipRecipe recipe{.bitCount = 32, .rate = 30000, .scale = 1001, .codec = testCodec};
    const MediaFile list = OpenClipList(recipe), clip = Clip(recipe);
    EXPECT_TRUE(AddSegment(list, clip, 5, 7) && AddSegment(list, clip, 7, 9));
    // The codec does not draw yet, so without decoding there is no way left to show a frame, and
    // queueing has to fail with a message.
    codec.decodes = false;
    EXPECT_FALSE(FILE_QueuePlaying(list.module, window));
    EXPECT_EQ(spy.boxes,
              (std::vector{SeenBox{"AVI file Reader/Writer",
                                   "This Playback Decompressor is unable to play in realtime."}}));

    codec.draws = true;
    Play(list);
    // The rate arrives as the exact fraction 30000 / 1001, not as a rounded number of frames.
    EXPECT_EQ(std::pair(codec.drawRate, codec.drawScale), std::pair(30000ul, 1001ul));
    constexpr DWORD delta = ICDRAW_NOTKEYFRAME;
    // The numbers are 8 times the frame number. Frame 5 needs key frame 4, which goes ahead as
    // preroll and is not meant to be shown. The second segment continues where the first stops, so
    // frame 7 needs no new preroll, and frame 8 is a key frame itself.
    EXPECT_EQ(codec.drawn,
              (std::vector<DrawnChunk>{
                  {32, ICDRAW_PREROLL}, {40, delta}, {48, delta}, {56, delta}, {64, 0}}));
}

TEST_F(AviPlayer, StopsWhetherOrNotItWasStarted) {
    // Sixty frames at one a second last a minute, so the list cannot run out by itself while the
    // test looks at it.
    const ClipRecipe recipe{.frames = 60, .rate = 1};
    const MediaFile list = OpenClipList(recipe), clip = Clip(recipe);
    EXPECT_TRUE(AddSegment(list, clip, 0, 60));
    EXPECT_TRUE(FILE_QueuePlaying(list.module, nullptr));
    EXPECT_EQ(FILE_Position(list.module, 0), 0);
    EXPECT_TRUE(FILE_Stop(list.module));
    EXPECT_EQ(FILE_Position(list.module, 0), -1);
    // Stopping also gives up the queued list, so it has to be queued again before it can start.
    EXPECT_FALSE(FILE_StartPlaying(list.module));

    EXPECT_TRUE(FILE_QueuePlaying(list.module, window) && FILE_StartPlaying(list.module));
    EXPECT_EQ(ClipFrameAt(clip, 3), 3); // reading a picture stops the player
    EXPECT_EQ(FILE_Position(list.module, 0), -1);
}

TEST_F(AviPlayer, RealTimeSoundIsThatOfItsFramesWhereverTheFileKeepsIt) {
    ClipRecipe recipe{.frames = 40, .rate = 50, .sound = MakeWaveFormat(22050, 16, 2)};
    const MediaFile list = OpenClipList(recipe), a = Clip(recipe);
    // With this set, the sound is stored apart from the pictures it belongs to, so the reader
    // cannot take both from the same place in the file.
    recipe.offsetAudio = true;
    const MediaFile b = Clip(recipe);
    EXPECT_TRUE(AddSegment(list, a, 30, 35) && AddSegment(list, b, 5, 40));
    Bytes expected;
    // Places 0 to 4 are frames 30 to 34 of the first clip. From place 5 on, the second clip's
    // frame has the same number as the place.
    for (int32_t frame = 0; frame < 40; ++frame)
        Append(expected, ClipSound(recipe, frame < 5 ? frame + 30 : frame));
    {
        const ImportPatch listener = ListenTo(list);
        // With sound, the position reaches 40, one past the last frame, before it turns negative.
        EXPECT_EQ(Play(list), 40);
        EXPECT_TRUE(soundWritten == expected);
        EXPECT_TRUE(spy.boxes.empty());
    }
    // Twenty buffers go through and the next one fails, which must end the playing early and tell
    // the user once.
    const ImportPatch failing = ListenTo(list, 20);
    EXPECT_LE(Play(list), 20);
    EXPECT_EQ(spy.boxes, (std::vector{SeenBox{"AVI file Reader/Writer",
                                              "Unable to write to Audio Out driver."}}));
}

TEST_F(AviPlayer, RealTimeAListWithSoundEndsWithItsLastFrameOnTheScreen) {
    ClipRecipe recipe{.frames = 20, .rate = 50, .sound = MakeWaveFormat(22050, 16, 1)};
    const MediaFile list = OpenClipList(recipe);
    EXPECT_TRUE(AddSegment(list, Clip(recipe), 0, 20));
    // The sound counts as played the moment it is handed over, so a player that ended with it
    // would leave before frame 19 is drawn.
    const ImportPatch early(list.module, "waveOutWrite", reinterpret_cast<void*>(PlayAtOnce));
    ASSERT_TRUE(FILE_QueuePlaying(list.module, window) && FILE_StartPlaying(list.module));
    // As closely as the editor's idle loop follows it.
    while (FILE_Position(list.module, 0) >= 0) {
    }
    EXPECT_EQ(window.Color(), ClipColor(19));
}

// The sound ends at once and the codec never shows the last frame, so the editor asks it for its
// time again and again while the play thread tells it the time.
TEST_F(AviPlayer, RealTimeTheCodecIsCalledFromOneThreadAtATime) {
    TestCodec codec;
    codec.draws = true;
    // The codec reports frame 0 for good, and each call lasts at least 2 ms, which gives calls
    // from two threads time to meet.
    codec.shownFrame = 0;
    codec.callMs = 2;
    const ClipRecipe recipe{.frames = 20,
                            .bitCount = 32,
                            .rate = 50,
                            .sound = MakeWaveFormat(22050, 16, 1),
                            .codec = testCodec};
    const MediaFile list = OpenClipList(recipe);
    EXPECT_TRUE(AddSegment(list, Clip(recipe), 0, 20));
    const ImportPatch early(list.module, "waveOutWrite", reinterpret_cast<void*>(PlayAtOnce));
    Play(list);
    // Each of the 20 frames gives one chunk, though the codec never says that it got beyond the
    // first.
    EXPECT_EQ(codec.drawn.size(), 20u);
    EXPECT_FALSE(codec.overlapped);
}

TEST_F(AviPlayer, RealTimeAListMayBeOfSoundAlone) {
    const WAVEFORMATEX sound = MakeWaveFormat(8000, 8, 1);
    MediaFile list;
    // No video format and no compressor settings are given. The clip added below does hold
    // pictures, but they must leave the window as it was.
    EXPECT_TRUE(FILE_OpenPlayList(&list.module, &list.handle, "avi", nullptr, nullptr, &sound));
    EXPECT_TRUE(AddSegment(list, Clip({.sound = sound}), 0, 3));
    const COLORREF before = window.Color();
    prioritiesSet.clear();
    {
        const ImportPatch noting(list.module, "SetThreadPriority",
                                 reinterpret_cast<void*>(NotePriority));
        EXPECT_EQ(Play(list), 3);
    }
    EXPECT_EQ(window.Color(), before);
    // Reader, the thread that counts the sound played, player: counting gives way to the others.
    EXPECT_EQ(prioritiesSet, (std::vector{THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_BELOW_NORMAL,
                                          THREAD_PRIORITY_HIGHEST}));
}

TEST_F(AviPlayer, RealTimeDamagedFilesPlayToTheirEndOrAreRefused) {
    for (ClipRecipe recipe : {ClipRecipe{.rate = 100, .sound = MakeWaveFormat(8000, 8, 1)},
                              ClipRecipe{.bitCount = 16, .rate = 100, .codec = FourCC("MSVC")}}) {
        recipe.frames = 6;
        const Bytes whole = Contents(MakeClip(folder / "whole", recipe));
        ForEachMutation(whole, 60, [&](const Bytes& damaged) {
            Store(folder / "damaged.avi", damaged);
            const MediaFile clip = OpenMediaFile(folder / "damaged.avi", "avi");
            const MediaFile list = OpenClipList(recipe);
            // Any of these steps may refuse a damaged file. Only a list that did start has to
            // reach its end.
            if (clip && AddSegment(list, clip, 0, FrameCount(clip)) &&
                FILE_QueuePlaying(list.module, window) && FILE_StartPlaying(list.module)) {
                EXPECT_TRUE(WaitUntil([&] { return FILE_Position(list.module, 0) < 0; }));
            }
            // Also reached when queueing worked but starting did not, so nothing stays queued when
            // the list and the clip are closed.
            FILE_Stop(list.module);
        });
    }
}
