// Files that other programs write, and damaged ones, as the editor meets them.

#include "tests/journeys/editor.h"
#include "tests/support/clips.h"
#include "tests/support/hand_made_avi.h"

#include <gtest/gtest.h>

namespace {

struct AwkwardFiles : testing::Test {
    Editor editor;

    // This loads the plug-ins into the test's own process, apart from the editor, which is a
    // process of its own.
    AwkwardFiles() { LoadAllFileDlls(); }
};

// Has to be called before Start, so that the editor finds the values in its settings file.
void Set(const Editor& editor, const char* key, int value) {
    WritePrivateProfileStringA("OUTPUT_SETTINGS", key, std::to_string(value).c_str(),
                               (editor.folder / "mavek.ini").c_str());
}

TEST(AwkwardFile, FramesOfFewerThanEightBitsAreRenderedExactly) {
    LoadAllFileDlls();
    const std::pair<int, DWORD> cases[] = {{1, BI_RGB}, {4, BI_RGB}, {4, BI_RLE4}};
    for (const auto& [bitCount, compression] : cases) {
        SCOPED_TRACE(testing::Message() << bitCount << " bits, compression " << compression);
        // A new editor for each case, so that settings and library entries do not carry over.
        Editor editor;
        // The film has the clip's size and rate, and no sound.
        Set(editor, "Width", 16);
        Set(editor, "Height", 8);
        // 40000 microseconds are 25 frames a second. With equal rates each clip frame becomes one
        // film frame, so frame n can be compared with frame n.
        Set(editor, "MicroSecondsPerFrame", 40000);
        Set(editor, "BitDepth", 24);
        Set(editor, "HasAudio", 0);
        editor.Start();
        const std::string clip = editor.folder / "clip.avi", film = editor.folder / "film.AVI";
        Store(clip, FewColorClip(bitCount, compression));
        editor.AddFile(clip);
        editor.DragFromLibrary(0, IDC_VIDEO_AREA, {1, 30});
        editor.MakeSingleFile(film);

        const MediaFile written = OpenMediaFile(film, "AVI");
        ASSERT_EQ(FrameCount(written), fewColorFrames);
        for (int n = 0; n < fewColorFrames; ++n) {
            const auto frame = ReadFrame(written, n, {16, 8});
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->format.header.biBitCount, 24);
            // Compares the picture data exactly, with no tolerance: the colours of the palette
            // must arrive unchanged in 24 bits.
            EXPECT_EQ(RawVideo(*frame), FewColorFrame(bitCount, compression, n)) << "frame " << n;
        }
    }
}

TEST_F(AwkwardFiles, AHeaderThatClaimsMorePixelsThanItsFramesHoldIsRefusedWithTheFilesName) {
    editor.Start();
    // An ordinary file first, so that the memory needed just for reading a clip is already part of
    // the peak compared with below.
    editor.AddFile(MakeClip(editor.folder / "small", {.size = {160, 120}}));
    const uint64_t withSmallFile = editor.PeakMemoryBytes();

    // 29 KB that claim 23170 x 23170 pixels of 24 bits.
    const std::string path = editor.folder / "huge.avi";
    Bytes contents = Contents(MakeClip(editor.folder / "made", {.frames = 10, .size = {32, 30}}));
    // The first strf chunk holds the bitmap header. After 8 bytes of chunk name and size and 4 of
    // header size come the width, at 12, and the height, at 16.
    const size_t format =
        std::string_view(reinterpret_cast<const char*>(contents.data()), contents.size())
            .find("strf");
    for (const size_t field : {12, 16})
        std::ranges::copy(BytesOf(uint32_t(23170)), contents.begin() + format + field);
    Store(path, contents);
    editor.AddFile(path);
    EXPECT_EQ(editor.Answer(IDOK), "Trouble opening or reading file:\n" + path);
    // A picture of the claimed size would take 23170 * 23170 * 3 bytes, about 1.6 GB. Staying
    // within 64 MB shows that the file is refused before memory for such a frame is used.
    EXPECT_LT(editor.PeakMemoryBytes(), withSmallFile + (64 << 20));
}

TEST_F(AwkwardFiles, AFileThatGoesOnInFurtherPartsIsNamedOnceAsReadInPart) {
    const ClipRecipe recipe{.frames = 4};
    const std::string path = editor.folder / "long.avi";
    Bytes contents = Contents(MakeClip(editor.folder / "first", recipe));
    // The file now holds six frames, four in its first part and two in the further one, and the
    // message must name the four.
    AppendFurtherPart(contents, {ClipPixels(recipe, 4), ClipPixels(recipe, 5)});
    Store(path, contents);

    editor.Start();
    editor.AddFile(path);
    EXPECT_EQ(editor.Answer(IDOK),
              "Only its first 4 frames are read: the further parts of this long file are left "
              "out.\n\n" +
                  path);
    // The same file a second time brings no message.
    editor.AddFile(path);
    EXPECT_EQ(editor.Find("#32770"), nullptr); // no box
}

} // namespace
