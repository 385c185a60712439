/*
 * Writes parameter blocks to bytes, reads them back and checks what survives when the bytes are
 * whole, cut short at each length, given false counts or mutated. SampleBlock is the common
 * starting point, and SameBlocks judges two blocks by their written form. ExpectOrdered holds the
 * graph rules that reading must restore even from damaged input.
 */
#include "common/text.h"
#include "mavek/param_block.h"
#include "tests/support/mutation.h"

#include <gtest/gtest.h>

namespace {

uint32_t Real(float value) {
    return StoredValue(value, true);
}

// Two points share time 400, so the first graph jumps there. The second holds plain integers, one
// of them negative.
ParamBlock SampleBlock() {
    ParamBlock block{.flags = PARAMS_OVER_BLACK | PARAMS_PATH_SHOWN,
                     .graphs = {{{0, Real(1)}, {400, Real(2)}, {400, Real(3)}, {1000, Real(4)}},
                                {{0, 7}, {1000, uint32_t(-7)}}},
                     .presetName = "Slow fade",
                     .text = ParamText{.alignment = PARAMS_ALIGN_RIGHT,
                                       .color = 0x00123456,
                                       .text = "Two\r\nlines"}};
    CopyText(block.text->font.lfFaceName, "Arial");
    block.text->font.lfHeight = -20;
    return block;
}

// Only what WriteParamBlock stores is compared, so a field it left out would go unnoticed here.
bool SameBlocks(const ParamBlock& a, const ParamBlock& b) {
    return WriteParamBlock(a) == WriteParamBlock(b);
}

// Every graph begins at 0, ends at the end of time, and runs forward in between.
void ExpectOrdered(const ParamBlock& block) {
    for (const StoredGraph& graph : block.graphs) {
        if (graph.empty())
            continue;
        EXPECT_EQ(graph.front().time, 0);
        EXPECT_EQ(graph.back().time, paramTimeSpan);
        EXPECT_TRUE(std::ranges::is_sorted(graph, {}, &StoredPoint::time));
    }
}

} // namespace

TEST(ParamBlock, IsWrittenToItsDocumentedSizeAndReadBackWhole) {
    const ParamBlock block = SampleBlock();
    const Bytes bytes = WriteParamBlock(block);
    // Each graph takes a 4-byte count and 8 bytes a point, here 36 and 20. With 9 characters of
    // name and 10 of text the sum is 78 + 19 + 56 = 153.
    EXPECT_EQ(bytes.size(),
              78 + block.presetName.size() + block.text->text.size() + (4 + 8 * 4) + (4 + 8 * 2));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[8 + 36 + 20]), 9), "Slow fade");

    const ParamBlock read = ReadParamBlock(bytes);
    EXPECT_TRUE(SameBlocks(read, block));
    EXPECT_EQ(read.graphs, block.graphs) << "points at one time keep their order";
    EXPECT_EQ(read.text->font.lfHeight, -20);
}

TEST(ParamBlock, AShortBlockIsReadWithinItsSize) {
    const Bytes whole = WriteParamBlock(SampleBlock());
    // The text takes its 10 characters and one byte more, so it starts at 153 - 11 = 142. A block
    // of 143 bytes already has a text, if a cut one.
    const size_t textStart = whole.size() - SampleBlock().text->text.size() - 1;
    for (size_t size = 0; size < whole.size(); ++size) {
        const GuardedBuffer buffer(size);
        std::copy_n(whole.begin(), size, buffer.Data());
        const ParamBlock read = ReadParamBlock(std::span(buffer.Data(), size));
        // Graphs come whole or not at all, and the text only with everything before it.
        EXPECT_LE(read.graphs.size(), 2u);
        for (size_t graph = 0; graph < read.graphs.size(); ++graph)
            EXPECT_EQ(read.graphs[graph], SampleBlock().graphs[graph]) << size;
        EXPECT_EQ(read.text.has_value(), size > textStart) << size;
    }
}

TEST(ParamBlock, TheFieldsBehindTheGraphsAreFoundByTheStoredCount) {
    ParamBlock many = SampleBlock();
    // The two sample graphs stay in front and six equal ones follow. Reading has to step over
    // those it does not keep to reach the name.
    many.graphs.resize(8, {{0, Real(5)}, {500, Real(6)}, {1000, Real(5)}});
    const ParamBlock read = ReadParamBlock(WriteParamBlock(many));
    EXPECT_EQ(read.graphs.size(), size_t(maxDialogParams)) << "only as many as a dialog has";
    EXPECT_EQ(read.presetName, "Slow fade");
    ASSERT_TRUE(read.text);
    EXPECT_EQ(read.text->text, "Two\r\nlines");

    // A count that claims more points or graphs than the block holds ends the reading there.
    Bytes bytes = WriteParamBlock(SampleBlock());
    // Offset 4 holds the number of graphs, offset 8 the number of points in the first. 0x20000000
    // points of 8 bytes make 2^32, which is 0 in 32 bits, so a size worked out in 32 bits would
    // seem to fit.
    for (const auto& [offset, count] : {std::pair{4, 0x7FFFFFFFu}, {8, 0x20000000u}}) {
        Bytes damaged = bytes;
        std::memcpy(&damaged[offset], &count, sizeof count);
        const ParamBlock read = ReadParamBlock(damaged);
        EXPECT_LE(read.graphs.size(), 2u);
        EXPECT_FALSE(read.text) << offset << " " << count;
    }
}

TEST(ParamBlock, PointsAreKeptInOrderWithinTime) {
    // Times are clamped to the span, so -5 becomes 0 and 2000 becomes 1000. Of the two points at
    // 300, value 1 must stay before value 3.
    ParamBlock block{.graphs = {{{300, 1}, {-5, 2}, {300, 3}, {2000, 4}, {100, 5}}, {}}};
    const ParamBlock read = ReadParamBlock(WriteParamBlock(block));
    ASSERT_EQ(read.graphs.size(), 2u);
    EXPECT_EQ(read.graphs[0], (StoredGraph{{0, 2}, {100, 5}, {300, 1}, {300, 3}, {1000, 4}}));
    EXPECT_TRUE(read.graphs[1].empty());

    // Neither end is given, so the first value is carried back to 0 and the last one on to 1000.
    const StoredGraph late{{600, Real(8)}, {600, Real(9)}};
    const StoredGraph filled = ReadParamBlock(WriteParamBlock({.graphs = {late}})).graphs.at(0);
    EXPECT_EQ(filled, (StoredGraph{{0, Real(8)}, {600, Real(8)}, {600, Real(9)}, {1000, Real(9)}}));
    EXPECT_EQ(ParamValueAt(filled, true, 600), 8) << "of two at a time, the first counts";
    EXPECT_EQ(ParamValueAt(filled, true, 300), 8);
    EXPECT_EQ(ParamValueAt(filled, true, 800), 9);
}

TEST(ParamBlock, MutatedBlocksReadIntoSoundGraphs) {
    ForEachMutation(WriteParamBlock(SampleBlock()), 3000, [](const Bytes& bytes) {
        const GuardedBuffer buffer(bytes.size());
        std::ranges::copy(bytes, buffer.Data());
        const ParamBlock read = ReadParamBlock(std::span(buffer.Data(), bytes.size()));
        ExpectOrdered(read);
        for (const StoredGraph& graph : read.graphs)
            if (!graph.empty()) {
                // Mutated bits can form an infinity or a NaN, which must not come through.
                EXPECT_TRUE(std::isfinite(ParamValueAt(graph, true, 500)));
            }
        // What was read once is already in order, so another round must change nothing.
        EXPECT_TRUE(SameBlocks(ReadParamBlock(WriteParamBlock(read)), read));
    });
}
