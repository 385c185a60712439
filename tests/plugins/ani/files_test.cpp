/*
 * Follows animations through the plug-in's file functions, from creating and writing to closing,
 * reopening and deleting. An animation lives in the simulated card's storage as a PVD file, and
 * its sound in a companion WAV file under the folder set as WavDirectory, so many tests check both
 * places. Failures are brought about by card settings, a full disk or a patched import, and
 * TakeBoxes shows what the user was told. As it also empties the list, each check covers the boxes
 * since the one before.
 */
#include "card_test.h"

#include "tests/support/faults.h"

using CardFiles = CardTest;

TEST_F(CardFiles, AnAnimationWithSoundIsWrittenReadAndDeleted) {
    card.AddProject(1, "PROMO");
    // One byte is one sample in this format. The odd length matters because RIFF pads a chunk to
    // an even size, and the padding must not come back as a sample.
    const Bytes sound = Noise(5001, 9);
    Make("1:\\Promo\\Shot.ani", 3, 0, sound);
    EXPECT_TRUE(FileExists(card.storage / "Drive1\\PROMO\\Shot.PVD"));
    EXPECT_EQ(GetModuleHandleA("PARDDR.dll"), nullptr);

    const MediaFile file = OpenMediaFile("1:\\PROMO\\shot", "ani");
    EXPECT_EQ(FrameCount(file), 3);
    EXPECT_EQ(Pixels(file, 2), Picture(2));
    EXPECT_EQ(Pixels(file, 0), Picture(0));
    EXPECT_EQ(ReadSound(file, 0, 9000), sound);
    // Reading exactly at the end succeeds with nothing, while starting one sample beyond it is an
    // error.
    EXPECT_EQ(ReadSound(file, 5001, 1), Bytes());
    EXPECT_FALSE(ReadSound(file, 5002, 1));

    const std::string companion = folder / "Disk1\\Promo\\Shot.WAV";
    EXPECT_TRUE(FileExists(companion));
    // `file` is still open at this point, and the deletion has to succeed all the same.
    EXPECT_TRUE(FILE_DeleteFile("1:\\promo\\SHOT.ANI", "ani"));
    EXPECT_FALSE(FileExists(companion));
    EXPECT_FALSE(OpenMediaFile("1:\\Promo\\Shot", "ani"));
    EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(CardFiles, ThePlugInLoadsOnlyWithACardAndRemembersItsType) {
    const std::string plugin = ModuleFolder(nullptr) + "ANIMVF.mvf";
    card.Set("Type", "PAR");
    spy.answer = IDCANCEL;
    EXPECT_FALSE(LoadQuietly(plugin));
    const Texts asked{"No PVR card was found.",
                      "Unable to initialize the driver.\nDo you have a PVR card? Press YES.\n"
                      "Do You have a PAR card? Press NO"};
    EXPECT_EQ(TakeBoxes(), asked);

    spy.answer = IDNO;
    EXPECT_TRUE(LoadQuietly(plugin));
    EXPECT_TRUE(LoadQuietly(plugin));
    // Two loads, one set of boxes: the answer given to the first load serves the second as well.
    EXPECT_EQ(TakeBoxes(), asked);
    EXPECT_EQ(FILE_GetExtensionNum(FILE_TYPES_DISK, "ani"), -1);
    EXPECT_GE(FILE_GetExtensionNum(FILE_TYPES_DEVICE, "stl"), 0);

    SetEnvironmentVariableA("PATH", "");
    EXPECT_FALSE(LoadQuietly(plugin));
    EXPECT_EQ(TakeBoxes(), Texts{});
}

TEST_F(CardFiles, NamesAreResolvedOrRefused) {
    Make("0:\\Take", 1);
    // Number 9 ends up on drive 0, as the message at the end of this test shows. In the last name,
    // the folder next to the file name decides, and the extra one before it does no harm.
    for (const char* name : {"0:\\ROOT\\TAKE.PVD", "9:\\Take", "A:\\x\\root\\take.ani"})
        EXPECT_TRUE(OpenMediaFile(name, "ani")) << name;
    // Cut at its dot, this would be the existing Take. It has to be refused as a whole instead.
    const char* const tooLong = "0:\\Take.a name the card cannot hold";
    for (const char* name : {"Take", "1:\\Take", "0:\\Promo\\Take", "0:\\Take2", tooLong})
        EXPECT_FALSE(OpenMediaFile(name, "ani")) << name;
    for (const char* name :
         {"0", "0:\\", "0:\\Promo\\Take", "0:\\a name of twenty-eight marks", tooLong})
        EXPECT_FALSE(Create(name, 1)) << name;
    EXPECT_EQ(FrameCount(OpenMediaFile("0:\\Take", "ani")), 1);
    EXPECT_EQ(TakeBoxes(), Texts{});

    EXPECT_FALSE(Create("C:\\Take", 1));
    // at(0) throws when no box was shown, so a missing message fails the test cleanly.
    EXPECT_TRUE(TakeBoxes().at(0).starts_with("Unable to access drive C:\\\nANI and PVD"));
    card.Set("UnreachableDrive", "0");
    EXPECT_FALSE(OpenMediaFile("9:\\Take", "ani"));
    EXPECT_EQ(TakeBoxes(), (Texts{"Unable to access drive 9:\\", "Drive 0 does not answer."}));
}

TEST_F(CardFiles, OverwritingIsAskedAndComesAfterEveryOtherRefusal) {
    Make("0:\\TAKE", 2, 0, Noise(10, 1));
    spy.answer = IDNO;
    EXPECT_FALSE(Create("0:\\take.ani", 1, nullptr, Overwrite::Ask));
    EXPECT_EQ(TakeBoxes(),
              Texts{"Do you want to overwrite the existing file?\n\n0:\\ROOT\\TAKE.PVD"});

    WriteText(saved, "WavDirectory", folder / "gone");
    // Overwriting is allowed here, but the sound folder cannot be used. That must come out before
    // the old animation is touched, so its two frames are still there below.
    EXPECT_FALSE(Create("0:\\take", 1, &mono));
    EXPECT_EQ(TakeBoxes(), Texts{"Unable to Create file and/or directory:\n" + folder / "gone"});
    EXPECT_EQ(FrameCount(OpenMediaFile("0:\\take", "ani")), 2);
    EXPECT_FALSE(FolderExists(folder / "gone"));

    // The old companion lies in this folder. Without restoring the setting it could not be found
    // anyway, and the last check would prove nothing about the silent replacement.
    WriteText(saved, "WavDirectory", folder.Path());
    const MediaFile silent = Make("0:\\take", 1);
    EXPECT_EQ(FrameCount(silent), 1);
    EXPECT_FALSE(FILE_DoesHaveAudio(silent.module, silent.handle));
}

TEST_F(CardFiles, RunsAreCopiedInOrderEvenWhenTheirSourceIsClosed) {
    MediaFile a = Make("1:\\A", 5, 100);
    MediaFile b = Make("0:\\B", 5, 200);
    MediaFile out = Create("0:\\Out", 7);
    const auto copy = [&](const MediaFile& from, int32_t frame) {
        return FILE_CopyFrame(out.module, from.handle, out.handle, frame, 0);
    };
    // Mixes neighbouring frames, a repeated frame, a change of source and a directly written
    // picture, so that a run has to end at each break and keep its place. The seeds 101, 102, 203,
    // 203, 7, 103, 104 below are this same order.
    EXPECT_TRUE(copy(a, 1) && copy(a, 2) && copy(b, 3) && copy(b, 3) && WriteFrame(out, 7) &&
                copy(a, 3) && copy(a, 4));
    EXPECT_FALSE(copy(a, 5) || copy(a, -1));
    // The source closes first, so copies still outstanding must not depend on it when `out` is
    // completed.
    EXPECT_TRUE(a.Close() && out.Close());

    out = OpenMediaFile("0:\\Out", "ani");
    EXPECT_EQ(FrameCount(out), 7);
    int32_t frame = 0;
    for (const uint32_t seed : {101, 102, 203, 203, 7, 103, 104})
        EXPECT_EQ(Pixels(out, frame++), Picture(seed)) << seed;

    VideoFormat stored{};
    CompressorSettings settings = Defaults();
    FILE_GetCompressedFormat(b.module, b.handle, &stored);
    EXPECT_TRUE(FILE_FormatSame(b.module, b.handle, 4, &stored, &settings));
    settings.fccHandler = FourCC("DIB ");
    EXPECT_FALSE(FILE_FormatSame(b.module, b.handle, 4, &stored, &settings));
}

TEST_F(CardFiles, AFullDriveKeepsTheFramesThatReachedIt) {
    MediaFile file = Create("0:\\Take", 3);
    EXPECT_TRUE(WriteFrame(file, 0));
    card.Set("FullDrive", "0");
    EXPECT_FALSE(WriteFrame(file, 1));
    // Closing succeeds although three frames were announced and one arrived; the file then counts
    // one.
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(TakeBoxes(), Texts{"Drive 0 is full."});
    EXPECT_EQ(FrameCount(OpenMediaFile("0:\\Take", "ani")), 1);

    // With no frame written at all, closing also succeeds but leaves no file behind.
    EXPECT_TRUE(Create("1:\\Empty", 3).Close());
    EXPECT_EQ(ListFiles(card.storage / "Drive1\\ROOT\\*"), Texts{});
}

TEST_F(CardFiles, ACloseThatCannotFinishPictureOrSoundFails) {
    MediaFile file = Create("0:\\Take", 1, &mono);
    // A second hold on the plug-in. `full` was made for its module and outlives the Close inside
    // the block, so the module must not be unloaded by it.
    const Library plugin = LoadQuietly(ModuleFolder(nullptr) + "ANIMVF.mvf");
    EXPECT_TRUE(WriteFrame(file, 0) &&
                FILE_WriteNextAudioSamples(file.module, file.handle, Noise(8, 0).data(), 8));
    {
        const FullDisk full(file.module, 0);
        EXPECT_FALSE(file.Close());
    }

    card.Set("FailingCall", "DdrCompleteAnim");
    file = Create("0:\\Other", 1);
    EXPECT_TRUE(WriteFrame(file, 0));
    EXPECT_FALSE(file.Close());
    EXPECT_EQ(TakeBoxes(), Texts{"The card failed in DdrCompleteAnim."});
}

TEST_F(CardFiles, AnUnusableCompanionLeavesTheAnimationSilent) {
    Make("0:\\Take", 1, 0, Noise(10, 1));
    const std::string companion = folder / "Disk0\\ROOT\\Take.WAV";
    Bytes wave = Contents(companion);
    // The RIFF header takes 12 bytes and the header of the first chunk 8, so the tag starts at
    // byte 20. Uncompressed sound has 1 there.
    wave[20] = 2; // the format tag
    Store(companion, wave);
    const MediaFile file = OpenMediaFile("0:\\Take", "ani");
    EXPECT_EQ(SampleCount(file), 0);
    EXPECT_EQ(TakeBoxes(), Texts{"MAVEK only reads uncompressed wave files."});
}

// The scratch folder's own name has a dot, which a name without one must not be cut at.
TEST_F(CardFiles, NoNameLeadsTheCompanionOutOfItsFolder) {
    const Texts bystanders{folder / "Disk0\\Up.WAV", folder / "..\\my 100% v1.WAV"};
    // Comes before the bystanders are stored, because it creates the Disk0 folder that one of them
    // goes into.
    Make("0:\\Take", 1, 0, Noise(10, 1));
    for (const std::string& path : bystanders)
        Store(path, Noise(4, 0));
    // From Disk0\ROOT, a followed ".." would reach Disk0\Up.WAV. NoDot aims at the other
    // bystander: cutting the full path at its last dot would leave the scratch folder's name up to
    // that dot, plus .WAV.
    for (const char* name : {"0:\\ROOT\\../Up", "0:\\ROOT\\..\\Up", "0:\\ROOT\\NoDot"})
        FILE_DeleteFile(name, "ani");
    EXPECT_FALSE(Create("0:\\ROOT\\../Up", 1, &mono));
    // Windows takes nul for a device even with an extension, so the sound would vanish without an
    // error.
    EXPECT_FALSE(Create("0:\\ROOT\\nul", 1, &mono));
    for (const std::string& path : bystanders)
        EXPECT_EQ(Contents(path), Noise(4, 0));
}

TEST_F(CardFiles, CountsBeyondTheListsAreCutOff) {
    Make("0:\\Take", 1);
    const MediaFile keepsPlugInLoaded = OpenMediaFile("0:\\Take", "ani");
    // Fills one entry but claims INT32_MAX of them, and as many files within it. Searches must
    // stop at the size of their own lists; the missing names are the ones that make them run to
    // the end.
    const auto overstate = [](ParProjectEntry* projects) {
        projects[0] = {"ROOT", INT32_MAX};
        return INT32_MAX;
    };
    const ImportPatch patch(keepsPlugInLoaded.module, "DdrLoadProjectList",
                            reinterpret_cast<void*>(+overstate));
    EXPECT_TRUE(OpenMediaFile("0:\\Take", "ani"));
    EXPECT_FALSE(OpenMediaFile("0:\\Missing", "ani"));
    EXPECT_FALSE(OpenMediaFile("0:\\Missing\\Take", "ani"));
}
