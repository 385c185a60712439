/*
 * Writes AVI files through the plugin and checks both the bytes on the disk and what a reader gets
 * back. A test makes a whole clip at once, or creates a file and writes single frames and sound
 * blocks to it. Then it walks the chunks with MovieOutline, or closes the file and opens it again
 * with Reopen to compare pictures, sound and key frames. A full disk or skipped writes are brought
 * about by patching the plugin's imports while an object is in scope.
 */
#include "avi_bytes.h"
#include "test_codec.h"

#include "common/riff.h"
#include "common/text.h"
#include "tests/support/faults.h"

namespace {

// The chunks inside the parent, as "id:size", with those of a list in brackets. They must fill it.
std::string Outline(const Bytes& file, const Chunk& parent) {
    std::string outline;
    // Follows the place where the last chunk stops. A chunk of odd size has a pad byte behind it,
    // so one of 5 bytes takes 6. A chunk that is cut short sets 0, which cannot equal the parent's
    // end, so the check below fails.
    uint64_t end = parent.position;
    for (auto chunk = FirstChunk(file, parent); chunk; chunk = NextChunk(file, parent, *chunk)) {
        outline += chunk->type
                       ? "[" + Outline(file, *chunk) + "]"
                       : Format("%.4s:%u ", reinterpret_cast<char*>(&chunk->id), chunk->size);
        end = chunk->cutShort ? 0 : chunk->End() + chunk->size % 2;
    }
    EXPECT_EQ(end, parent.End());
    return outline;
}

std::string MovieOutline(const Bytes& file) {
    const Chunk form = FindForm(file, FourCC("AVI ")).value();
    EXPECT_EQ(form.End(), file.size());
    // The text is thrown away; this walk is made for the check that the chunks fill the whole
    // form.
    Outline(file, form);
    return Outline(file, FindList(file, form, FourCC("movi")).value());
}

// Reports a write of more than 1048576 bytes as done in full without doing it. Smaller ones go
// through, so the headers still reach the disk.
BOOL WINAPI SkipLargeWrites(HANDLE file, const void* data, DWORD size, DWORD* put, OVERLAPPED* at) {
    *put = size;
    return size > 1 << 20 || WriteFile(file, data, size, put, at);
}

struct AviWriting : MediaTest {
    bool Write(const ClipRecipe& recipe, int32_t frame) {
        const VideoFormat format = ClipFormat(recipe);
        return FILE_WriteNextVideoFrame(file.module, file.handle, ClipPixels(recipe, frame).data(),
                                        &format);
    }

    bool WriteSound(const Bytes& samples) { // of one byte each
        return FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(), samples.size());
    }

    MediaFile Reopen() {
        EXPECT_TRUE(file.Close());
        return OpenMediaFile(path, "avi");
    }

    std::string path = folder / "out";
    MediaFile file;
};

} // namespace

TEST_F(AviWriting, LaysRecordsOutForPlayingFromTheDisk) {
    const WAVEFORMATEX sound = MakeWaveFormat(22050, 16, 1);
    // In a bracketed record the sizes add up to a multiple of the padding, with 12 bytes for the
    // record's header and 8 for that of each chunk. In the third case that is 12 + 8 + 576 + 8 +
    // 1444 = 2048.
    const struct {
        ClipRecipe recipe;
        size_t firstChunk;
        // In the last case a slot has 22050 / 2 * 2 + 56 = 22106 bytes. The sound with its header
        // takes 14708 and the JUNK behind it 7398, which fills one slot. A JUNK of 22098 is a
        // whole slot without sound.
        const char* movie;
    } cases[] = {
        {{.frames = 2, .paddingSize = 0}, 512, "00xx:576 00xx:576 "},
        // A slot of 22050 / 14 * 2 + 56 = 3206 bytes, in a record of 4096.
        {{.frames = 1, .rate = 15, .sound = sound}, 512, "[00xx:576 01wb:2940 JUNK:250 JUNK:286 ]"},
        {{.frames = 1, .paddingSize = 2048}, 2048, "[00xx:576 JUNK:1444 ]"},
        {{.frames = 1, .bitCount = 8}, 1536, "[00xx:192 JUNK:292 ]"},
        // Two bytes are too few for a chunk, and an odd boundary is met at every second step.
        {{.frames = 1, .paddingSize = 299}, 598, "[00xx:576 JUNK:592 ]"},
        {{.frames = 1, .rate = 3, .sound = sound, .paddingSize = 0, .offsetAudio = true},
         512,
         "01wb:14700 JUNK:7390 JUNK:22098 00xx:576 JUNK:22098 "},
    };
    for (const auto& [recipe, firstChunk, movie] : cases) {
        const Bytes bytes = Contents(MakeClip(path, recipe));
        EXPECT_EQ(MovieOutline(bytes), movie);
        // The first chunk follows the four bytes of "movi". With padding, a record's header of 12
        // bytes stands between them, which makes 16.
        EXPECT_EQ(PlaceOf(bytes, "movi") + (recipe.paddingSize ? 16 : 4), firstChunk) << movie;
    }
}

TEST_F(AviWriting, SoundOfAnyLengthThatFitsASlotIsKept) {
    // The slot is 1000 / 10 + 56 = 156 bytes, and the chunk's header takes 8 of them.
    const ClipRecipe recipe{.rate = 11, .sound = MakeWaveFormat(1000, 8, 1)}; // 148 bytes a slot
    file = CreateClip(path, recipe);
    Bytes all = Noise(5, 0);
    EXPECT_TRUE(WriteSound(all)); // ahead of every picture
    // These lengths leave 9 down to 0 bytes of the slot free, so they include remainders too small
    // for the 8-byte header of a JUNK chunk, and odd lengths that need a pad byte.
    for (int length = 139; length <= 148; ++length) {
        EXPECT_TRUE(Write(recipe, length) && WriteSound(Noise(length, length)));
        Append(all, Noise(length, length));
    }
    EXPECT_FALSE(WriteSound(Noise(149, 1)));
    EXPECT_EQ(spy.boxes,
              (std::vector{SeenBox{"MAVEK", "Error writing audio. Contact Manufacturer.\n"
                                            "samples: 149 Chunk size: 148"}}));
    const MediaFile written = Reopen();
    // There are 5 + 1435 = 1440 samples in all. Asking for 9999 must give just these, with none of
    // the filling between them.
    EXPECT_EQ(ReadSound(written, 0, 9999), all);
    EXPECT_EQ(ClipFrameAt(written, 9), 148);
    // Called only for its checks that the chunks fill the file.
    MovieOutline(Contents(path));
}

TEST_F(AviWriting, AFrameAfterAStoredOneIsAKeyFrame) {
    // With a key frame due only every 100 frames, those after the first in this short file must
    // have another cause.
    const ClipRecipe recipe{.bitCount = 16, .codec = FourCC("MSVC"), .keyFrameRate = 100};
    const MediaFile source = OpenMediaFile(MakeClip(folder / "source", recipe), "avi");
    const auto stored = ReadFrame(source, 0, recipe.size, StoredFormat(source).header);
    file = CreateClip(path, recipe);
    EXPECT_TRUE(Write(recipe, 7) && Write(recipe, 7));
    EXPECT_TRUE(
        FILE_WriteNextVideoFrame(file.module, file.handle, stored->pixels.data(), &stored->format));
    // The stored frame did not pass through the compressor, so a delta against the compressor's
    // own last picture would not fit what the file now shows.
    EXPECT_TRUE(Write(recipe, 7));
    EXPECT_TRUE(FILE_CopyFrame(file.module, source.handle, file.handle, 0, 0) &&
                FILE_CopyFrame(file.module, source.handle, file.handle, 1, 0));
    EXPECT_TRUE(Write(recipe, 7));

    const MediaFile written = Reopen();
    // Frame 0 starts the file and frame 1 repeats it as a delta. Frame 2 is the stored key frame
    // and frame 3 follows it. Frames 4 and 5 are copies that keep their kind from the source, a
    // key frame and a delta, and frame 6 follows a copy.
    EXPECT_EQ(KeyFrames(written), "K.KKK.K");
    for (int32_t frame = 0; const int32_t shown : {7, 7, 0, 7, 0, 1, 7})
        EXPECT_EQ(ClipFrameAt(written, frame++), shown);
}

TEST_F(AviWriting, OnlyFramesOfTheOutputsOwnKindMayBeCopied) {
    const ClipRecipe recipe{.size = {64, 64}, .bitCount = 8};
    const MediaFile source = OpenMediaFile(MakeClip(path, recipe), "avi");
    using Change = void (*)(VideoFormat&, CompressorSettings&);
    // At 25 frames a second, 4096 bytes a frame make 102400, which is exactly 100 * 1024. So a
    // data rate of 100 still lets the frame be copied and 99 does not. The first case shows that
    // the handler's lower case makes no difference.
    const std::pair<Change, bool> cases[] = {
        {[](auto&, auto& settings) { settings.fccHandler = FourCC("dib "); }, true},
        {[](auto&, auto& settings) { settings.fccHandler = FourCC("MRLE"); }, false},
        {[](auto& format, auto&) { format.header.biHeight = 60; }, false},
        {[](auto& format, auto&) { format.colors[255].rgbBlue = 1; }, false},
        {[](auto&, auto& settings) { settings.recompressAlways = 1; }, false},
        {[](auto&, auto& settings) { settings.dataRate = 100; }, true}, // 4096 bytes a frame
        {[](auto&, auto& settings) { settings.dataRate = 99; }, false},
    };
    for (const auto& [change, same] : cases) {
        VideoFormat format = ClipFormat(recipe);
        CompressorSettings settings = ClipSettings(recipe);
        settings.recompressOnlyToMatchDataRate = 1;
        change(format, settings);
        EXPECT_EQ(FILE_FormatSame(source.module, source.handle, 9, &format, &settings), same);
    }
}

TEST_F(AviWriting, TheDataRateLeavesRoomForTheSound) {
    const TestCodec codec;
    const ClipRecipe recipe{.bitCount = 32, .codec = testCodec};
    const VideoFormat format = ClipFormat(recipe);
    const WAVEFORMATEX sound = MakeWaveFormat(24000, 8, 1); // slots of 1056 bytes
    CompressorSettings settings = ClipSettings(recipe);
    const auto writeAt = [&](int32_t dataRate) {
        settings.dataRate = dataRate;
        // The file of the call before is still open under the same path and has to be closed
        // before it is created anew.
        file.Close();
        file = CreateMediaFile(path, "avi", Overwrite::Silently, 1, &format, &settings, &sound);
        return Write(recipe, 0);
    };
    EXPECT_TRUE(writeAt(100));
    // Of 102400 bytes a second, the sound's slots and 512 bytes more for each frame take 25 * 1568
    // = 39200, which leaves 63200 for the pictures. For a single frame that is 4096 - 1568 = 2528.
    EXPECT_EQ(codec.dataRate, 102400 - 25 * (1056 + 512));
    EXPECT_EQ(codec.frameBudget, 4096u - 1056 - 512);
    spy.answer = IDNO;
    // 10 * 1024 bytes a second are less than the 39200 needed before any picture, so the user is
    // asked. No gives up the write; yes goes on, and the codec is told a rate of 0.
    EXPECT_FALSE(writeAt(10));
    spy.answer = IDYES;
    EXPECT_TRUE(writeAt(10));
    EXPECT_EQ(codec.dataRate, 0);
    EXPECT_EQ(spy.boxes.size(), 2u);
    // The codec is local to this test and goes before the fixture's file does, so the file must
    // let go of it here.
    file.Close();
}

TEST_F(AviWriting, SaysWhatItCannotWriteAndDestroysNothingThen) {
    const auto depthsOf = [](uint32_t codec) {
        const int32_t depths[] = {4, 8, 16, 24, 0};
        // The 0 ends the list of depths, so there are four answers. They start at -1 to show that
        // an unknown codec leaves them untouched.
        std::vector<int32_t> results(4, -1);
        const CompressorSettings settings{.fccHandler = codec};
        FILE_CanWriteVideoColorDepth("avi", depths, results.data(), &settings);
        return results;
    };
    EXPECT_EQ(depthsOf(FourCC("DIB ")), (std::vector{0, 1, 1, 1}));
    EXPECT_EQ(depthsOf(FourCC("MSVC")), (std::vector{0, 1, 1, 0}));
    EXPECT_EQ(depthsOf(FourCC("none")), (std::vector{-1, -1, -1, -1}));

    path = MakeClip(path);
    EXPECT_FALSE(CreateClip(path, {.codec = FourCC("MSVC")}));
    EXPECT_FALSE(CreateClip(path, {.scale = 0}));
    // Both attempts failed on a path that already held a clip, and its ten frames must still be
    // there.
    EXPECT_EQ(FrameCount(OpenMediaFile(path, "avi")), 10);

    const WAVEFORMATEX sound = MakeWaveFormat(8000, 8, 1);
    file = CreateMediaFile(path, "avi", Overwrite::Silently, 1, nullptr, nullptr, &sound);
    EXPECT_FALSE(WriteSound({1}));
    // Three calls failed, but one of the refusals comes without a message.
    ASSERT_EQ(spy.boxes.size(), 2u);
    EXPECT_EQ(spy.boxes[0].text, "Unable to Open the Selected compressor.");
    EXPECT_EQ(spy.boxes[1].caption, "No Video");
}

TEST_F(AviWriting, AFailedWriteLeavesAValidFileAndAFailedCloseSaysSo) {
    const ClipRecipe recipe{.bitCount = 16, .codec = FourCC("MSVC")};
    file = CreateClip(path, recipe);
    EXPECT_TRUE(Write(recipe, 1));
    {
        const FullDisk full(file.module, 300);
        EXPECT_FALSE(Write(recipe, 2));
    }
    // The same frame is written again once there is room. The file must then hold two frames, so
    // the failed attempt leaves nothing behind that counts.
    EXPECT_TRUE(Write(recipe, 2));
    const MediaFile written = Reopen();
    EXPECT_EQ(FrameCount(written), 2);
    EXPECT_EQ(ClipFrameAt(written, 1), 2);

    file = CreateClip(path, recipe);
    EXPECT_TRUE(Write(recipe, 1));
    // Stays in force until the test ends, so the disk is full when closing has to write the rest
    // of the file.
    const FullDisk full(file.module, 100);
    EXPECT_FALSE(file.Close());
}

TEST_F(AviWriting, StopsShortOfTwoGigabytes) {
    const ClipRecipe recipe{.size = {2048, 2048}, .bitCount = 32};
    // One picture is 2048 * 2048 * 4 bytes, which is 16 MiB. The 128th would bring the pictures
    // alone to 2 GiB, so it must be refused.
    const Bytes pixels(1 << 24);
    file = CreateClip(path, recipe);
    {
        // The pictures stay holes in the file.
        const ImportPatch patch(file.module, "WriteFile", reinterpret_cast<void*>(SkipLargeWrites));
        for (int32_t frame = 0; frame < 128; ++frame)
            EXPECT_EQ(FILE_WriteNextVideoFrame(file.module, file.handle, pixels.data(), nullptr),
                      frame < 127);
    }
    // The patch is gone by now, so closing and reading use the real functions.
    EXPECT_EQ(FrameCount(Reopen()), 127);
}

TEST_F(AviWriting, TemporaryNamesAreUnused) {
    // The folder is passed without its last character, the separator, so the function has to add
    // one itself.
    const std::string withoutSeparator = folder.Path().substr(0, folder.Path().size() - 1);
    for (int made = 0; made < 3; ++made) {
        char name[mediaNameBytes];
        ASSERT_TRUE(FILE_GetTempFileName("avi", withoutSeparator.c_str(), name));
        // Creating the file takes the name, so the next round has to come up with another.
        Store(name, {});
    }
    const auto names = ListFiles(folder / "MVK*.avi");
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(FILE_DeleteFile((folder / names[0]).c_str(), "avi"));
    EXPECT_FALSE(FILE_DeleteFile((folder / names[0]).c_str(), "avi"));
}

TEST_F(AviWriting, Video1TakesSizesThatAreNotWholeBlocks) {
    // Video 1 works in blocks of 4 by 4 pixels, so a picture of 31 by 18 has 3 columns and 2 rows
    // left over. Row 17 is the outermost one, and column 27 is the last of the seven whole blocks.
    for (const int bitCount : {8, 16}) {
        const ClipRecipe recipe{.size = {31, 18}, .bitCount = bitCount, .codec = FourCC("MSVC")};
        const auto frame = ReadFrame(OpenMediaFile(MakeClip(path, recipe), "avi"), 5, recipe.size);
        ASSERT_TRUE(frame);
        EXPECT_EQ(PixelAt(*frame, 0, 17), ClipColor(5));
        EXPECT_EQ(PixelAt(*frame, 27, 2), ClipColor(5));
    }
}
