/*
 * Puts frames of noise into the hold store and takes them back, to check which slot each gets and
 * that its bytes survive. Slots in memory count from 0 and those in the hold file from 10, so a
 * slot's number tells where the frame went.
 */
#include "render/hold_store.h"
#include "tests/render/support/composition.h"
#include "tests/support/faults.h"

namespace {

struct HoldStore : RenderTest {
    void Init(int32_t maxHoldBuffers) {
        holdSettings.maxHoldBuffers = maxHoldBuffers;
        ASSERT_TRUE(InitHoldStore(4, 4));
    }
    int Hold(size_t size) { return HoldFrame(Noise(size, uint32_t(size)).data(), size); }
    bool GivesBack(int slot, size_t size) {
        Bytes bytes(size);
        // The noise is seeded with the size, so frames of different sizes differ and a mix-up
        // shows.
        return RestoreHeldFrame(bytes.data(), size, slot) && bytes == Noise(size, uint32_t(size));
    }
};

} // namespace

TEST_F(HoldStore, MemoryComesFirstLessTwoSlots) {
    // Two slots are held back, so 6 gives 4 and 3 gives 1, but a setting of 2 gives both. At 12
    // the limit of 8 applies.
    for (const auto& [setting, inMemory] : {std::pair{0, 0}, {2, 2}, {3, 1}, {6, 4}, {12, 8}}) {
        Init(setting);
        for (int slot = 0; slot < inMemory; ++slot)
            EXPECT_EQ(Hold(64), slot);
        EXPECT_EQ(Hold(64), 10) << setting;
    }
    EXPECT_TRUE(GivesBack(1, 64));
    EXPECT_EQ(Hold(65), 11) << "too large for a slot in memory";
    EXPECT_EQ(Hold(60), 1);
}

TEST_F(HoldStore, FramesOfDifferentSizesDoNotOverlapInTheFile) {
    Init(0);
    const int large = Hold(64), small = Hold(16), middle = Hold(40);
    EXPECT_TRUE(GivesBack(small, 16));
    // The freed slot number is used again, but 100 bytes do not fit where 16 were, so the frame
    // needs another place in the file.
    const int larger = Hold(100);
    EXPECT_EQ(larger, small);
    EXPECT_TRUE(GivesBack(large, 64));
    EXPECT_TRUE(GivesBack(middle, 40));
    EXPECT_TRUE(GivesBack(larger, 100));
}

TEST_F(HoldStore, FailuresHoldNothing) {
    holdSettings.holdFileName = folder / "missing\\hold.tmp";
    Init(0);
    EXPECT_EQ(holdSettings.holdFileName, ProgramFile("render_tests.tmp"));
    {
        const FullDisk full(GetModuleHandleA(nullptr), 0);
        EXPECT_EQ(Hold(8), noHoldSlot);
        EXPECT_EQ(spy.boxes.size(), 1u);
    }
    // The failed hold used up no slot, so numbering still starts at 10. The file has 1000 slots.
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(Hold(8), 10 + i);
    EXPECT_EQ(Hold(8), noHoldSlot);
    EXPECT_FALSE(GivesBack(noHoldSlot, 8));
    ClearHoldStore();
    EXPECT_FALSE(FileExists(holdSettings.holdFileName));
}

TEST_F(HoldStore, WithoutRoomBesideTheProgramTheFileGoesToTheTemporaryFolder) {
    NoHoldFileBesideProgram blocked;
    holdSettings.holdFileName = folder / "missing\\hold.tmp";
    const std::string inTemporary = blocked.TemporaryHoldFile();

    Init(0);
    EXPECT_TRUE(spy.boxes.empty());
    EXPECT_TRUE(FileExists(inTemporary));
    EXPECT_EQ(Hold(8), 10);
    EXPECT_TRUE(GivesBack(10, 8));
    ClearHoldStore();
    EXPECT_FALSE(FileExists(inTemporary));

    // With both places gone, the error names the file beside the program.
    blocked.LoseTemporaryFolder(folder / "gone\\");
    EXPECT_FALSE(InitHoldStore(4, 4));
    ASSERT_EQ(spy.boxes.size(), 1u);
    EXPECT_EQ(spy.boxes[0].text, "Trouble opening or writing file:\n" + blocked.beside);
    EXPECT_EQ(holdSettings.holdFileName, blocked.beside);
}
