/*
 * Tests the helpers for paths, RIFF chunks, files and settings at their edges: dots in folder
 * names, odd and cut chunks, failed writes and numbers out of range. The file tests work in a
 * scratch folder and afterwards compare both the contents and the list of files, so that a
 * leftover temporary file is noticed too.
 */
#include "common/modules.h"
#include "common/paths.h"
#include "common/profile.h"
#include "common/riff.h"
#include "tests/support/faults.h"
#include "tests/support/scratch.h"

#include <gtest/gtest.h>

TEST(Paths, OnlyTheFileNameHasAnExtension) {
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\v1.2\\out", "C:\\v1.2\\out.WAV"},
        {"C:\\v1.2\\out.old.avi", "C:\\v1.2\\out.old.WAV"},
        {"v1.2/out.", "v1.2/out.WAV"},
        {"out", "out.WAV"},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(WithExtension(path, "WAV"), expected);
    EXPECT_EQ(ExtensionOf("C:\\v1.2\\out"), "");
}

TEST(Riff, OddChunksArePaddedAndOverlongOnesStayInsideTheirParent) {
    Bytes bytes;
    {
        // The form stays open for the length of this block; its size is complete once the block
        // ends. It is 26, or 0x1a: 4 for TEST, 8 + 1 + 1 for the padded odd chunk and 8 + 4 for
        // the last.
        const OpenChunk form(bytes, FourCC("RIFF"), FourCC("TEST"));
        AppendChunk(bytes, FourCC("odd "), Bytes{1});
        AppendChunk(bytes, FourCC("last"), Bytes{2, 3, 4, 5});
    }
    const char expected[] = "RIFF\x1a\0\0\0TESTodd \1\0\0\0\1\0last\4\0\0\0\2\3\4\5";
    ASSERT_EQ(bytes, Bytes(expected, std::end(expected) - 1));

    // With one byte gone, the last chunk still claims 4 but is given as 3, and a record of 4 bytes
    // is not read from it.
    bytes.pop_back();
    const auto last = FindChunk(bytes, FindForm(bytes, FourCC("TEST")).value(), FourCC("last"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->size, 3u);
    EXPECT_TRUE(last->cutShort);
    EXPECT_FALSE(ReadChunkRecord<uint32_t>(bytes, *last));
}

TEST(Files, AFailedReplacementLeavesTheOldFileAndNothingElse) {
    const ScratchFolder folder;
    ASSERT_TRUE(ReplaceWholeFile(folder / "a", Bytes{1, 2, 3}));
    {
        // The fault ends with this block, so the checks below read the disk as usual.
        const FullDisk full(ThisModule(), 2);
        EXPECT_FALSE(ReplaceWholeFile(folder / "a", Bytes{4, 5, 6}));
    }
    EXPECT_EQ(Contents(folder / "a"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ListFiles(folder / "*"), std::vector<std::string>{"a"});
}

TEST(Files, AKeptFileCanBeRemovedAndMadeAnew) {
    const ScratchFolder folder;
    Store(folder / "a", Bytes{1});
    // The handle stays open while the name is removed and used again; closing it afterwards must
    // not take the new file along.
    File kept = OpenToKeep(folder / "a");
    ASSERT_TRUE(RemoveFile(folder / "a"));
    Store(folder / "a", Bytes{2});
    kept.reset();
    EXPECT_EQ(Contents(folder / "a"), Bytes{2});
    EXPECT_EQ(ListFiles(folder / "*"), std::vector<std::string>{"a"});
}

TEST(Profile, AValueThatIsNoNumberInRangeFallsBack) {
    const ScratchFolder folder;
    const ProfileSection section{folder / "a.ini", "S"};
    // 11 is just above the limit of 10. 4294967297 is 2 to the power of 32 plus 1 and would turn
    // into a valid 1 if it were cut to 32 bits.
    const std::pair<const char*, int> cases[] = {{"-5", -5},  {"10", 10}, {"11", 7},
                                                 {"many", 7}, {"", 7},    {"4294967297", 7}};
    for (const auto& [text, expected] : cases) {
        WriteText(section, "Key", text);
        EXPECT_EQ(ReadNumber(section, "Key", 7, -5, 10), expected) << text;
    }
}
