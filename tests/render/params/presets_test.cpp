/*
 * Saves, lists, loads and deletes presets, then checks the outcome from two sides: through the
 * combo box that FillPresetList fills, and by walking the RIFF chunks of the file itself. A change
 * that fails must leave the file as it was and show a message box, which the tests count in
 * spy.boxes.
 */
#include "common/riff.h"
#include "render/params/presets.h"
#include "tests/support/mutation.h"
#include "tests/windows/editor_test.h"

namespace {

// No plug-in file is made here; its path alone leads to effects.pst in the same folder.
struct Presets : EditorTest {
    const std::string plugin = folder / "effects.vfx";
    const std::string file = folder / "effects.pst";
    // Without CBS_SORT the box keeps the order in which entries were added, so it can be compared
    // with the file's.
    HWND list = CreateWindowA("ComboBox", "", WS_POPUP | CBS_DROPDOWN, 0, 0, 100, 100, nullptr,
                              nullptr, nullptr, nullptr);

    ~Presets() { DestroyWindow(list); }

    bool Save(const std::string& name, const Bytes& block) {
        return SavePreset(nullptr, plugin, name, block);
    }

    std::vector<std::string> Listed() {
        EXPECT_TRUE(FillPresetList(plugin, list));
        std::vector<std::string> names;
        for (int entry = 0; entry < SendMessageA(list, CB_GETCOUNT, 0, 0); ++entry) {
            char name[128] = "";
            // CB_GETLBTEXT is told no buffer size, so the names used here must stay below 128
            // characters.
            SendMessageA(list, CB_GETLBTEXT, entry, LPARAM(name));
            names.push_back(name);
        }
        return names;
    }

    // In file order.
    std::vector<std::string> Stored() {
        std::vector<std::string> names;
        const Bytes bytes = Contents(file);
        const std::optional<Chunk> form = FindForm(bytes, FourCC("MPST"));
        EXPECT_TRUE(form && !form->cutShort);
        // This list hides the combo box of the same name. The names lie two levels down, inside
        // the lists of the form, and are read up to their zero byte.
        for (auto list = FirstChunk(bytes, *form); list; list = NextChunk(bytes, *form, *list))
            for (auto chunk = FirstChunk(bytes, *list); chunk;
                 chunk = NextChunk(bytes, *list, *chunk))
                if (chunk->id == FourCC("NAME"))
                    names.emplace_back(reinterpret_cast<const char*>(&bytes[chunk->position]));
        return names;
    }

    std::vector<std::string> FilesInFolder() {
        std::vector<std::string> names;
        WIN32_FIND_DATAA found;
        const HANDLE search = FindFirstFileA((folder / "*").c_str(), &found);
        for (BOOL more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found))
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                names.push_back(found.cFileName);
        FindClose(search);
        return names;
    }
};

Bytes Block(uint8_t fill, size_t size = 100) {
    return Bytes(size, fill);
}

} // namespace

TEST_F(Presets, ASavedPresetGoesFirstAndReplacesItsNamesake) {
    EXPECT_TRUE(Listed().empty()) << "no file, no presets";
    EXPECT_FALSE(LoadPreset(plugin, "one"));
    ASSERT_TRUE(Save("one", Block(1)));
    ASSERT_TRUE(Save("two", Block(2, 70000))) << "larger than any copy buffer";
    ASSERT_TRUE(Save("One", Block(3)));
    // The order before this save is One, two, one, for names that differ in case are different
    // presets. The old "one" goes and the new one is put in front: one, One, two.
    ASSERT_TRUE(Save("one", Block(4, 5)));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"one", "One", "two"}));
    EXPECT_EQ(Listed(), (std::vector<std::string>{"one", "One", "two"}));
    EXPECT_EQ(LoadPreset(plugin, "one"), Block(4, 5));
    EXPECT_EQ(LoadPreset(plugin, "two"), Block(2, 70000)) << "copied whole";
    EXPECT_FALSE(LoadPreset(plugin, "ONE"));
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"effects.pst"})) << "no draft remains";
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(Presets, DeletingTheLastLeavesAnEmptyFile) {
    ASSERT_TRUE(Save("a", Block(1)));
    ASSERT_TRUE(Save("b", Block(2)));
    ASSERT_TRUE(DeletePreset(nullptr, plugin, "a"));
    EXPECT_EQ(Stored(), (std::vector<std::string>{"b"}));
    ASSERT_TRUE(DeletePreset(nullptr, plugin, "b"));
    EXPECT_TRUE(Stored().empty());
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"effects.pst"}));
}

TEST_F(Presets, AListWithoutANameIsPassedOver) {
    Bytes bytes;
    {
        // Each OpenChunk lasts as long as its scope. The first list must end before the second
        // opens, and the form before the bytes are stored.
        const OpenChunk form(bytes, FOURCC_RIFF, FourCC("MPST"));
        {
            const OpenChunk list(bytes, FOURCC_LIST, FourCC("SETT"));
            AppendChunk(bytes, FourCC("DATA"), Block(9, 3));
        }
        const OpenChunk list(bytes, FOURCC_LIST, FourCC("SETT"));
        // The five bytes take in the closing zero. Like the three of the data they are an odd
        // number, which RIFF pads to an even one.
        AppendChunk(bytes, FourCC("NAME"), {reinterpret_cast<const uint8_t*>("kept"), 5});
        AppendChunk(bytes, FourCC("DATA"), Block(8, 3));
    }
    Store(file, bytes);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"kept"}));
    EXPECT_EQ(LoadPreset(plugin, "kept"), Block(8, 3));
    ASSERT_TRUE(Save("new", Block(7)));
    // Stored gathers names only, so this does not tell whether the nameless list was carried over.
    EXPECT_EQ(Stored(), (std::vector<std::string>{"new", "kept"}));
}

TEST_F(Presets, ADamagedFileIsReportedAndNeverReplaced) {
    ASSERT_TRUE(Save("a", Block(1)));
    Bytes damaged = Contents(file);
    // The form now claims ten bytes more than the file holds.
    damaged.resize(damaged.size() - 10);
    Store(file, damaged);
    EXPECT_FALSE(FillPresetList(plugin, list));
    EXPECT_FALSE(Save("b", Block(2)));
    EXPECT_FALSE(DeletePreset(nullptr, plugin, "a"));
    EXPECT_EQ(spy.boxes.size(), 3u);
    EXPECT_EQ(Contents(file), damaged);

    // A file that cannot be replaced says so too, and stays.
    ASSERT_TRUE(DeleteFileA(file.c_str()));
    ASSERT_TRUE(Save("a", Block(1)));
    const Bytes kept = Contents(file);
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_READONLY);
    spy.boxes.clear();
    EXPECT_FALSE(Save("b", Block(2)));
    EXPECT_EQ(spy.boxes.size(), 1u);
    // Windows does not delete a read-only file, so the attribute must go before the folder can be
    // cleared.
    SetFileAttributesA(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(Contents(file), kept);
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"effects.pst"}));
}

TEST_F(Presets, MutatedFilesAreReadWithoutHarm) {
    ASSERT_TRUE(Save("first", Block(1)));
    ASSERT_TRUE(Save("second", Block(2, 300)));
    const Bytes original = Contents(file);
    ForEachMutation(original, 400, [&](const Bytes& bytes) {
        Store(file, bytes);
        spy.boxes.clear();
        const bool intact = FillPresetList(plugin, list);
        // The result is left open, since a mutation may have hit this very preset; the call only
        // has to return.
        LoadPreset(plugin, "second");
        // A save may succeed only on a file that could also be listed. If it fails, every byte of
        // the mutated file must still be there.
        if (Save("third", Block(3))) {
            EXPECT_TRUE(intact);
            EXPECT_EQ(Stored().at(0), "third");
        } else {
            EXPECT_EQ(Contents(file), bytes);
        }
    });
}
