/*
 * Tests the file manager, which finds .mvf plug-ins beside the program, lists their file types and
 * passes calls on to them. The suite first lays out a known set of plug-ins, which gives the type
 * table bmp 0, dib 1, wav 2, flm 3, stl 4. The cases then ask by group and extension, and look at
 * the loaded modules and the heap to see what a call leaves behind.
 */
#include "common/modules.h"
#include "tests/support/media.h"

using namespace std::string_literals;

namespace {

// The manager finds: a device plug-in, a file that is no library, BMPMVF and WAVEMVF.
struct Manager : MediaTest {
    static void SetUpTestSuite() {
        const std::string home = ModuleFolder(nullptr);
        // Other plug-ins would add types and shift the places that the cases count on.
        for (const std::string& name : ListFiles(home + "*.mvf")) {
            if (name != "BMPMVF.mvf" && name != "WAVEMVF.mvf")
                RemoveFile(home + name);
        }
        Store(home + "A1.mvf", Contents(home + "fixtures\\device_plugin.mvf"));
        Store(home + "A2.mvf", Noise(300, 1));
    }
};

std::string FilterOf(FileTypeGroup group) {
    // Filled with ~ so that the NULs written are kept and the first untouched byte marks the end.
    std::string text(filesFilterBytes, '~');
    EXPECT_TRUE(FILE_MakeFilesFilter(group, text.data()));
    return text.substr(0, text.find('~'));
}

size_t HeapBytesInUse() {
    size_t bytes = 0;
    for (_HEAPINFO entry{}; _heapwalk(&entry) == _HEAPOK;)
        bytes += entry._useflag == _USEDENTRY ? entry._size : 0;
    return bytes;
}

} // namespace

TEST_F(Manager, ListsDiskTypesBeforeDeviceTypesAndScansOnce) {
    const auto disk =
        "Bitmap Seq (*.bmp)\0*.bmp\0DIB seq (*.dib)\0*.dib\0Wave Sound (*.wav)\0*.wav\0"s;
    const auto device = "Card film\0*.flm\0Card still\0*.stl\0"s;
    EXPECT_TRUE(LoadAllFileDlls());
    EXPECT_EQ(FilterOf(FILE_TYPES_ALL), disk + device + "\0\0"s);
    EXPECT_EQ(FilterOf(FILE_TYPES_DISK), disk + '\0');
    EXPECT_EQ(FilterOf(FILE_TYPES_DEVICE), device + "\0\0"s);
    EXPECT_EQ(FilterOf(FileTypeGroup(3)), "");
}

TEST_F(Manager, DeviceTypesAreIndexedFromZeroButFoundByTheirPlaceInTheTable) {
    char ext[extensionBytes] = "";
    EXPECT_TRUE(FILE_GetExtension(FILE_TYPES_DEVICE, ext, 1));
    // Three disk types come first, so device index maxFileTypes - 3 is place maxFileTypes, one
    // past the table. Failed calls leave ext alone.
    EXPECT_FALSE(FILE_GetExtension(FILE_TYPES_DEVICE, ext, maxFileTypes - 3));
    EXPECT_FALSE(FILE_GetExtension(FILE_TYPES_ALL, ext, -1));
    EXPECT_STREQ(ext, "stl");
    EXPECT_EQ(FILE_GetExtensionNum(FILE_TYPES_DEVICE, "FLM"), 3);
    EXPECT_EQ(FILE_GetExtensionNum(FILE_TYPES_DISK, "flm"), -1);
    EXPECT_EQ(FILE_GetExtensionNum(FILE_TYPES_ALL, "Wav"), 2);
    EXPECT_EQ(FILE_GetExtensionNum(FILE_TYPES_ALL, nullptr), -1);
}

TEST_F(Manager, ACallThatReachesNoPluginGetsItsFailureValue) {
    EXPECT_EQ(FILE_IsADosDevice("flm"), 0);
    EXPECT_EQ(FILE_IsADosDevice("wav"), 1);
    EXPECT_EQ(FILE_IsADosDevice("xyz"), 1);
    EXPECT_EQ(FILE_CanWriteAudio("flm"), 0);
    EXPECT_EQ(FILE_Position(nullptr, 0), -1);
    EXPECT_EQ(FILE_Stop(nullptr), 0);
}

TEST_F(Manager, APluginIsLoadedFromASuccessfulOpenToItsClose) {
    // Any value but null will do: an unknown extension leaves both as they were, a failed open
    // clears both.
    HMODULE module = ThisModule();
    MediaHandle handle = &module;
    EXPECT_FALSE(FILE_OpenFileForRead(&module, &handle, "a", "xyz"));
    EXPECT_TRUE(module && handle);
    EXPECT_FALSE(FILE_OpenFileForRead(&module, &handle, StampedName("a").data(), "wav"));
    EXPECT_FALSE(module || handle || GetModuleHandleA("WAVEMVF.mvf"));

    MediaFile file = OpenMediaFile("a", "FLM");
    ASSERT_TRUE(file);
    EXPECT_EQ(file.module, GetModuleHandleA("A1.mvf"));
    EXPECT_FALSE(FILE_DoesHaveAudio(LoadQuietly("WAVEMVF.mvf").get(), file.handle));
    // This plug-in reports failure on closing, and is unloaded all the same.
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(GetModuleHandleA("A1.mvf"));
}

TEST_F(Manager, LoadingAPluginForEachCallUsesUpNoMemory) {
    const size_t before = HeapBytesInUse();
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(FILE_CanWriteVideo("bmp"));
    // Allows about 1000 bytes for each load.
    EXPECT_LT(HeapBytesInUse(), before + 50'000);
}
