/*
 * Builds play lists from items on the timeline and tells by the source of each listed frame
 * whether it was rendered into the cache or plays from a clip's own file. The tests cover what
 * forces rendering, how edits cut cached segments, and how a build ends when it is stopped or
 * refused. The cache outlives a single build, so earlier calls in a test bear on later ones.
 */
#include "core/playback.h"
#include "render/play_list.h"
#include "render/render_cache.h"
#include "tests/render/support/play_lists.h"
#include "tests/support/faults.h"

namespace {

struct PlayList : RenderTest {
    const ClipRecipe withSound{
        .frames = 20, .sound = MakeWaveFormat(22050, 16, 1), .paddingSize = 4096};
    // The same sound format as withSound, so a difference in format is no reason to render.
    PlayList() { SetOutputSound(22050, 16, 1); }

    // For each frame of the list: 'c' when it comes from the cache, '-' from a clip's own file.
    std::string Origins(int32_t firstFrame, int32_t endFrame) {
        std::string origins;
        // Building the list renders what it needs, and those segments stay in the cache after the
        // call.
        for (const ListedFrame& listed : FramesOfPlayList(firstFrame, endFrame))
            origins += std::ranges::count(RenderCacheSources, listed.source) ? 'c' : '-';
        return origins;
    }

    std::string Cached(int32_t frames) {
        std::string cached;
        for (int32_t frame = 0; frame < frames; ++frame)
            cached += FindCachedSegment(FramesToMs(frame)) ? 'c' : '.';
        return cached;
    }
};

} // namespace

TEST_F(PlayList, AStretchOfOneFrameIsNotDroppedWhereverItLies) {
    const std::string path = MakeClip(folder / "a", withSound);
    AddFile(path, {.start = 1, .length = 2});
    AddFile(path, {.start = 4, .length = 1, .inPoint = 7});
    AddFile(path, {.start = 5, .length = 2, .inPoint = 3});
    // Frames 0, 3 and 7 have no clip and are rendered. Frame 3 is a gap of one frame, and frame 4
    // a clip of one.
    EXPECT_EQ(Origins(0, 8), "c--c---c");
    EXPECT_EQ(Origins(3, 4), "c");
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(PlayList, AClipPlaysFromItsFileOnlyAsTheFileHasIt) {
    Item& clip = AddClip(withSound, {.length = 2, .inPoint = 4});
    Item& sound = *clip.partner;
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"speed", [&] { clip.rate *= 2; }},
        {"level", [&] { clip.levelGraph.back().value = 5; }},
        {"alpha", [&] { clip.useAlpha = true; }},
        {"volume", [&] { sound.levelGraph.back().value = 40; }},
        {"sound out of step", [&] { sound.inPoint -= FramesToMs(1); }},
        {"master gain", [&] { set.masterGain = 1; }},
        {"depth", [&] { set.bitDepth = 16; }},
        {"always recompress", [&] { set.compressor.recompressAlways = 1; }},
    };
    for (const auto& [what, change] : changes) {
        EXPECT_EQ(Origins(0, 2), "--");
        // The old values must be taken before the change, as they are put back at the end of each
        // turn; the next turn again expects "--".
        const Override<ItemValues> keepClip(clip, clip), keepSound(sound, sound);
        const Override keepSet(set, set);
        change();
        EXPECT_EQ(Origins(0, 2), "cc") << what;
        // Otherwise the segment rendered for this change could still serve the next turn.
        ClearRenderCache(0, unboundedLength);
    }
}

TEST_F(PlayList, WhatIsRenderedForItIsAcceptedWhateverThePaddingOrDepth) {
    AddClip(withSound, {.start = 2, .length = 2});
    for (const auto& [padding, depth] : {std::pair{0, 16}, {2, 32}, {1000, 16}, {2048, 8}}) {
        set.compressor.paddingSize = padding;
        set.bitDepth = depth;
        EXPECT_EQ(Origins(1, 6), "ccccc") << padding;
        // Frames 0 and 6 are new here, one on each side of what the call before has rendered.
        EXPECT_EQ(Origins(0, 7), "ccccccc") << padding;
    }
    EXPECT_EQ(ListFiles(folder / "MVK*").size(), 1u) << "those of other settings are gone";
}

TEST_F(PlayList, AnEditCutsItsSpanOutOfTheCache) {
    set.fps = 29.97f;
    AddClip({.frames = 12, .rate = 2997, .scale = 100}, {.start = 3, .length = 12});
    ASSERT_TRUE(RenderCacheSegment(FramesToMs(3), FramesToMs(15)));
    const auto clear = [](int32_t first, int32_t end) {
        // The end lies just short of a frame's start, so frame end itself is kept: clear(7, 9)
        // takes out 7 and 8 only.
        ClearRenderCache(FramesToMs(first), FramesToMs(end) - outPointMargin);
    };
    clear(7, 9);
    clear(0, 4);
    clear(14, 20);
    EXPECT_EQ(Cached(16), "....ccc..ccccc..");
    std::vector<int32_t> shown;
    for (const ListedFrame& listed : FramesOfPlayList(3, 15))
        shown.push_back(ClipFrameAt(listed.source->file[0], listed.frame));
    EXPECT_EQ(shown, (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // Frames 4 to 6 and 9 to 13 still share the first file. The gaps at 3, at 7 and 8, and at 14
    // were rendered anew, one file each.
    EXPECT_EQ(ListFiles(folder / "MVK*").size(), 4u);
    clear(3, 15);
    EXPECT_TRUE(RenderCacheSources.empty());
    EXPECT_EQ(ListFiles(folder / "MVK*").size(), 0u);
}

TEST_F(PlayList, EscapeEndsTheBuildAndKeepsWhatWasRendered) {
    output.showPreview = true;
    upcalls.escapeAtPreview = 3;
    EXPECT_FALSE(BuildPlayList(playback.playModule, playback.playHandle, 0, FramesToMs(6)));
    EXPECT_FALSE(playback.playModule || playback.playHandle);
    // Escape comes at the third preview, and the frame being shown then still counts as rendered.
    EXPECT_EQ(Cached(6), "ccc...");
}

TEST_F(PlayList, AClipAndItsSoundItemListTheSameFrames) {
    // From frame 14 on, six frames reach exactly to the end of the clip's twenty.
    const Item& clip = AddClip(withSound, {.length = 6, .inPoint = 14});
    for (const Item* item : {&clip, static_cast<const Item*>(clip.partner)}) {
        MediaFile list;
        ASSERT_TRUE(BuildItemPlayList(*item, list.module, list.handle, true, true));
        EXPECT_EQ(FrameCount(list), 6);
    }
}

TEST_F(PlayList, ATypeThatCannotPlaySaysSo) {
    set.fileType = "BMP";
    set.hasAudio = false;
    EXPECT_FALSE(BuildPlayList(playback.playModule, playback.playHandle, 0, 1000));
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_TRUE(spy.boxes[0].text.starts_with("Unable to open playback device."));
}

// Called through a patched import, so its parameters must match those of FILE_AddItemToPlayList.
int RefuseSegment(HMODULE, MediaHandle, MediaHandle, int32_t, int32_t, int, int) {
    return 0;
}

// The list's plug-in has its own say; the build only gives up.
TEST_F(PlayList, ASegmentThatTheListRefusesEndsTheBuildWithoutABox) {
    Item& clip = AddClip(withSound, {.length = 4});
    const ImportPatch refusing(GetModuleHandleA(nullptr), "FILE_AddItemToPlayList",
                               reinterpret_cast<void*>(RefuseSegment));
    EXPECT_FALSE(BuildPlayList(playback.playModule, playback.playHandle, 0, FramesToMs(4)));
    EXPECT_FALSE(playback.playModule || playback.playHandle);
    MediaFile list;
    EXPECT_FALSE(BuildItemPlayList(clip, list.module, list.handle, true, true));
    EXPECT_FALSE(list.module || list.handle);
    // The text is only looked up when the check fails; with no boxes at(0) would throw.
    EXPECT_TRUE(spy.boxes.empty()) << spy.boxes.at(0).text;
}
