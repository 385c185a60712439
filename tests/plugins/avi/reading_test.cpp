/*
 * Opens small AVI files, most of them altered byte by byte, and checks what the plug-in reads from
 * them, refuses, or says it left out. Clips come from the plug-in's own writer or are put together
 * by hand; a test patches header fields or index entries and opens the result through AviReading.
 * The drawn pictures carry their frame number, so ClipFrameAt tells which frame really came back,
 * or -1 for none. Changed files share one name in the scratch folder, so an earlier one has to be
 * closed before the next is opened.
 */
#include "avi_bytes.h"
#include "test_codec.h"

#include "tests/support/hand_made_avi.h"
#include "tests/support/mutation.h"

namespace {

// Unpadded and silent, the n-th index entry is frame n's.
const ClipRecipe plain{.paddingSize = 0};
// Here frames between key frames store only changes, so reaching one means decoding from the key
// frame before it.
const ClipRecipe video1{.bitCount = 16, .codec = FourCC("MSVC"), .paddingSize = 0};

// Fields of the stream header and of the format, from the chunk's id on.
constexpr size_t handlerField = 12, scaleField = 28, rateField = 32, lengthField = 40;
// These offsets include the chunk's 8 bytes of id and length. The width is 4 bytes into the bitmap
// header, hence 12, and the compression 16, hence 24. The height and the image size follow their
// neighbours, at widthField + 4 and compressionField + 4.
constexpr size_t widthField = 12, compressionField = 24;

struct AviReading : MediaTest {
    // Gives a finished clip as bytes in memory, so a test can change them before Open stores them
    // under another name.
    Bytes Clip(const ClipRecipe& recipe) { return Contents(MakeClip(folder / "made", recipe)); }

    // Writes over the file of the call before. A test that needs a second file while this one is
    // open has to store it under a name of its own.
    MediaFile Open(const Bytes& contents) {
        Store(folder / "in.avi", contents);
        return OpenMediaFile(folder / "in.avi", "avi");
    }
};

} // namespace

TEST_F(AviReading, MeasuresPaddingAndKeyFramesFromTheIndex) {
    ClipRecipe recipe = video1;
    recipe.paddingSize = 2048;
    const MediaFile file = Open(Clip(recipe));
    EXPECT_EQ(SettingsOf(file).paddingSize, 2048);
    EXPECT_EQ(SettingsOf(file).keyFrameRate, 4);
    EXPECT_STRNE(SettingsOf(file).compressorName, "");
    // Key frames at 0, 4 and 8, which is the rate of 4 expected above.
    EXPECT_EQ(KeyFrames(file), "K...K...K.");
    // One before the first frame, one past the last of ten, and the lowest number there is, which
    // overflows if anything is subtracted from it before the range is checked.
    for (const int32_t frame : {-1, 10, INT32_MIN}) {
        EXPECT_FALSE(FILE_IsKeyFrame(file.module, file.handle, frame));
        EXPECT_EQ(ClipFrameAt(file, frame), -1);
    }
}

TEST_F(AviReading, OpensWhatCanBeTrustedAndNamesItsCodec) {
    using Change = std::function<void(Bytes&)>;
    // Makes a change that is carried out later, on the case's own bytes; chunk, field and value
    // are therefore captured by copy. The first chunk of that name is meant, which for stream
    // headers is the video's. Field 0 replaces the id itself, which is how the index is made to
    // vanish.
    const auto set = [](const char* chunk, size_t field, uint32_t value) -> Change {
        return [=](Bytes& file) { SetWord(file, PlaceOf(file, chunk) + field, value); };
    };
    // Offsets normally count from the "movi" id. Adding its place makes them count from the start
    // of the file: 4 becomes the place of "movi" plus 4.
    const Change absoluteOffsets = [](Bytes& file) {
        for (int n = 0; n < 10; ++n) {
            const size_t offset = EntryOf(file, n).offset;
            SetWord(file, offset, WordAt(file, offset) + PlaceOf(file, "movi"));
        }
    };
    // Some writers open the "movi" list with padding; the index may or may not allow for it.
    const auto junkFirst = [](bool moveIndex, bool absolute) -> Change {
        return [=](Bytes& file) {
            const size_t movie = PlaceOf(file, "movi");
            // 8 bytes of header and 6 of data, 14 in all. The length is even, so the chunks behind
            // it stay aligned as RIFF wants.
            const Bytes junk{'J', 'U', 'N', 'K', 6, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            file.insert(file.begin() + movie + 4, junk.begin(), junk.end());
            // The file's length at 4 and the list's length, just ahead of "movi", both have to
            // grow by the 14 bytes, or the file would be refused for its sizes and not for its
            // index.
            SetWord(file, 4, WordAt(file, 4) + 14);
            SetWord(file, movie - 4, WordAt(file, movie - 4) + 14);
            for (int n = 0; moveIndex && n < 10; ++n) {
                // EntryOf looks for the index anew, since the insertion has moved it. "movi"
                // itself stands ahead of the insertion and has not moved. A first offset of 4
                // becomes 18, or movie + 18 when counted from the start of the file.
                const size_t offset = EntryOf(file, n).offset;
                SetWord(file, offset, WordAt(file, offset) + 14 + (absolute ? movie : 0));
            }
        };
    };
    // Even at 4 bytes a pixel this makes 2,147,395,600 bytes, which still fits a signed 32-bit
    // number. A check for overflow alone would let it pass; it has to be held against the size of
    // the frames.
    const Change hugePicture = [&](Bytes& file) {
        set("strf", widthField, 23170)(file);
        set("strf", widthField + 4, 23170)(file);
    };
    // The main header gives a frame's duration too, in its first field. Both have to be 0 before
    // no rate is left; the case without a scale shows that one damaged field is not enough for a
    // refusal.
    const Change noRateAtAll = [&](Bytes& file) {
        set("strh", rateField, 0)(file);
        set("avih", 8, 0)(file);
    };
    // A case without a codec has 0 there and expects a refusal. In the last one, field 20 of
    // "idx1" is the length of entry 0: 8 bytes of chunk header and 12 into the entry.
    const struct {
        const char* what;
        const ClipRecipe& recipe;
        Change change;
        uint32_t codec; // 0: refused
    } cases[] = {
        {"no handler", plain, set("strh", handlerField, 0), FourCC("DIB ")},
        {"another name", video1, set("strh", handlerField, FourCC("cram")), FourCC("MSVC")},
        {"only a compression", video1, set("strh", handlerField, 0), FourCC("MSVC")},
        {"too many frames", plain, set("strh", lengthField, 100), FourCC("DIB ")},
        {"absolute offsets", plain, absoluteOffsets, FourCC("DIB ")},
        {"JUNK first", plain, junkFirst(true, false), FourCC("DIB ")},
        {"JUNK first, absolute offsets", video1, junkFirst(true, true), FourCC("MSVC")},
        {"JUNK first, and an index that does not know", plain, junkFirst(false, false)},
        {"no scale", plain, set("strh", scaleField, 0), FourCC("DIB ")},
        {"no rate at all", plain, noRateAtAll},
        {"no index", plain, set("idx1", 0, FourCC("JUNK"))},
        {"unknown codec", video1, set("strh", handlerField, FourCC("none"))},
        {"no width", plain, set("strf", widthField, 0)},
        {"more pixels than the frames hold", plain, hugePicture},
        {"chunk past the end", plain, set("idx1", 20, 100000)},
    };
    for (const auto& [what, recipe, change, codec] : cases) {
        SCOPED_TRACE(what);
        Bytes bytes = Clip(recipe);
        change(bytes);
        const MediaFile file = Open(bytes);
        // SettingsOf starts from zeros, so a refused file shows as handler 0, and one comparison
        // serves both kinds of case.
        EXPECT_EQ(SettingsOf(file).fccHandler, codec);
        if (codec) {
            EXPECT_EQ(FrameCount(file), 10);
            EXPECT_EQ(ClipFrameAt(file, 7), 7);
            // Compared as a fraction, since the same speed can be written in many ways: 25 / 1 is
            // as good as 1000000 / 40000.
            EXPECT_EQ(SettingsOf(file).rate, 25 * SettingsOf(file).scale);
        }
    }
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(AviReading, NotesWhatItLeavesOutOfLongAndPaletteChangingFiles) {
    Bytes longFile = Clip(plain);
    AppendFurtherPart(longFile, {ClipPixels(plain, 10), ClipPixels(plain, 11)});
    const ClipRecipe eightBits{.frames = 2, .bitCount = 8};
    Bytes changeOfColours;
    // A palette change starts with the first index, the number of entries and two bytes of flags,
    // then four bytes for each entry. This one turns colour 0 white.
    Append(changeOfColours, Bytes{0, 1, 0, 0}); // the first entry, one of them
    Append(changeOfColours, Bytes{255, 255, 255, 0});
    const Bytes paletteFile = HandMadeAvi(ClipFormat(eightBits), 0,
                                          {{FourCC("00db"), ClipPixels(eightBits, 0)},
                                           {FourCC("00pc"), changeOfColours, 0},
                                           {FourCC("00db"), ClipPixels(eightBits, 1)}});
    const Bytes plainFile = Clip(plain);
    const struct {
        const char* what;
        const Bytes& contents;
        int32_t frames;
        const char* notes; // NULL for none
    } cases[] = {
        {"plain", plainFile, 10, nullptr},
        {"long", longFile, 10,
         "Only its first 10 frames are read: the further parts of this long file are left out."},
        {"palette", paletteFile, 2,
         "Its colours stay those of its first frame: the changes of palette on the way are left "
         "out."},
    };
    for (const auto& [what, contents, frames, notes] : cases) {
        SCOPED_TRACE(what);
        const MediaFile file = Open(contents);
        // The palette file has three chunks but two frames: the change of colours between them
        // must not count as a frame.
        EXPECT_EQ(FrameCount(file), frames);
        char text[200] = "unchanged";
        EXPECT_EQ(FILE_GetOpenNotice(file.module, file.handle, text, sizeof text), notes != nullptr);
        EXPECT_STREQ(text, notes ? notes : "unchanged");
    }
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(AviReading, FindsItsFramesBehindSoundSlotsThatStayedEmpty) {
    // Ahead of the first picture our writer keeps slots for sound, indexed only once filled.
    ClipRecipe recipe = plain;
    recipe.sound = MakeWaveFormat(1000, 8, 1);
    recipe.offsetAudio = true;
    std::string path = folder / "a";
    MediaFile written = CreateClip(path, recipe);
    const VideoFormat format = ClipFormat(recipe);
    for (int32_t frame = 0; frame < recipe.frames; ++frame)
        EXPECT_TRUE(FILE_WriteNextVideoFrame(written.module, written.handle,
                                             ClipPixels(recipe, frame).data(), &format));
    EXPECT_TRUE(written.Close());
    const Bytes contents = Contents(path);
    // Makes sure that the file has the layout in question. The first "JUNK" belongs to the
    // headers; the second must follow "movi" directly, as a sound slot that was never filled.
    ASSERT_EQ(PlaceOf(contents, "JUNK", 1), PlaceOf(contents, "movi") + 4);

    const MediaFile file = OpenMediaFile(path, "avi");
    EXPECT_EQ(FrameCount(file), 10);
    for (const int32_t frame : {0, 7, 9})
        EXPECT_EQ(ClipFrameAt(file, frame), frame);
    EXPECT_EQ(SampleCount(file), 0);
}

TEST_F(AviReading, DecodesRunLengthChunksThatClaimToBeUncompressed) {
    Bytes bytes = Clip({.bitCount = 8, .codec = FourCC("MRLE")});
    // With handler and compression cleared and an image size of 16 * 12 = 192 bytes, the headers
    // describe raw 8-bit frames. The codec expected below can no longer be taken from either
    // field.
    SetWord(bytes, PlaceOf(bytes, "strh") + handlerField, 0);
    SetWord(bytes, PlaceOf(bytes, "strf") + compressionField, BI_RGB);
    SetWord(bytes, PlaceOf(bytes, "strf") + compressionField + 4, 16 * 12);
    const MediaFile file = Open(bytes);
    EXPECT_EQ(SettingsOf(file).fccHandler, FourCC("MRLE"));
    EXPECT_EQ(ClipFrameAt(file, 6), 6);
}

TEST_F(AviReading, AnEmptyChunkRepeatsTheFrameBeforeItAlsoInACopy) {
    for (const ClipRecipe& recipe : {plain, video1}) {
        Bytes bytes = Clip(recipe);
        // Just the index entry is emptied; the chunk's bytes stay where they are, so a reader that
        // went by the chunk's own header would still show frame 5. The key frame flag goes too,
        // yet the frame is expected to count as a key frame.
        SetWord(bytes, EntryOf(bytes, 5).length, 0);
        SetWord(bytes, EntryOf(bytes, 5).flags, 0);
        const MediaFile file = Open(bytes);
        EXPECT_EQ(ClipFrameAt(file, 5), 4);
        EXPECT_TRUE(FILE_IsKeyFrame(file.module, file.handle, 5));

        std::string path = folder / "copy";
        MediaFile copy = CreateClip(path, recipe);
        // Source frame 5 becomes frame 1 of the copy, right behind frame 0. An empty chunk copied
        // as it stands would repeat frame 0 there, but the picture has to be that of source frame
        // 4.
        for (const int32_t frame : {0, 5, 6})
            EXPECT_TRUE(FILE_CopyFrame(copy.module, file.handle, copy.handle, frame, 0));
        EXPECT_TRUE(copy.Close());
        EXPECT_EQ(ClipFrameAt(OpenMediaFile(path, "avi"), 1), 4);
    }
}

TEST_F(AviReading, HandsBackTheStoredFrameOnlyForExactlyItsFormat) {
    const MediaFile compressed = Open(Clip(video1));
    BITMAPINFOHEADER wanted = StoredFormat(compressed).header;
    const auto chunk = ReadFrame(compressed, 2, video1.size, wanted);
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->format.header.biCompression, FourCC("MSVC"));
    EXPECT_EQ(chunk->pixels.size(), 4 * 3 * 2 + 2u); // a word for each block, and the end mark
    // One field that differs is enough: the chunk is no longer what was asked for, so the frame
    // must come decoded.
    wanted.biBitCount = 24;
    EXPECT_EQ(ReadFrame(compressed, 2, video1.size, wanted)->format.header.biCompression, BI_RGB);

    // Stored under another name, since the compressed file is still open as in.avi.
    const MediaFile uncompressed = OpenMediaFile(MakeClip(folder / "plain", plain), "avi");
    wanted = MakeBitmapHeader(16, 12, 32);
    Bytes dib(FrameBufferBytes(16, 12));
    EXPECT_TRUE(FILE_ReadFrame(uncompressed.module, uncompressed.handle, 16, 12, 0, 0, dib.data(),
                               &wanted));
    // The header goes both ways: the call fills in the size of the image it delivered, 768 bytes.
    EXPECT_EQ(wanted.biSizeImage, 16 * 12 * 4u);
}

TEST_F(AviReading, EachFileDecodesOnFromItsOwnLastFrame) {
    TestCodec codec;
    const ClipRecipe recipe{.bitCount = 32, .codec = testCodec};
    const std::string path = MakeClip(folder / "a", recipe);
    const MediaFile a = OpenMediaFile(path, "avi"), b = OpenMediaFile(path, "avi");
    // Key frames are 0, 4 and 8. Reading on costs just the chunks in between, the same frame again
    // costs none, and anything else starts at a key frame: b goes from 1 chunk for frame 7 back to
    // 5 with chunks 4 and 5. Both handles are on one file, so a position shared between them would
    // change these counts.
    const struct {
        const MediaFile& file;
        int32_t frame;
        int chunks;
    } steps[] = {{a, 1, 2}, {b, 6, 3}, {a, 2, 1}, {b, 7, 1},
                 {a, 2, 0}, {a, 9, 2}, {b, 5, 2}, {b, 7, 2}};
    // Compressing a frame between the reads changes nothing for them.
    std::string out = folder / "out";
    const MediaFile written = CreateClip(out, recipe);
    const VideoFormat format = ClipFormat(recipe);
    const Bytes pixels = ClipPixels(recipe, 20);
    for (const auto& [file, frame, chunks] : steps) {
        EXPECT_EQ(ClipFrameAt(file, frame), frame);
        // The count is reset with each reading, so every step is measured alone.
        EXPECT_EQ(std::exchange(codec.chunksDecoded, 0), chunks) << "frame " << frame;
        EXPECT_TRUE(
            FILE_WriteNextVideoFrame(written.module, written.handle, pixels.data(), &format));
    }
}

TEST_F(AviReading, AScalingCodecCoversTheNeedWhileThatFitsTheDestination) {
    const TestCodec codec;
    const MediaFile file = Open(Clip({.size = {320, 240}, .bitCount = 32, .codec = testCodec}));
    // The shape is kept and both sides must be covered: a need of 100 x 60 takes 100 / 320 of the
    // size, which makes 100 x 75. A width of 1000 would take 1000 x 750, so the frame comes in its
    // own 320 x 240.
    const std::pair<SIZE, SIZE> cases[] = {
        {{80, 60}, {80, 60}}, {{100, 60}, {100, 75}}, {{1000, 60}, {320, 240}}};
    for (const auto& [need, got] : cases) {
        const auto frame = ReadFrame(file, 2, need);
        ASSERT_TRUE(frame);
        EXPECT_EQ(frame->format.header.biWidth, got.cx);
        EXPECT_EQ(frame->format.header.biHeight, got.cy);
        EXPECT_EQ(ClipFrameOf(PixelAt(*frame)), 2);
    }
}

TEST_F(AviReading, SoundRunsAcrossChunksAndIsSilentUnlessItIsPcm) {
    Bytes bytes = Clip({.rate = 250, .sound = MakeWaveFormat(1000, 8, 1)}); // 4 samples a frame
    // The header now claims 5000 samples, but the ten chunks hold 40, and the count has to come
    // from them.
    SetWord(bytes, PlaceOf(bytes, "strh", 1) + lengthField, 5000);
    MediaFile file = Open(bytes);
    EXPECT_EQ(SampleCount(file), 40);
    // Frame n's samples all have the value 129 + n. Samples 3 to 8 are the last one of frame 0,
    // the four of frame 1 and the first of frame 2. Further down, a read that runs past the end is
    // cut short, and one that starts outside gets nothing.
    EXPECT_EQ(ReadSound(file, 3, 6), (Bytes{129, 130, 130, 130, 130, 131}));
    EXPECT_EQ(ReadSound(file, 38, 6), (Bytes{138, 138}));
    EXPECT_FALSE(ReadSound(file, 40, 1));
    EXPECT_FALSE(ReadSound(file, -1, 1));

    // Closed first, since Open writes the same file again.
    file.Close();
    // The low byte of the tag changes from PCM's 1 to another format. The sound is dropped, but
    // the pictures must still open.
    bytes[PlaceOf(bytes, "strf", 1) + 8] = 2; // the format tag
    file = Open(bytes);
    EXPECT_EQ(FrameCount(file), 10);
    EXPECT_FALSE(FILE_DoesHaveAudio(file.module, file.handle));
}

TEST_F(AviReading, SurvivesMutatedFiles) {
    std::string path = folder / "copy";
    const MediaFile copy = CreateClip(path, plain);
    for (const auto& [codec, bitCount] :
         {std::pair{FourCC("DIB "), 24}, {FourCC("MSVC"), 16}, {FourCC("MRLE"), 8}}) {
        const ClipRecipe recipe{.frames = 5,
                                .size = {8, 8},
                                .bitCount = bitCount,
                                .rate = 125,
                                .sound = MakeWaveFormat(1000, 16, 1),
                                .codec = codec,
                                .paddingSize = 0};
        const MediaFile keepsTheCodecLoaded = OpenMediaFile(MakeClip(folder / "a", recipe), "avi");
        ClipFrameAt(keepsTheCodecLoaded, 0);
        ForEachMutation(Clip(recipe), 200, [&](const Bytes& damaged) {
            const MediaFile file = Open(damaged);
            // A refusal is a good answer to damage. Pictures of more than 16 MB, which a blow to
            // the width or height can claim, are left out, so that the run does not spend its time
            // and memory on them.
            if (!file || DecodedFormat(file).header.biSizeImage > 1 << 24)
                return;
            // Each frame is read decoded, for a need that is not the clip's own size, and as the
            // stored chunk. Failures are allowed, so the results are not looked at.
            for (int32_t frame = 0; frame < FrameCount(file); ++frame) {
                ReadFrame(file, frame, {5, 9});
                ReadFrame(file, frame, {5, 9}, StoredFormat(file).header);
            }
            // The damaged frame may be missing or of another format than the copy, and may be
            // refused; the call must simply return.
            FILE_CopyFrame(copy.module, file.handle, copy.handle, 1, 0);
            // The one promise that holds even for damaged files: sound that is counted can also be
            // read.
            EXPECT_TRUE(SampleCount(file) == 0 || ReadSound(file, 0, SampleCount(file)));
        });
    }
}
