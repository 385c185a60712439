#include "common/riff.h"
#include "core/output_settings.h"
#include "core/messages.h"
#include "model/pictures.h"
#include "tests/model/composition.h"

namespace {

struct Sources : Composition {
    static Source* Open(const std::string& path, SourceList& list = LibrarySources) {
        return OpenSource(list, SingleFile(FINAL_SETTINGS, path, ExtensionOf(path)));
    }

    static Bytes Bitmap(BITMAPINFOHEADER header) {
        // One palette entry of 4 bytes puts the pixels at 14 + 40 + 4 = 58, which is bfOffBits.
        // Palette and pixels are all 77, so a loaded picture can be told by its first byte.
        header.biClrUsed = 1;
        Bytes bytes;
        Append(bytes, BytesOf(BITMAPFILEHEADER{.bfType = bmpSignature, .bfOffBits = 58}));
        Append(bytes, BytesOf(header));
        Append(bytes, Bytes(4 + header.biSizeImage, 77));
        return bytes;
    }
};

} // namespace

TEST_F(Sources, AFileHasOneEntryThatKnowsItsShape) {
    Source& clip = Clip();
    EXPECT_EQ(Open(folder / "CLIP.avi"), &clip);
    EXPECT_TRUE(clip.aspectMatches[FINAL_SETTINGS]);
    EXPECT_FALSE(Clip("wide", {.size = {16, 6}, .rate = 30}).aspectMatches[FINAL_SETTINGS]);

    // At a rate of 60, this clip of 400 by 150 counts as fields: its height is doubled to 300,
    // which gives the 4:3 shape and the greatest height.
    Source& fields = Clip("fields", {.size = {400, 150}, .rate = 60});
    ReopenSources();
    EXPECT_TRUE(fields.fieldBased && fields.aspectMatches[FINAL_SETTINGS]);
    EXPECT_EQ(std::pair(maxSourceWidth, maxSourceHeight), std::pair(400, 300));
    EXPECT_EQ(CreateItem(Clip("still", {.frames = 1}), {})->sourceLength, unboundedLength);
    // Clip, wide, fields and still; opening the first under another case added none.
    EXPECT_EQ(CountSourcesOfKind(LibrarySources, SourceKind::Media), 4);
}

TEST_F(Sources, AMissingFileIsLookedForAndThenAskedFor) {
    const std::string moved = MakeClip(folder / "moved");
    int dialogs = 0;
    // Posted, not sent, so that the cancel waits in the queue until the dialog's own loop takes
    // it.
    spy.onDialog = [&](HWND dialog) {
        ++dialogs;
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };
    prefs.defaultDirectory = folder.Path();
    // Found by its name in the default directory, so no dialog comes. A second lost path that
    // leads to the same file yields the same entry.
    Source* found = Open("C:\\gone\\moved.AVI");
    EXPECT_EQ(found->path[FINAL_SETTINGS], moved);
    EXPECT_EQ(Open("C:\\also gone\\moved.AVI"), found);
    EXPECT_EQ(dialogs, 0);

    // After a cancel, media keeps an entry with the path asked for, but with no file and no length
    // limit; the plug-in below gets no entry, and a box is shown.
    Source* lost = Open("C:\\gone\\lost.AVI");
    EXPECT_EQ(lost->path[FINAL_SETTINGS], "C:\\gone\\lost.AVI");
    EXPECT_FALSE(lost->hasFile[FINAL_SETTINGS]);
    EXPECT_EQ(CreateItem(*lost, {})->partner->sourceLength, unboundedLength);
    EXPECT_TRUE(spy.boxes.empty());

    EXPECT_EQ(Open("C:\\gone\\lost.vfx"), nullptr);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(spy.boxes.size(), 1u);
}

TEST_F(Sources, AFileThatIsThereButRefusedIsNamedBeforeItIsAskedFor) {
    Store(folder / "broken.avi", Bytes(100, 1));
    Bytes adpcm;
    {
        WAVEFORMATEX format = MakeWaveFormat(8000, 4, 1);
        format.wFormatTag = 2;
        // Lives to the end of the braces, so the form is finished before the bytes are stored.
        const OpenChunk form(adpcm, FourCC("RIFF"), FourCC("WAVE"));
        AppendChunk(adpcm, FourCC("fmt "), BytesOf(format));
        AppendChunk(adpcm, FourCC("data"), Bytes(100, 0));
    }
    Store(folder / "adpcm.wav", adpcm);
    const struct {
        const char* name;
        std::vector<std::string> before; // what the plug-in says first
    } cases[] = {{"broken.avi", {}}, {"adpcm.wav", {"MAVEK only reads uncompressed wave files."}}};
    prefs.defaultDirectory = folder.Path(); // so it is the only place to look
    for (const auto& [name, before] : cases) {
        const std::string path = folder / name;
        std::vector<std::vector<SeenBox>> seenAtDialogs;
        spy.onDialog = [&](HWND dialog) {
            // Takes the boxes shown so far, which proves that they came before the dialog;
            // whatever is left in spy.boxes afterwards came later.
            seenAtDialogs.push_back(std::exchange(spy.boxes, {}));
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        std::vector<SeenBox> expected;
        for (const std::string& text : before)
            expected.push_back({"MAVEK", text});
        expected.push_back({ProgramTitle(), "Trouble opening or reading file:\n" + path});

        const Source* source = Open(path);
        ASSERT_TRUE(source);
        EXPECT_FALSE(source->hasFile[FINAL_SETTINGS]);
        EXPECT_EQ(seenAtDialogs, std::vector<std::vector<SeenBox>>{expected});
        EXPECT_TRUE(spy.boxes.empty());
    }
}

TEST_F(Sources, FramesTooLargeForMemoryDoNotSpoilTheNextFile) {
    renderUpcalls.widestBuffer = 200;
    EXPECT_EQ(Open(MakeClip(folder / "huge", {.size = {400, 300}})), nullptr);
    EXPECT_EQ(spy.boxes.size(), 1u);
    EXPECT_TRUE(Open(MakeClip(folder / "small")));
}

TEST_F(Sources, APictureLargerThanAnyOutputIsRefusedWithItsName) {
    const struct {
        const char* name;
        SIZE size;
        bool opens;
    } cases[] = {{"wide.bmp", {maxOutputSide, 1}, true},
                 {"wider.bmp", {maxOutputSide + 1, 1}, false},
                 {"high.bmp", {1, maxOutputSide + 1}, false}};
    for (const auto& [name, size, opens] : cases) {
        SCOPED_TRACE(name);
        const std::string path = folder / name;
        Store(path, Bitmap(MakeBitmapHeader(size.cx, size.cy, 24)));
        EXPECT_EQ(Open(path) != nullptr, opens);
        const std::vector<SeenBox> refused{
            {ProgramTitle(), "Trouble opening or reading file:\n" + path}};
        EXPECT_EQ(std::exchange(spy.boxes, {}), opens ? std::vector<SeenBox>{} : refused);
    }
}

TEST_F(Sources, ItemsMadeWhileFilesAreClosedCatchUpWhenTheyOpen) {
    prefs.openFinals = false;
    Source& source = Clip("marked", {.frames = 50, .mark = 5});
    const Item* cell = CreateItem(source, {.library = true, .soundRow = withoutRow});
    const Item* placed = CreateItem(source, {.soundRow = withoutRow, .outPoint = 9000});
    EXPECT_EQ(cell->picture, NoFilePicture());
    EXPECT_EQ(placed->outPoint, 8990);

    prefs.openFinals = true;
    ReopenSources();
    // The picture is now that of frame 5, the mark. The 50 frames last 2000 ms, so the out point
    // drops from 8990 to 1990.
    EXPECT_EQ(cell->picture->bytes[0], 8 * 5);
    EXPECT_EQ(placed->outPoint, 1990);
    EXPECT_EQ(MsToSourceUnits(*placed, 1000), 25);
    EXPECT_EQ(CreateItem(Music(), {.library = true})->picture, AudioPicture());
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(Sources, AThumbnailFileAtALowerRateKeepsTheLengthOfItsItems) {
    Item& talk = Put(Talk(), "talk", 0, 0, 2000);
    Source& source = *talk.source;
    source.path[THUMBNAIL_SETTINGS] =
        MakeClip(folder / "small", {.frames = 10, .rate = 5, .sound = MakeWaveFormat(4000, 8, 1)});
    source.fileType[THUMBNAIL_SETTINGS] = "AVI";
    ASSERT_TRUE(ReopenSource(source, {true, true}));

    // The small file's 10 frames at 5 a second last the same 2000 ms as talk, so only the source
    // units change: 1000 ms are now 5 frames and 4000 samples.
    output.settingsIndex = THUMBNAIL_SETTINGS;
    UpdateItemLengths();
    EXPECT_EQ(std::pair(talk.outPoint, talk.partner->outPoint), std::pair(1990, 1990));
    EXPECT_EQ(MsToSourceUnits(talk, 1000), 5);
    EXPECT_EQ(MsToSourceUnits(*talk.partner, 1000), 4000);
}

TEST_F(Sources, ClosingDeletesRenderedFilesAndNoOthers) {
    const std::string rendered = MakeClip(folder / "rendered");
    CreateItem(*Open(rendered, RenderCacheSources), {.library = true});
    Select({&Put(Talk(), "talk", 0, 0, 400)});
    // The clipboard now holds a copy of talk as well, and the library still has to come out empty.
    CopySelection();
    app.projectModified = false;

    CloseProject();
    EXPECT_FALSE(FileExists(rendered));
    EXPECT_TRUE(FileExists(folder / "talk.AVI"));
    EXPECT_TRUE(VideoItems.empty() && SoundItems.empty() && LibrarySources.empty());
    EXPECT_FALSE(CurrentClip() || app.projectModified);
    EXPECT_EQ(UndoMenu(), std::vector<std::string>{"Nothing To Undo"});
}

TEST_F(Sources, PicturesComeFromReadOnlyFilesWhoseSizesAreChecked) {
    const std::string path = folder / "picture.dat";
    ItemPictureBits picture{};
    const auto load = [&](const Bytes& contents) {
        Store(path, contents);
        return LoadBmpPicture(picture, path);
    };
    BITMAPINFOHEADER header = MakeBitmapHeader(5, 3, 8);
    const Bytes sound = Bitmap(header);
    // One byte short fails without a box; the three boxes come from the compressed, 4-bit and
    // 12-bit files, and no failure touches the picture.
    EXPECT_FALSE(load(Bytes(sound.begin(), sound.end() - 1)));
    header.biCompression = BI_RLE8;
    EXPECT_FALSE(load(Bitmap(header)));
    EXPECT_FALSE(load(Bitmap(MakeBitmapHeader(5, 3, 4))));
    EXPECT_FALSE(load(Bitmap(MakeBitmapHeader(5, 3, 12))));
    ASSERT_EQ(spy.boxes.size(), 3u);
    EXPECT_EQ(spy.boxes[0], (SeenBox{"MAVEK Library", "Unable to read a compressed bmp file."}));
    EXPECT_EQ(spy.boxes[2], spy.boxes[1]);
    EXPECT_EQ(picture.bytes[0], 0);

    Store(path, sound);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(LoadBmpPicture(picture, path));
    EXPECT_EQ(picture.bytes[0], 77);
    // Windows refuses to delete a read-only file, so the attribute is taken off again.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}
