/*
 * Checks that project files are written, read and merged without loss, and that old, cut or
 * damaged files still leave a usable model. One group of tests saves a composed project and reads
 * it back; the other builds files byte by byte with the helpers below, so an error shared by
 * reader and writer would still show. The fixture first puts the media files on disk and then
 * closes the project, because hand-made files name them by path. Read and Saved use the same
 * project path, so each overwrites what the other left there.
 */
#include "common/riff.h"
#include "common/text.h"
#include "model/project_file.h"
#include "model/wipe_picture.h"
#include "tests/model/composition.h"
#include "tests/support/faults.h"
#include "tests/support/mutation.h"

#include <bit>
#include <map>

namespace {

// --- Files put together from the layout alone, without the product's records

Bytes Join(const std::vector<Bytes>& pieces) {
    Bytes bytes;
    for (const Bytes& piece : pieces)
        Append(bytes, piece);
    return bytes;
}

// The array of five takes four letters and their null, so an id of another length does not
// compile.
Bytes Raw(const char (&id)[5], const Bytes& data) {
    Bytes bytes;
    AppendChunk(bytes, FourCC(id), data);
    return bytes;
}

// Copies the words as they lie in memory, which on Windows means low byte first, as RIFF has them.
Bytes Words(const std::vector<int32_t>& words) {
    const auto* start = reinterpret_cast<const uint8_t*>(words.data());
    return Bytes(start, start + 4 * words.size());
}

// The size includes the terminating null.
Bytes Text(const char (&id)[5], const std::string& text) {
    return Raw(id, Bytes(text.c_str(), text.c_str() + text.size() + 1));
}

// The type counts as part of the data: an empty Graph() is the id, a size of 4 and "VOLM", 12
// bytes in all.
Bytes List(const char (&type)[5], const std::vector<Bytes>& chunks) {
    return Raw("LIST", Join({Bytes(type, type + 4), Join(chunks)}));
}

using Fields = std::map<size_t, int32_t>; // by offset

// Merge adds only offsets that are not there yet, so fields win over defaults. With {0, 5} against
// {0, 2000} and {12, 990}, word 0 is 5 and word 3 is 990. Words not named are zero, and an offset
// past the record throws.
Bytes Record(size_t size, Fields fields, Fields defaults) {
    fields.merge(defaults);
    std::vector<int32_t> words(size / 4);
    for (const auto& [offset, value] : fields)
        words.at(offset / 4) = value;
    return Words(words);
}

Bytes Settings(const Fields& fields = {}) {
    const Fields usual = {{0, 1},    {4, 1},    {12, 24},  {20, 40000},
                          {24, 320}, {28, 240}, {32, 256}, {40, FourCC("AVI\0")},
                          {100, 1}};
    // The fields of a WAVEFORMATEX, two 16-bit ones to a word where needed: 0x20001 is format 1
    // with 2 channels, and 0x100004 is blocks of 4 bytes with 16 bits. The last two bytes complete
    // its 18.
    const Bytes stereo = Join({Words({0x20001, 44100, 176400, 0x100004}), {18, 0}});
    return List("FOS ", {Raw("fos ", Record(116, fields, usual)), Text("Fnme", "C:\\out\\"),
                         Raw("comp", Join({Bytes(32), {'c'}, Bytes(1147)})), Raw("Ahdr", stereo)});
}

// Each point is a chunk of its own, the time before the level.
Bytes Graph(const std::vector<std::vector<int32_t>>& points = {}) {
    std::vector<Bytes> chunks;
    for (const auto& point : points)
        chunks.push_back(Raw("volm", Words(point)));
    return List("VOLM", chunks);
}

// The path and the name have the same id, so only their order tells them apart. Offset 32 holds
// the partner's index among the stored items, or -1 for none.
Bytes StoredItem(const std::string& path, const std::string& name, const Fields& fields,
                 const std::vector<Bytes>& rest = {Graph()}) {
    const Fields usual = {{0, 2000}, {12, 990}, {28, 1}, {32, -1}, {92, 1}};
    return List("ITEM", {Raw("Ihdr", Record(120, fields, usual)), Text("Fnme", path),
                         Text("Fnme", name), Join(rest)});
}

Bytes Project(float version, const std::vector<Bytes>& settings, const std::vector<Bytes>& items) {
    // The version is stored as the bits of a float. A file of version 1 has no such chunk at all.
    const Bytes versionChunk = Raw("HVer", Words({std::bit_cast<int32_t>(version)}));
    return Raw("RIFF", Join({{'M', 'A', 'V', 'K'},
                             version == 1 ? Bytes{} : versionChunk,
                             List("hdrs", settings),
                             List("ITMS", items)}));
}

BOOL WINAPI CancelFileDialog(void*) {
    return FALSE;
}

// Kept outside the test because a plain function pointer, as the import patch needs, cannot carry
// any state.
int boxesCounted = 0;

int WINAPI CountBox(HWND, const char*, const char*, UINT) {
    ++boxesCounted;
    return IDOK;
}

HCURSOR WINAPI KeepCursor(HCURSOR cursor) {
    return cursor;
}

// Leaves the files on disk but the library empty, so the entries a test sees come from what it
// reads or creates itself.
struct ProjectFile : Composition {
    ProjectFile() {
        Talk();
        Music();
        Plugin("wipe.tra");
        CloseProject();
    }

    // Closes the open project first, so nothing of it can be taken for something that was read.
    // Passes on the reader's verdict, which is false for a damaged file even if items were read.
    bool Read(const Bytes& contents) {
        CloseProject();
        Store(path, contents);
        return ReadProject(path, VideoItems, SoundItems, false);
    }

    Bytes Saved() {
        EXPECT_TRUE(WriteProject(path));
        return Contents(path);
    }

    void ComposeEverything();

    const std::string path = folder / "project.mvk";
    const std::string talk = folder / "talk.AVI";
    const std::string wipe = folder / "wipe.tra";
};

// Gathers the cases a save could lose: library items, captions and tape data, separated partners,
// links, parameters, and media at another speed.
void ProjectFile::ComposeEverything() {
    output.sets[THUMBNAIL_SETTINGS] = {
        .fps = 29.97f, .bitDepth = 6, .paletteFileName = "C:\\a.pal", .masterGain = -2.3};
    for (OutputSet& set : output.sets)
        set.compressor = DefaultCompressor("AVI");
    // The library's order is not that of first use.
    CreateItem(Music(), {.library = true, .name = "music"})->notes = "two\r\nlines";
    CreateItem(Plugin("blur.vfx"), {.library = true, .effectNumber = 2, .name = "blur"});
    CreateItem(Talk(), {.library = true, .name = "captured, with a partner"});
    Talk().tapeName = "reel 7";
    Talk().tapeOut = 250;

    Item& first = Put(Talk(), "first", 0, 0, 1000);
    // Pairs of points at the start, the middle and the end show whether equal times keep their
    // order.
    first.levelGraph = {{0, 5}, {0, 6}, {400, 7}, {400, 8}, {2000, 9}, {2000, 10}};
    // Without the link, picture and sound of one source must come back as two single items.
    UnlinkPartner(Put(Talk(), "separated", 2, 400, 1400));
    Put(Music(), "music", 1, 0, 2000);
    // An odd number of bytes, which RIFF has to pad to an even one.
    Drop("wipe.tra", 1, 600)->params = MakeParamBlock(Noise(301, 1)).release();
    Drop("two.vfx", 3, 600);
    // Drop picks a source by position; this link sets input A to an item of the test's choice.
    LinkSource(*Drop("blur.vfx", 4, 600), Input::A, first);
    Put(Clip("still", {.frames = 1}), "still", 5, 0, 60000).useAlpha = true;
    // 1000000 / 200000 is 5 frames a second, so 50 frames last 10 seconds and the out point is
    // 10000 - 10 = 9990.
    CreateItem(Clip(), {.videoRow = 6, .name = "slow", .rateScale = 200000, .rate = 1000000});
}

} // namespace

TEST_F(ProjectFile, ReadsBackToTheSameProjectAndTheSameBytes) {
    ComposeEverything();
    ASSERT_EQ(VideoItems.back()->outPoint, 9990); // longer than the file at its own speed
    const std::string composition = DescribeComposition();
    const Bytes saved = Saved();

    // Empties the settings, so equal bytes in the second save prove that they came from the file.
    output = {};
    app.projectModified = false;
    ASSERT_TRUE(Read(saved));
    EXPECT_EQ(DescribeComposition(), composition);
    EXPECT_EQ(Saved(), saved);
    // Neither reading nor saving counts as an edit, and reading leaves no undo entries.
    EXPECT_FALSE(app.projectModified);
    EXPECT_EQ(UndoMenu(), std::vector<std::string>{"Nothing To Undo"});
    EXPECT_EQ(windowUpcalls.settingsApplied, 1);
}

TEST_F(ProjectFile, ReadsAndWritesAFileMadeByHand) {
    const auto names = [](const char* type, const char* notes) {
        return Join({Text("Ftyp", type), Text("NOTE", notes), Text("TAPE", ""), Text("Tnme", ""),
                     Text("Ttyp", "")});
    };
    const int32_t endless = 2147000000;
    // Offset 20 holds microseconds a frame, so 40000 gives 25 a second and 66666 gives 15. Offset
    // 56 holds the gain in tenths, so -35 is -3.5. Only voice names a partner, item 0, yet the
    // link must come out at both ends.
    const Bytes file = Project(
        3, {Settings({{44, 0x102030}, {56, -35}}), Settings({{20, 66666}, {44, 0x102030}})},
        {StoredItem(talk, "clip", {{4, 400}, {8, 80}, {16, 2}, {20, 3}, {44, 1}, {48, 25}},
                    {names("AVI", "note"), Graph({{0, 1}, {500, 2}, {2000, 3}})}),
         StoredItem(wipe, "wipe", {{0, endless}, {20, 2}, {36, 4}, {40, 1}, {44, 1}, {48, 1}},
                    {names("tra", ""), Raw("VEFP", {1, 2, 3}), Raw("Bchd", Words({0})),
                     Graph({{0, 0}, {endless, 0}})}),
         StoredItem(talk, "voice",
                    {{4, 400}, {16, 1}, {20, 3}, {24, 1}, {28, 0}, {32, 0}, {44, 1}, {48, 8000}},
                    {names("AVI", ""), Graph({{0, 50}, {2000, 60}})})});
    ASSERT_TRUE(Read(file));

    EXPECT_EQ(DescribeComposition(),
              "clip:2@400 track 5, 80-990 at 25/1, A , B , partner voice:1@400, "
              "graph 0=1 500=2 2000=3\n"
              "voice:1@400 track 6, 0-990 at 8000/1, A , B , partner clip:2@400, "
              "graph 0=50 2000=60\n"
              "wipe:0@0 track 5, 0-990 at 1/1, A , B clip:2@400, partner none, "
              "graph 0=0 2147000000=0");
    EXPECT_EQ(VideoItems[0]->notes, "note");
    EXPECT_EQ(VideoItems[1]->effectNumber, 4);
    const auto& [full, small] = output.sets;
    EXPECT_EQ(std::tuple(full.fps, small.fps, full.width, full.bitDepth, full.masterGain),
              std::tuple(25.0f, 15.0f, 320, 24, -3.5));
    EXPECT_EQ(int(full.audioFormat.nSamplesPerSec), 44100);
    EXPECT_EQ(output.backgroundColor, 0x102030u);
    // The writer must give back the same layout, down to the words that Record left at zero.
    EXPECT_EQ(Saved(), file);
}

// The table gives the first version from which each value is trusted: the gain from 1.2, the
// item's rate from 1.5. Before that the gain is 0 and the rate is the clip's own 25. Below version
// 2 the two placed items also yield one library item.
TEST_F(ProjectFile, OlderVersionsGetDefaultsAndALibrary) {
    const struct {
        float version;
        double gain;
        uint32_t rate;
        size_t libraryItems;
    } cases[] = {{1, 0, 25, 1}, {1.2f, 6, 25, 1}, {1.5f, 6, 50, 1}, {2, 6, 50, 0}};
    for (const auto& [version, gain, rate, libraryItems] : cases) {
        SCOPED_TRACE(version);
        const Bytes item = StoredItem(talk, "clip", {{44, 1}, {48, 50}});
        // In these versions offset 20 holds frames a second, so 25 is read as it stands. There is
        // one settings list only, so the thumbnail set keeps its defaults.
        ASSERT_TRUE(Read(Project(version, {Settings({{20, 25}, {56, 60}})}, {item, item})));
        EXPECT_EQ(std::pair(ActiveSet().fps, ActiveSet().masterGain), std::pair(25.0f, gain));
        EXPECT_EQ(ActiveSet().dynamicGainThreshold, version == 1 ? 75 : 0);
        EXPECT_EQ(output.sets[THUMBNAIL_SETTINGS].width, OutputSet{}.width);
        EXPECT_EQ(VideoItems.at(1)->rate, rate);
        EXPECT_EQ(CollectLibraryItems(LibrarySources).size(), libraryItems);
    }
}

TEST_F(ProjectFile, LinksSurviveAnItemThatIsLeftOut) {
    const Bytes lost = StoredItem("C:\\gone\\lost.vfx", "lost", {{36, 1}});
    // Stored indices count the items left out as well: lost is 0 and 1, so clip is 2 for both the
    // wipe and the voice. The two lost items name the same file, which is reported once.
    ASSERT_TRUE(Read(Project(
        3, {Settings()},
        {lost, lost, StoredItem(talk, "clip", {}),
         StoredItem(wipe, "wipe", {{16, 1}, {36, 1}}, {Raw("Achd", Words({0, 2})), Graph()}),
         StoredItem(talk, "voice", {{28, 0}, {32, 2}})})));
    EXPECT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(Layout(VideoItems.at(1)->sourcesA), "clip:0@0");
    EXPECT_EQ(SoundItems.at(0)->partner, VideoItems[0]);
}

TEST_F(ProjectFile, ImpossibleValuesAreLeftOut) {
    // Item a names itself, b, a negative index and one past the end, so only b remains. The link
    // from b back to a would close a loop and is dropped.
    const auto transition = [&](const std::string& name, const std::vector<int32_t>& sources) {
        return StoredItem(wipe, name, {{36, 1}}, {Raw("Achd", Words(sources)), Graph()});
    };
    ASSERT_TRUE(Read(Project(
        3, {Settings({{12, 7}, {20, 0}, {24, -1}, {56, 9999}, {100, 3}, {112, 2}})},
        {transition("a", {0, 1, -1, 99}), transition("b", {0}),
         StoredItem(talk, std::string(300, 'n'), {{4, -5}, {16, INT32_MAX}, {44, 1}, {48, -1}},
                    {Graph({{900, 9}, {-1, 5}, {500, 101}, {300, 3}})}),
         StoredItem(talk, "one", {{28, 0}, {32, 2}}), StoredItem(talk, "two", {{28, 0}, {32, 2}}),
         StoredItem(talk, "three", {{28, 0}, {32, 77}})})));

    const OutputSet& set = output.sets[FINAL_SETTINGS];
    // Values out of range fall back to defaults one by one; the file as a whole is still accepted.
    EXPECT_EQ(std::tuple(set.bitDepth, set.fps, set.width, set.masterGain),
              std::tuple(16, 25.0f, 160, 0.0));
    EXPECT_EQ(std::pair(output.settingsIndex, output.videoOut),
              std::pair(FINAL_SETTINGS, VIDEO_OUT_SCREEN));
    EXPECT_EQ(Layout(VideoItems.at(0)->sourcesA), "b:0@0");
    EXPECT_EQ(Layout(VideoItems.at(1)->sourcesA), "");
    const Item& clip = *VideoItems.at(2);
    // The name is cut to 255 characters, the negative start and the huge row become 0, and the
    // rate is taken from the clip.
    EXPECT_EQ(std::tuple(clip.name.size(), clip.start, clip.row, clip.rate),
              std::tuple(255u, 0, 0, 25u));
    // The points with time -1 and level 101 are dropped and the others sorted. End points with
    // level 0 are added, because the points read reach neither end.
    EXPECT_EQ(clip.levelGraph, (LevelGraph{{0, 0}, {300, 3}, {900, 9}, {2000, 0}}));
    // A bad partner index costs only the link. Two sounds claim the clip, and the fixture's final
    // check demands that partners point at each other.
    EXPECT_EQ(Layout(SoundItems), "one:0@0 three:0@0 two:0@0");
}

TEST_F(ProjectFile, AFileCutShortIsReportedAndGivesWhatItStillHolds) {
    const Bytes item = StoredItem(talk, "clip", {});
    const Bytes whole = Project(3, {Settings()}, {item, item});
    // One missing byte damages the second item; a whole item's size removes it, while the outer
    // sizes still promise it. Either way the first item is kept.
    for (const size_t missing : {size_t(1), item.size()}) {
        spy.boxes.clear();
        EXPECT_FALSE(Read(Bytes(whole.begin(), whole.end() - missing)));
        EXPECT_EQ(spy.boxes.at(0).text, "Trouble opening or reading file:\n" + path);
        EXPECT_EQ(VideoItems.size(), 1u);
    }
}

TEST_F(ProjectFile, DamagedFilesNeverBreakTheModel) {
    ComposeEverything();
    const Bytes saved = Saved();
    // Nobody is there to look for a file whose name has been damaged.
    const ImportPatch noDialogs(GetModuleHandleA(nullptr), "GetOpenFileNameA",
                                reinterpret_cast<void*>(CancelFileDialog));
    // Boxes, cursors and the opening of media files would take nearly all the time.
    const ImportPatch noBoxes(GetModuleHandleA(nullptr), "MessageBoxA",
                              reinterpret_cast<void*>(CountBox));
    const ImportPatch noCursors(GetModuleHandleA(nullptr), "SetCursor",
                                reinterpret_cast<void*>(KeepCursor));
    // Held through the whole loop, so an AVI and a WAV file stay open however often the project is
    // closed.
    const MediaFile keepThePluginsLoaded[] = {OpenMediaFile(talk, "AVI"),
                                              OpenMediaFile(folder / "music.WAV", "WAV")};
    int round = 0;
    ForEachMutation(saved, 500, [&](const Bytes& damaged) {
        // Closing only at rounds 0, 16, 32 and so on keeps the library entries open in between,
        // which spares opening their media again.
        if (round++ % 16 == 0)
            CloseProject();
        // Between closings the items are deleted one by one, so that each round starts without
        // those of the last.
        for (const Source* source : LibrarySources)
            while (!source->items.empty())
                DeleteItem(*source->items.back());
        boxesCounted = 0;
        Store(path, damaged);
        // Damage may be harmless or reported, but a failed read without a box is an error.
        EXPECT_TRUE(ReadProject(path, VideoItems, SoundItems, false) || boxesCounted > 0);
        EXPECT_TRUE(IsModelSound());
        const OutputSet& set = ActiveSet();
        EXPECT_TRUE(IsOutputSize(set.width, set.height) && IsOutputDepth(set.bitDepth) &&
                    IsOutputRate(set.fps) && IsOutputAudioFormat(set.audioFormat));
        // An edit of what was read shows that the model can be worked with, beyond passing the
        // checks.
        RippleAfter(0, 40, nullptr);
    });
}

TEST_F(ProjectFile, AFailedSaveLeavesTheOldFile) {
    const Bytes old = Saved();
    ComposeEverything();
    // Counted after composing, which makes media files of its own, so any difference comes from
    // the failed save.
    const size_t files = ListFiles(folder / "*").size();
    {
        // The fault ends with this block, so the checks below and the second failure meet an
        // ordinary disk.
        const FullDisk full(GetModuleHandleA(nullptr), 1000);
        EXPECT_FALSE(WriteProject(path));
    }
    EXPECT_EQ(Contents(path), old);
    // A failed save must leave no partial file beside the old one.
    EXPECT_EQ(ListFiles(folder / "*").size(), files);
    EXPECT_FALSE(WriteProject(folder / "no such folder\\a.mvk"));
    ASSERT_EQ(spy.boxes.size(), 2u);
    EXPECT_TRUE(spy.boxes[0].text.starts_with("Error writing to file:"));
    EXPECT_TRUE(spy.boxes[1].text.starts_with("Trouble opening or writing file:"));
}

TEST_F(ProjectFile, MergingFillsTheClipboardAndTakesOverTheSettings) {
    ComposeEverything();
    const std::string composition = DescribeComposition();
    const size_t libraryItems = CollectLibraryItems(LibrarySources).size();
    // Called only for the file it writes.
    Saved();
    ClearComposition();
    // A value the file does not hold, so the 160 below shows that the settings were taken over.
    ActiveSet().width = 640;

    ASSERT_TRUE(MergeProject(path));
    // A clip is no project; the attempt must change neither the settings nor the clipboard, as the
    // checks below show.
    EXPECT_FALSE(MergeProject(talk));
    EXPECT_TRUE(VideoItems.empty());
    EXPECT_EQ(ActiveSet().width, 160);
    // Entries the library already has are not added a second time.
    EXPECT_EQ(CollectLibraryItems(LibrarySources).size(), libraryItems);
    // Pasting at the origin must bring back the rows, times and links that were saved.
    ASSERT_TRUE(PasteClipboard(0, 0, 0, true));
    EXPECT_EQ(DescribeComposition(), composition);
}

TEST_F(ProjectFile, MergingBringsEveryEffectOfAPluginThatIsNewToTheLibrary) {
    for (const int32_t number : {1, 2, 3})
        CreateItem(Plugin("many.vfx"), {.library = true, .effectNumber = number});
    Saved();
    CloseProject();
    // The first merge meets an empty library and brings all three effects; the second finds them
    // there and adds none.
    for (int merges = 0; merges < 2; ++merges) {
        ASSERT_TRUE(MergeProject(path));
        EXPECT_EQ(CollectLibraryItems(LibrarySources).size(), 3u);
    }
}

TEST_F(ProjectFile, AWipesPictureIsLookedForAndThenAskedForOnce) {
    // The first picture will be found in the default directory. The other two name the same
    // missing file, so a single cancelled dialog must serve for both.
    for (const char* picture : {"C:\\old\\star.bmp", "C:\\old\\lost.bmp", "C:\\old\\lost.bmp"}) {
        WipeParamBlock block{.marker = {1, 0}};
        CopyText(block.picturePath, picture);
        Put(Plugin(wipeTransitionName), "wipe", 0, 0, 200).params =
            MakeParamBlock(BytesOf(block)).release();
    }
    Store(folder / "star.bmp", Bytes(1));
    prefs.defaultDirectory = folder.Path();
    int dialogs = 0;
    spy.onDialog = [&](HWND dialog) {
        ++dialogs;
        // Posted rather than sent, so the dialog gets it from its message loop once it is running.
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    };

    // Saved runs before Read closes the project, as arguments are evaluated first.
    ASSERT_TRUE(Read(Saved()));
    const auto pictureOf = [](const Item* item) {
        // The path starts at byte 2, right after the two-byte marker.
        return std::string(reinterpret_cast<const char*>(&Locked(item->params).Bytes()[2]));
    };
    EXPECT_EQ(pictureOf(VideoItems.at(0)), folder / "star.bmp");
    EXPECT_EQ(pictureOf(VideoItems.at(2)), "C:\\old\\lost.bmp");
    EXPECT_EQ(dialogs, 1);
}

TEST_F(ProjectFile, ItemsKeepTheirLengthWhenOnlyASlowerThumbnailFileIsOpen) {
    Source& source = Clip();
    // 10 frames at 5 a second last 2 seconds, as long as the 50 frames of the final file at 25.
    source.path[THUMBNAIL_SETTINGS] = MakeClip(folder / "small", {.frames = 10, .rate = 5});
    source.fileType[THUMBNAIL_SETTINGS] = "AVI";
    ASSERT_TRUE(ReopenSource(source, {true, true}));
    CreateItem(source, {.library = true});
    Put(source, "whole", 0, 0, 2000);
    for (OutputSet& set : output.sets)
        set.compressor = DefaultCompressor("AVI");
    const Bytes saved = Saved();

    // From here on only the thumbnail file is opened, so times are converted at its 5 frames a
    // second and 1000 ms is 5 units instead of 25.
    prefs.openFinals = false;
    ASSERT_TRUE(Read(saved));
    EXPECT_EQ(VideoItems.at(0)->outPoint, 1990);
    EXPECT_EQ(MsToSourceUnits(*VideoItems.at(0), 1000), 5);
    // The final file's rate must survive the save even though that file was never opened.
    EXPECT_EQ(Saved(), saved);
}
