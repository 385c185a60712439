/*
 * Plays lists and makes recordings against the simulated card, with real sound devices or replaced
 * wave functions. Both directions go through the same steps: queue, start, wait until
 * FILE_Position turns negative, then stop. Replacements are patched into the plug-in's imports and
 * talk to the tests through the globals below, which the plug-in may touch from a thread of its
 * own; hence the lock and the atomic. Tests that say "in real time" in their names depend on the
 * clock.
 */
#include "card_test.h"

#include "tests/support/faults.h"

#include <mutex>

namespace {

std::mutex heardLock;
// Nothing empties this, so the counts and indexes in the first test hold as long as no other test
// patches in Listen.
std::vector<Bytes> heard;

// The bytes are copied before the device gets them, because the plug-in uses its buffers again.
// The lock is released before the real call, which goes through this program's own import and so
// does not come back here.
MMRESULT WINAPI Listen(HWAVEOUT device, WAVEHDR* header, UINT size) {
    {
        const std::lock_guard lock(heardLock);
        heard.emplace_back(header->lpData, header->lpData + header->dwBufferLength);
    }
    return waveOutWrite(device, header, size);
}

size_t HeardCount() {
    const std::lock_guard lock(heardLock);
    return heard.size();
}

// waveInOpen and waveOutOpen differ just in the type of the handle pointer, so with void* in its
// place one function serves for both.
MMRESULT WINAPI NoDevice(void*, UINT, const WAVEFORMATEX*, DWORD_PTR, DWORD_PTR, DWORD) {
    return MMSYSERR_NODRIVER;
}

std::atomic<bool> refused;

BOOL WINAPI RefuseWrite(HANDLE, const void*, DWORD, DWORD*, OVERLAPPED*) {
    refused = true;
    return FALSE;
}

struct CardTransport : CardTest {
    MediaFile List(const WAVEFORMATEX* wave) const {
        const CompressorSettings settings = Defaults();
        MediaFile list;
        EXPECT_TRUE(FILE_OpenPlayList(&list.module, &list.handle, "ani", &format, &settings, wave));
        return list;
    }

    // `end` is not included: 0 to 4 adds four frames, 1 to 32 adds thirty-one.
    static bool Add(const MediaFile& list, const MediaFile& item, int32_t first, int32_t end) {
        return FILE_AddItemToPlayList(list.module, list.handle, item.handle, first, end, 1, 1);
    }

    static bool WaitForEnd(const MediaFile& file) {
        return WaitUntil([&] { return FILE_Position(file.module, 0) < 0; });
    }

    static bool Record(const MediaFile& file) {
        return FILE_QueueRecording(file.module, file.handle) && FILE_StartRecording(file.module);
    }
};

} // namespace

TEST_F(CardTransport, AListPlaysItsFramesWithOneBufferOfSoundEachInRealTime) {
    const Bytes sound = Noise(4000, 5); // ends within frame 2
    const MediaFile list = List(&mono);
    // The items are temporaries that are gone after their line, so the list must be able to play
    // without them.
    EXPECT_TRUE(Add(list, Make("0:\\Loud", 4, 0, sound), 0, 4));
    EXPECT_TRUE(Add(list, Make("1:\\Silent", 32), 1, 32));
    EXPECT_EQ(FrameCount(list), 35);

    // Has to be in place before queueing, which already hands over at least 15 buffers.
    const ImportPatch patch(list.module, "waveOutWrite", reinterpret_cast<void*>(Listen));
    ASSERT_TRUE(FILE_QueuePlaying(list.module, nullptr));
    EXPECT_GE(HeardCount(), 15u);
    EXPECT_EQ(FILE_Position(list.module, 0), 0);
    EXPECT_TRUE(FILE_StartPlaying(list.module) && WaitForEnd(list));
    // The position may end before the last sound is handed over, so the count is waited for
    // separately.
    EXPECT_TRUE(WaitUntil([] { return HeardCount() == 35; }));
    EXPECT_TRUE(FILE_Stop(list.module));

    // 44100 samples at 30000/1001 frames a second make 1471.47 a frame, so frames start at 0,
    // 1471, 2943 and 4414. For frame 2, 4000 - 2943 = 1057 bytes of sound remain, and 414 bytes of
    // 0x80, silence in 8-bit sound, fill it up.
    Bytes tail(sound.begin() + 2943, sound.end());
    tail.resize(1471, 0x80);
    EXPECT_EQ(heard.at(0), Bytes(sound.begin(), sound.begin() + 1471));
    EXPECT_EQ(heard.at(1), Bytes(sound.begin() + 1471, sound.begin() + 2943));
    EXPECT_EQ(heard.at(2), tail);
    EXPECT_EQ(heard.at(3), Bytes(1472, 0x80));
    EXPECT_EQ(heard.at(4), Bytes(1472, 0x80));
    EXPECT_EQ(heard.at(31), Bytes(1472, 0x80)); // in the buffer that held frame 1

    std::vector<CardFrame> expected;
    // List frame 4 is frame 1 of the second item, hence the 3 taken off; frame 34 is its last, 31.
    for (int32_t frame = 0; frame < 35; ++frame)
        expected.push_back(frame < 4 ? CardFrame{"0:\\ROOT\\Loud.PVD", frame}
                                     : CardFrame{"1:\\ROOT\\Silent.PVD", frame - 3});
    EXPECT_EQ(card.Played(), expected);
    EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(CardTransport, WhatWasQueuedAndNeverRanCanBeStoppedOrClosedInRealTime) {
    const MediaFile item = Make("0:\\Take", 40, 0, Noise(100, 0));
    // With 1 the list is started and stopped at once; with 40 the start is skipped, so Stop meets
    // playback that is merely queued. The second queueing is then ended by Close alone.
    for (const int32_t end : {1, 40}) {
        MediaFile list = List(&mono);
        EXPECT_TRUE(Add(list, item, 0, end) && FILE_QueuePlaying(list.module, nullptr));
        EXPECT_TRUE(end > 1 || FILE_StartPlaying(list.module));
        EXPECT_TRUE(FILE_Stop(list.module));
        EXPECT_EQ(FILE_Position(list.module, 0), -1);
        EXPECT_TRUE(FILE_QueuePlaying(list.module, nullptr) && list.Close());
        // The closed list must not remain queued or be picked up through another file's module.
        EXPECT_FALSE(FILE_QueuePlaying(item.module, nullptr));
    }
    MediaFile file = Create("0:\\Never", 10, &mono);
    EXPECT_TRUE(FILE_QueueRecording(file.module, file.handle) && file.Close());
    EXPECT_FALSE(OpenMediaFile("0:\\Never", "ani"));
    EXPECT_EQ(card.Played().size(), 0u);
    EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(CardTransport, AListRefusesWhatItCannotPlay) {
    const MediaFile item = Make("0:\\Take", 3, 0, Noise(100, 0));
    const WAVEFORMATEX stereo = MakeWaveFormat(44100, 8, 2);
    EXPECT_FALSE(Add(List(&stereo), item, 0, 3));

    const MediaFile list = List(&mono);
    // The item has frames 0 to 2: an end of 4 is too far, a start of -1 too early, and 2 to 1 runs
    // backwards. As all are refused, the list is still empty and cannot be queued.
    EXPECT_FALSE(Add(list, item, 0, 4) || Add(list, item, -1, 2) || Add(list, item, 2, 1));
    EXPECT_FALSE(FILE_QueuePlaying(list.module, nullptr));
    // Ends because a list has a limit; the refused item leaves the count at 3000.
    while (Add(list, item, 0, 1)) {
    }
    EXPECT_EQ(FrameCount(list), 3000);
    EXPECT_FALSE(FILE_QueuePlaying(list.module, GetDesktopWindow()));
    EXPECT_EQ(spy.boxes.at(0).caption, "MAVEK ANI Reader");
}

TEST_F(CardTransport, ReadingLeavesAPlaybackAloneAndDrawingStopsIt) {
    const MediaFile item = Make("0:\\Take", 3);
    const MediaFile list = List(nullptr);
    EXPECT_TRUE(Add(list, item, 0, 3) && FILE_QueuePlaying(list.module, nullptr));
    // Reads frame 1 between queueing and starting, and all three frames must still play
    // afterwards.
    EXPECT_TRUE(ReadFrame(item, 1, {1, 1}));
    EXPECT_TRUE(FILE_StartPlaying(list.module) && WaitForEnd(list));
    EXPECT_EQ(card.Played().size(), 3u);

    EXPECT_TRUE(FILE_QueuePlaying(list.module, nullptr));
    EXPECT_TRUE(FILE_DrawFrame(item.module, item.handle, nullptr, nullptr, 0, 0, 0, 0, 0));
    EXPECT_EQ(FILE_Position(list.module, 0), -1);
}

TEST_F(CardTransport, WithoutSoundDevicesItPlaysAndRecordsSilently) {
    MediaFile file = Create("0:\\Take", 2, &mono);
    // Gets no items. Being open, it keeps the plug-in loaded, and `in` with it, while `file` is
    // closed and opened again.
    const MediaFile list = List(&mono);
    const ImportPatch in(list.module, "waveInOpen", reinterpret_cast<void*>(NoDevice));
    EXPECT_TRUE(Record(file) && WaitForEnd(file) && FILE_Stop(file.module) && file.Close());
    file = OpenMediaFile("0:\\Take", "ani");
    EXPECT_EQ(SampleCount(file), 0);

    const MediaFile next = List(&mono);
    const ImportPatch out(next.module, "waveOutOpen", reinterpret_cast<void*>(NoDevice));
    EXPECT_TRUE(Add(next, file, 0, 2));
    // Queued twice, yet the list of boxes below has a single complaint about sound output.
    EXPECT_TRUE(FILE_QueuePlaying(next.module, nullptr) && FILE_QueuePlaying(next.module, nullptr));
    EXPECT_EQ(TakeBoxes(),
              (Texts{"Unable to Open Audio In driver.", "Unable to Open Audio out driver."}));
}

TEST_F(CardTransport, APalRecordingHasItsFramesAndWholeFramesOfSoundInRealTime) {
    card.Set("Standard", "PAL");
    MediaFile file = Create("0:\\Take", 12, &mono);
    ASSERT_TRUE(Record(file));
    const std::string companion = folder / "Disk0\\ROOT\\Take.WAV";
    // PAL sound has 44100 / 25 = 1764 bytes a frame, so this waits for more than 56448 bytes.
    // Recording of sound goes on after the 12 pictures until Stop. If the file cannot be queried,
    // the size stays 0 and the wait continues.
    const auto soundHasWrappedAround = [&] {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        GetFileAttributesExA(companion.c_str(), GetFileExInfoStandard, &data);
        return data.nFileSizeLow > 32 * 1764;
    };
    EXPECT_TRUE(WaitForEnd(file) && WaitUntil(soundHasWrappedAround));
    EXPECT_TRUE(FILE_Stop(file.module) && file.Close());

    file = OpenMediaFile("0:\\Take", "ani");
    EXPECT_EQ(FrameCount(file), 12);
    // Each picture carries the number of the input frame it came from, read from its first stored
    // row, so a lost or repeated frame shows up as a wrong number.
    for (int32_t frame = 0; frame < 12; ++frame)
        EXPECT_EQ(CardInputNumber(std::span<const uint8_t>(Pixels(file, frame)).first(128 * 3), 3),
                  frame);
    EXPECT_GE(SampleCount(file), 32 * 1764);
    EXPECT_EQ(SampleCount(file) % 1764, 0);
    EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(CardTransport, ARecordingThatLostSoundFailsToCloseInRealTime) {
    MediaFile file = Create("0:\\Take", 2, &mono);
    const Library plugin = LoadQuietly(ModuleFolder(nullptr) + "ANIMVF.mvf");
    EXPECT_TRUE(FILE_QueueRecording(file.module, file.handle));
    {
        // Patched in after queueing, so that creating the files is not disturbed. Writing works
        // again once the block ends, but the sound refused meanwhile is lost, and Close has to
        // report that.
        const ImportPatch patch(file.module, "WriteFile", reinterpret_cast<void*>(RefuseWrite));
        EXPECT_TRUE(FILE_StartRecording(file.module) && WaitUntil([] { return refused.load(); }));
    }
    EXPECT_TRUE(FILE_Stop(file.module));
    EXPECT_FALSE(file.Close());
}
