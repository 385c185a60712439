// Files that pass between the plug-in and ffmpeg.

#include "avi_bytes.h"

#include "common/text.h"
#include "tests/support/ffmpeg.h"
#include "tests/support/hand_made_avi.h"
#include "tests/support/mutation.h"

namespace {

// Adds nothing of its own; it gives these tests a suite name, while the scratch folder and the spy
// they use come from outside this file.
struct AviExchange : MediaTest {};

// Every frame as ffmpeg's raw video; the unused bit of 16-bit pixels is cleared.
Bytes AllFrames(const MediaFile& file) {
    Bytes all;
    // A frame that cannot be read is passed over, not reported. The result is then shorter than
    // what it is compared with, and the comparison of sizes fails the test.
    for (int32_t frame = 0; frame < FrameCount(file); ++frame) {
        if (const auto read = ReadFrame(file, frame, {1, 1}))
            Append(all, RawVideo(*read));
    }
    // Little-endian pixels have their unused bit at the top of each odd byte, so FF FF becomes FF
    // 7F. FfmpegFrames clears the same bit; if just one of the two did, equal pictures could
    // differ by 128.
    for (size_t at = 1; DecodedFormat(file).header.biBitCount == 16 && at < all.size(); at += 2)
        all[at] &= 0x7f;
    return all;
}

// Asks ffmpeg for the byte layout that RawVideo gives, so that the two can be compared byte by
// byte. Frames of 8 bits are asked for as bgr24, not as indexes: a file's colours are compared,
// and the order of its palette does not matter.
Bytes FfmpegFrames(const ScratchFolder& folder, const std::string& name, int bitCount) {
    const char* layout = bitCount == 16 ? "rgb555le" : bitCount == 32 ? "bgra" : "bgr24";
    Bytes all = FfmpegOutput(folder, "-i " + name + " -f rawvideo -pix_fmt " + layout);
    for (size_t at = 1; bitCount == 16 && at < all.size(); at += 2)
        all[at] &= 0x7f;
    return all;
}

// Gives the largest difference between bytes at the same place: 3 for {10, 200} and {12, 197}.
// Unequal sizes, or two empty buffers, give 256, which two bytes cannot reach. A frame that was
// not read, or an ffmpeg run without output, therefore exceeds every tolerance used here.
int LargestDifference(const Bytes& a, const Bytes& b) {
    int largest = a.size() == b.size() && !a.empty() ? 0 : 256;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

// Stripes of two colours, which every codec keeps exactly, in a patch that moves and changes.
Bytes MovingPatch(const ClipRecipe& recipe, int32_t frame) {
    // Background and patch are pictures of the same recipe with different numbers. The background
    // stays the same from frame to frame, so a codec that stores changes has both still and
    // changed areas to deal with.
    Bytes pixels = ClipPixels(recipe, 1);
    const Bytes patch = ClipPixels(recipe, 40 + frame);
    const size_t rowBytes = RowBytes(recipe.size.cx, recipe.bitCount);
    const size_t pixelBytes = recipe.bitCount / 8;
    // Rows 1, 3 and 5 get the first five pixels of the patch, shifted right by one pixel for each
    // frame. The patch has to stay inside the row: in a clip 20 wide, frame 9 fills pixels 9 to
    // 13.
    for (int y = 1; y < 7; y += 2)
        std::copy_n(patch.begin(), 5 * pixelBytes, &pixels[y * rowBytes + frame * pixelBytes]);
    return pixels;
}

// Colours that change a little from pixel to pixel, more than a block of Video 1 can keep.
Bytes Gradient(const ClipRecipe& recipe) {
    // Handles 8 bits as palette indexes and writes anything else as 16-bit words. At 64 x 48, the
    // size used below, the 8-bit formula runs through 32 columns and 8 rows of colours, so all 256
    // indexes occur once per cell of 2 x 6 pixels.
    const auto [width, height] = recipe.size;
    const size_t rowBytes = RowBytes(width, recipe.bitCount);
    Bytes pixels(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = &pixels[y * rowBytes + x * recipe.bitCount / 8];
            if (recipe.bitCount == 8) {
                *pixel = uint8_t(x / 2 % 32 + y / 6 % 8 * 32); // red across, green up
            } else {
                // Each part runs from 0 to 31 over the picture, which fills its five bits without
                // spilling into the next. At x = 63, y = 0 of 64 x 48, red is 31, green 0 and blue
                // 63 * 31 / 110 = 17, so the word is 0x7C11. Width and height must be above 1, or
                // the divisors become 0.
                const int red = x * 31 / (width - 1), green = y * 31 / (height - 1);
                const int blue = (x + y) * 31 / (width + height - 2);
                const auto word = uint16_t(red << 10 | green << 5 | blue);
                std::memcpy(pixel, &word, sizeof word);
            }
        }
    }
    return pixels;
}

// Writes the frame alone, and opens the file.
MediaFile WriteOneFrame(std::string path, const Frame& frame, const CompressorSettings& settings) {
    // The path is taken by value, so the caller's string stays as it was. The quality test writes
    // to the same name again and again, which Overwrite::Silently allows.
    MediaFile file =
        CreateMediaFile(path, "avi", Overwrite::Silently, 1, &frame.format, &settings, nullptr);
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns a MediaFile.
    EXPECT_TRUE(
        FILE_WriteNextVideoFrame(file.module, file.handle, frame.pixels.data(), &frame.format));
    // Closed before it is opened again: an AVI file's index stands behind its frames, and its
    // lengths are known only at the end.
    EXPECT_TRUE(file.Close());
    return OpenMediaFile(path, "avi");
}

// Sums over all bytes, so that many small losses count as well as one large one, which
// LargestDifference would not tell apart. A byte that is off by 3 adds 9. The differences are
// ints, so their sign does no harm.
int64_t SquaredError(const Bytes& a, const Bytes& b) {
    int64_t sum = a.size() == b.size() ? 0 : INT64_MAX;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

} // namespace

TEST_F(AviExchange, ReadsFfmpegsFilesAsFfmpegDoes) {
    // A case that names no tolerance gets 0, an exact match; Cinepak may be off by 2 in any byte.
    // Most of the raw sizes make rows that do not end on four bytes: 30 pixels of 8 bits take 30
    // bytes and are padded to 32, 31 of 16 bits take 62 and are padded to 64. A reader that forgot
    // the padding would slant the picture.
    const struct {
        const char* coding;
        int tolerance;
    } cases[] = {
        {"-s 30x18 -c:v rawvideo -pix_fmt pal8"},
        {"-s 31x18 -c:v rawvideo -pix_fmt rgb555le"},
        {"-s 30x18 -c:v rawvideo -pix_fmt bgr24"},
        {"-s 30x18 -c:v rawvideo -pix_fmt bgra"},
        {"-c:v msvideo1"},
        {"-c:v cinepak -min_strips 2", 2},
    };
    for (const auto& [coding, tolerance] : cases) {
        SCOPED_TRACE(coding);
        Ffmpeg(folder, Format("-f lavfi -i testsrc2=s=48x32:r=10:d=0.6 -f lavfi -i "
                              "anoisesrc=d=0.6:r=8000 -c:a pcm_s16le %s in.avi",
                              coding));
        const MediaFile file = OpenMediaFile(folder / "in.avi", "avi");
        // Ten frames a second for 0.6 seconds. The sound is 8000 * 0.6 = 4800 samples, so the 9999
        // asked for below means all of it.
        ASSERT_EQ(FrameCount(file), 6);
        // The bit count comes from our own reading, so both sides are put into the same layout
        // whatever the codec decodes to.
        const Bytes theirs = FfmpegFrames(folder, "in.avi", DecodedFormat(file).header.biBitCount);
        EXPECT_LE(LargestDifference(AllFrames(file), theirs), tolerance);
        EXPECT_EQ(ReadSound(file, 0, 9999), FfmpegOutput(folder, "-i in.avi -f s16le"));
    }
}

TEST_F(AviExchange, FramesOfFewerThanEightBitsReachTheEditorAtEightAsFfmpegReadsThem) {
    const std::pair<int, DWORD> cases[] = {{1, BI_RGB}, {4, BI_RGB}, {4, BI_RLE4}};
    for (const auto& [bitCount, compression] : cases) {
        SCOPED_TRACE(testing::Message() << bitCount << " bits, compression " << compression);
        Store(folder / "in.avi", FewColorClip(bitCount, compression));
        const MediaFile file = OpenMediaFile(folder / "in.avi", "avi");
        ASSERT_EQ(FrameCount(file), 3);
        EXPECT_EQ(DecodedFormat(file).header.biBitCount, 8);
        // The drawn pictures are a third party here. Our reading and ffmpeg's are each compared
        // with them, so a mistake that both readers shared would show as well.
        Bytes drawn;
        for (int n = 0; n < fewColorFrames; ++n)
            Append(drawn, FewColorFrame(bitCount, compression, n));
        EXPECT_EQ(AllFrames(file), drawn);
        EXPECT_EQ(FfmpegFrames(folder, "in.avi", 24), drawn);
    }
}

TEST_F(AviExchange, TakesPcmUnderEitherHeaderAndNamesSoundThatItLeavesOut) {
    // ffmpeg gives PCM over 16 bits or 2 channels the extensible header. Of two streams of PCM the
    // last is taken.
    const std::string otherSound = "MAVEK reads one stream of uncompressed sound from an AVI file. "
                                   "This file has other sound, which is left out.";
    // Builds the notice for PCM whose shape is out of range. "The sound" is for a file with a
    // single stream, "A stream of sound" for one that has another stream beside it.
    const auto unusual = [](const std::string& shape, const char* sound = "The sound") {
        return sound + std::string(" of this file has ") + shape +
               ", and is left out. MAVEK reads uncompressed sound of 8, 16, 24 or 32 bits a "
               "sample, 1 to 8 channels and 1,000 to 192,000 samples a second.";
    };
    // Rows with two streams of sound show how the choice falls. A usable stream is read even when
    // the one before it is refused, and the refused one is still named in the notice. When both
    // are left out for different reasons, the two notices are joined by an empty line.
    const struct {
        const char* sound;
        WORD tag;           // of the first stream of sound
        WORD alignment;     // put into its header, unless 0
        const char* raw;    // how ffmpeg gives what we read, or NULL for no sound
        std::string notice; // that the open leaves
    } cases[] = {
        {"-map 0 -map 1 -c:a pcm_s24le -ac 2", extensibleFormatTag, 0, "-map 0:a -f s24le"},
        {"-map 0 -map 1 -c:a pcm_s16le -ac 3", extensibleFormatTag, 0, "-map 0:a -f s16le"},
        {"-map 0 -map 1 -c:a adpcm_ima_wav", 0x11, 0, nullptr, otherSound},
        {"-map 0 -map 1 -map 2 -c:a pcm_s16le", WAVE_FORMAT_PCM, 0, "-map 0:a:1 -f s16le",
         otherSound},
        {"-map 0 -map 1 -c:a pcm_s16le -ar 500", WAVE_FORMAT_PCM, 0, nullptr,
         unusual("500 samples a second")},
        {"-map 0 -map 1 -c:a pcm_s16le -ac 2", WAVE_FORMAT_PCM, 1, nullptr,
         unusual("sample frames of 1 byte, where 2 channels of 16 bits take 4")},
        {"-map 0 -map 1 -map 2 -c:a pcm_s16le -ar:a:0 500", WAVE_FORMAT_PCM, 0,
         "-map 0:a:1 -f s16le", unusual("500 samples a second", "A stream of sound")},
        {"-map 0 -map 1 -map 2 -c:a:0 adpcm_ima_wav -c:a:1 pcm_s16le -ar:a:1 192001", 0x11, 0,
         nullptr, unusual("192001 samples a second", "A stream of sound") + "\n\n" + otherSound},
    };
    for (const auto& [sound, tag, alignment, raw, notice] : cases) {
        SCOPED_TRACE(sound);
        // The second noise has a seed of its own. With equal noise in both streams, the comparison
        // below could not tell which one was read.
        Ffmpeg(folder, Format("-f lavfi -i testsrc2=s=32x16:r=10:d=0.6 -f lavfi -i "
                              "anoisesrc=d=0.6:r=8000 -f lavfi -i anoisesrc=d=0.6:r=8000:seed=5 "
                              "-c:v rawvideo -pix_fmt bgr24 %s in.avi",
                              sound));
        const std::string path = folder / "in.avi";
        Bytes contents = Contents(path);
        // The video stream is mapped first, so the second "strf" belongs to the first stream of
        // sound. Its format begins after 8 bytes of id and size, with the 16-bit tag in the low
        // half of the first word.
        const size_t format = PlaceOf(contents, "strf", 1) + 8;
        EXPECT_EQ(LOWORD(WordAt(contents, format)), tag);
        // The alignment is 12 bytes into the wave format and shares its word with the bits per
        // sample, which must survive. For 16-bit stereo 0x00100004 becomes 0x00100001.
        if (alignment) {
            SetWord(contents, format + 12,
                    (WordAt(contents, format + 12) & 0xFFFF0000) | alignment);
            Store(path, contents);
        }
        for (int open = 0; open < 2; ++open) { // each open says it: the editor keeps count
            const MediaFile file = OpenMediaFile(path, "avi");
            ASSERT_EQ(FrameCount(file), 6);
            EXPECT_EQ(FILE_DoesHaveAudio(file.module, file.handle), raw != nullptr);
            if (raw) {
                const Bytes theirs = FfmpegOutput(folder, "-i in.avi " + std::string(raw));
                EXPECT_EQ(ReadSound(file, 0, 9999), theirs);
            }
            // The buffer starts as "?" so that the test also sees that an open without a notice
            // leaves the caller's text alone.
            char text[1000] = "?";
            EXPECT_EQ(FILE_GetOpenNotice(file.module, file.handle, text, sizeof text),
                      !notice.empty());
            EXPECT_EQ(text, notice.empty() ? "?" : notice);
            EXPECT_TRUE(spy.boxes.empty()); // an open shows nothing, on whatever thread it runs
        }
    }
}

TEST_F(AviExchange, FfmpegAndWeReadOurFilesExactly) {
    const struct {
        uint32_t codec;
        int bitCount;
        int32_t padding;
        bool offsetAudio;
    } cases[] = {
        {FourCC("DIB "), 24, 0, false},    {FourCC("DIB "), 8, 512, true},
        {FourCC("DIB "), 32, 2048, false}, {FourCC("MSVC"), 16, 0, true},
        {FourCC("MSVC"), 8, 512, false},   {FourCC("MSVC"), 16, 2048, true},
        {FourCC("MRLE"), 8, 0, false},     {FourCC("MRLE"), 8, 512, true},
        {FourCC("MRLE"), 8, 2048, true},   {FourCC("DIB "), 16, 512, false},
    };
    for (const auto& [codec, bitCount, padding, offsetAudio] : cases) {
        // The codec is four characters in a number without a closing zero, so the precision in
        // %.4s is what stops the print.
        SCOPED_TRACE(
            Format("%.4s %d %d", reinterpret_cast<const char*>(&codec), bitCount, padding));
        // 8008 samples a second at 8 frames a second make 1001 bytes of sound for each frame. RIFF
        // fills an odd chunk up with one byte that its length does not count; a writer or reader
        // that took this byte for sound would shift all the sound after it.
        const ClipRecipe recipe{.size = {20, 12},
                                .bitCount = bitCount,
                                .rate = 8,
                                .sound = MakeWaveFormat(8008, 8, 1), // chunks of odd length
                                .codec = codec,
                                .paddingSize = padding,
                                .offsetAudio = offsetAudio};
        std::string path = folder / "out";
        MediaFile file = CreateClip(path, recipe);
        Bytes pictures, sound;
        for (int32_t n = 0; n < recipe.frames; ++n) {
            const Frame frame{ClipFormat(recipe), MovingPatch(recipe, n)};
            const Bytes samples = Noise(1001, n);
            ASSERT_TRUE(FILE_WriteNextVideoFrame(file.module, file.handle, frame.pixels.data(),
                                                 &frame.format));
            ASSERT_TRUE(FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(), 1001));
            // Taken from what was handed to the writer, before any file is read, so ffmpeg's
            // reading and ours are both measured against the source and not against each other.
            // The unused bit is not cleared here, so 16-bit pictures must come without it.
            Append(pictures, RawVideo(frame));
            Append(sound, samples);
        }
        ASSERT_TRUE(file.Close());

        EXPECT_EQ(LargestDifference(FfmpegFrames(folder, "out.AVI", bitCount), pictures), 0);
        EXPECT_EQ(FfmpegOutput(folder, "-i out.AVI -f u8"), sound);
        file = OpenMediaFile(path, "avi");
        EXPECT_EQ(LargestDifference(AllFrames(file), pictures), 0);
        // Asks for more than the 1001 samples of each frame add up to, so sound too many at the
        // end would show as well as sound missing.
        EXPECT_EQ(ReadSound(file, 0, 99999), sound);
    }
}

TEST_F(AviExchange, FfmpegsTopDownFramesAreCopiedRightWayUp) {
    // 0.04 seconds at the 25 frames a second that testsrc2 has by default is a single frame. 16 x
    // 12 is also the default size of a clip, which the copy below relies on.
    Ffmpeg(folder, "-f lavfi -i testsrc2=s=16x12:d=0.04 -c:v rawvideo -pix_fmt bgr24 in.avi");
    const MediaFile source = OpenMediaFile(folder / "in.avi", "avi");
    std::string path = folder / "out";
    MediaFile copy = CreateClip(path, {});
    // The && closes the copy only once the frame is in it, and one check covers both steps.
    EXPECT_TRUE(FILE_CopyFrame(copy.module, source.handle, copy.handle, 0, 0) && copy.Close());
    // Both files are judged by ffmpeg, so an error in our own reader cannot hide a frame that was
    // copied upside down.
    EXPECT_EQ(FfmpegFrames(folder, "out.AVI", 24), FfmpegFrames(folder, "in.avi", 24));
}

// Two random colours in each quarter of a block is the most that Video 1 can keep exactly.
TEST_F(AviExchange, Video1KeepsEveryKindOfBlockForFfmpegAndTheSystem) {
    for (const int bitCount : {8, 16}) {
        const ClipRecipe recipe{.size = {256, 72}, .bitCount = bitCount, .codec = FourCC("MSVC")};
        const int pixelBytes = bitCount / 8;
        std::string path = folder / "out";
        MediaFile file = CreateClip(path, recipe);
        Bytes pictures;
        // The second picture equals the first, since its noise has the same seeds. All 64 * 18 =
        // 1152 blocks are then unchanged, while one skip counts to 1023 at most. Patches of 2 give
        // each quarter of a block its own colours; patches of 4 give the whole block the same
        // ones.
        for (const int patch : {2, 2, 4}) { // the repeat is more blocks than one skip can cover
            Frame frame{ClipFormat(recipe), ClipPixels(recipe, 0)};
            const Bytes colors = Noise(256 * 72 * 4, patch), choices = Noise(256 * 72, 9);
            for (int y = 0; y < 72; ++y) {
                for (int x = 0; x < 256; ++x) {
                    // The left half mixes two colours by chance, the right half has one for each
                    // patch, so plain and mixed blocks occur in the same picture.
                    const int choice = x < 128 && choices[y * 256 + x] % 2;
                    // Each patch owns two neighbouring colours, and choice picks one. With patches
                    // of 2, the pixel x = 5, y = 3 has (1 * 256 + 2) * 2 = 516 or, with choice 1,
                    // 517. Its bytes start at twice that number.
                    const int color = (y / patch * 256 + x / patch) * 2 + choice;
                    // Rows of 256 pixels take 256 or 512 bytes and need no padding, so the row
                    // start is simply y * 256 pixels.
                    uint8_t* pixel = &frame.pixels[(y * 256 + x) * pixelBytes];
                    std::copy_n(&colors[color * 2], pixelBytes, pixel);
                    // The last byte of a 16-bit pixel holds the unused bit. It is cleared before
                    // the frame is written, since pictures is compared as it stands; for 8 bits
                    // the mask changes nothing.
                    pixel[pixelBytes - 1] &= bitCount == 16 ? 0x7f : 0xff;
                }
            }
            ASSERT_TRUE(FILE_WriteNextVideoFrame(file.module, file.handle, frame.pixels.data(),
                                                 &frame.format));
            Append(pictures, RawVideo(frame));
        }
        ASSERT_TRUE(file.Close());
        EXPECT_EQ(LargestDifference(FfmpegFrames(folder, "out.AVI", bitCount), pictures), 0);
        EXPECT_EQ(LargestDifference(AllFrames(OpenMediaFile(path, "avi")), pictures), 0);
    }
}

TEST_F(AviExchange, TheSystemsDecodersSurviveMutatedFramesOfOursAndFfmpegs) {
    MakeClip(folder / "rle",
             {.size = {48, 32}, .bitCount = 8, .codec = FourCC("MRLE"), .paddingSize = 0});
    Ffmpeg(folder, "-f lavfi -i testsrc2=s=48x32:r=10:d=0.4 -c:v msvideo1 video1.avi -c:v cinepak "
                   "cinepak.avi");
    for (const char* name : {"rle.avi", "video1.avi", "cinepak.avi"}) {
        const MediaFile keepsTheCodecLoaded = OpenMediaFile(folder / name, "avi");
        // The whole file has to decode first, or the damaged ones below would never get as far as
        // the frame data.
        EXPECT_NE(ClipFrameAt(keepsTheCodecLoaded, 3), -1);
        // The blows go to the frames, from the first one's own header on.
        const Bytes whole = Contents(folder / name);
        // 12 bytes past "movi" lie behind the list's id and the first chunk's id and length.
        // Headers and index stay whole, so a damaged file still opens and its frames reach the
        // decoder.
        const auto first = whole.begin() + PlaceOf(whole, "movi") + 12;
        const Bytes frames(first, whole.begin() + PlaceOf(whole, "idx1"));
        ForEachMutation(frames, 200, [&](const Bytes& damaged) {
            Bytes contents = whole;
            // Put back at the same place, so the offsets in the index still point to the chunks.
            std::ranges::copy(damaged, contents.begin() + (first - whole.begin()));
            Store(folder / "damaged.avi", contents);
            // What comes back does not matter, the test is that the call returns. Frame 3 is the
            // last of ffmpeg's four, and a frame that is no key frame needs those before it, so
            // damage to earlier ones is met too.
            ClipFrameAt(OpenMediaFile(folder / "damaged.avi", "avi"), 3);
        });
    }
}

TEST_F(AviExchange, CinepakVectorsWhoseFlagsAskForMoreThanTheirChunkHoldsAreRefused) {
    Ffmpeg(folder, "-f lavfi -i testsrc2=s=48x32:r=10:d=0.4 -c:v cinepak in.avi");
    const Bytes whole = Contents(folder / "in.avi");
    // Cinepak stores its numbers with the highest byte first, unlike the AVI words that WordAt
    // reads: 00 01 2C is 300.
    const auto number = [&](size_t at, size_t bytes) {
        uint32_t value = 0;
        for (size_t i = 0; i < bytes; ++i)
            value = value << 8 | whole[at + i];
        return value;
    };
    // The first part of that kind, and the frame that holds it. Frame, strips and parts each begin
    // with a byte for their kind and three for their size.
    const auto find = [&](uint8_t kind) -> std::optional<std::pair<int, size_t>> {
        for (int frame = 0; frame < 4; ++frame) {
            // Index offsets count from the "movi" id, and 8 more bytes skip the chunk's id and
            // length. The file has no sound, so entry n is frame n.
            const size_t start =
                PlaceOf(whole, "movi") + WordAt(whole, EntryOf(whole, frame).offset) + 8;
            const size_t end = start + WordAt(whole, EntryOf(whole, frame).length);
            // The frame's own header takes 10 bytes, a strip's 12 and a part's 4. Sizes count
            // their own header, so adding one leads straight to the next strip or part.
            for (size_t strip = start + 10; strip + 12 <= end; strip += number(strip + 1, 3))
                for (size_t part = strip + 12; part < strip + number(strip + 1, 3);
                     part += number(part + 1, 3))
                    if (whole[part] == kind)
                        return std::pair(frame, part + 4);
        }
        return std::nullopt;
    };
    // Every block coded, with four codes each, takes more than the frame holds.
    const auto vectors = find(0x31); // vectors that go on from the frame before
    // The encoder decides which parts it uses, so the test stops here if no frame has this one,
    // before the result is taken apart.
    ASSERT_TRUE(vectors);
    const auto [frame, flags] = *vectors;
    // The frame has to be readable before the change, so the refusal below can come from the flags
    // alone.
    EXPECT_TRUE(ReadFrame(OpenMediaFile(folder / "in.avi", "avi"), frame, {48, 32}));
    Bytes damaged = whole;
    // A coded block with four codes takes two flag bits, so this word asks for 16 blocks of 4
    // bytes each. All its bytes are equal, so the byte order of SetWord makes no difference.
    SetWord(damaged, flags, 0xffffffff);
    Store(folder / "damaged.avi", damaged);
    EXPECT_FALSE(ReadFrame(OpenMediaFile(folder / "damaged.avi", "avi"), frame, {48, 32}));
}

TEST_F(AviExchange, Video1GivesUpDetailForSizeAsTheQualityFalls) {
    for (const int bitCount : {8, 16}) {
        SCOPED_TRACE(bitCount);
        const ClipRecipe recipe{.size = {64, 48}, .bitCount = bitCount, .paddingSize = 0};
        const Frame frame{ClipFormat(recipe), Gradient(recipe)};
        CompressorSettings settings = ClipSettings(recipe);
        // Stored without the codec and read back by ffmpeg as bgr24, as the compressed files are,
        // so the error measured below is the codec's loss and not a difference of layout or
        // palette.
        WriteOneFrame(folder / "original", frame, settings);
        const Bytes original = FfmpegOutput(folder, "-i original.AVI -f rawvideo -pix_fmt bgr24");

        settings.fccHandler = FourCC("MSVC");
        std::vector<std::pair<size_t, int64_t>> sizeAndError;
        for (const int32_t quality : {10000, 7500, 5000, 0}) {
            settings.quality = quality;
            const MediaFile written = WriteOneFrame(folder / "out", frame, settings);
            // Asking for exactly the stored format brings the compressed chunk itself, so the size
            // of its pixels is what the frame takes in the file.
            const auto stored = ReadFrame(written, 0, recipe.size, StoredFormat(written).header);
            ASSERT_TRUE(stored);
            const Bytes decoded = FfmpegOutput(folder, "-i out.AVI -f rawvideo -pix_fmt bgr24");
            sizeAndError.emplace_back(stored->pixels.size(), SquaredError(decoded, original));
            EXPECT_EQ(
                LargestDifference(AllFrames(written), FfmpegFrames(folder, "out.AVI", bitCount)),
                0);
        }
        // Each quality is compared with the next higher one: the size may not grow and the error
        // may not fall. Equal values pass, since two settings may come to the same choice of
        // blocks.
        for (size_t at = 1; at < sizeAndError.size(); ++at) {
            EXPECT_LE(sizeAndError[at].first, sizeAndError[at - 1].first) << at;
            EXPECT_GE(sizeAndError[at].second, sizeAndError[at - 1].second) << at;
        }
        // Steps may be equal, but the ends must differ clearly. If quality 10000 takes 900 bytes,
        // quality 0 has to stay below 600 and show a larger error.
        EXPECT_LT(sizeAndError.back().first, sizeAndError.front().first * 2 / 3);
        EXPECT_GT(sizeAndError.back().second, sizeAndError.front().second);
    }
}
