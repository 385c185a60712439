// How exactly the edit commands meet a tape that runs by the clock.

#include "common/text.h"
#include "mavek/batch.h"
#include "tests/bench/bench.h"
#include "tests/support/batch_window.h"
#include "tests/support/clips.h"
#include "tests/support/simulated_deck.h"

namespace {

constexpr int prints = 10;
constexpr int32_t tapeIn = 900;
constexpr int32_t length = 30;
constexpr int32_t editDelay = 6; // without a setting

// Goes through the deck's whole log for one command and keeps the largest distance from the due
// frame, early or late alike.
void ReportWorstMiss(const SimulatedDeck& deck, const std::string& text, int32_t due) {
    int seen = 0;
    int worst = 0;
    std::string log;
    for (const DeckCommand& command : deck.Commands()) {
        log += Format("%d %s; ", command.frame, command.text.c_str());
        if (command.text == text) {
            ++seen;
            worst = std::max(worst, std::abs(command.frame - due));
        }
    }
    // Without this count, a command that was never sent would leave worst at 0 and be reported as
    // a perfect result.
    EXPECT_EQ(seen, prints) << log;
    Report(Format("%s, furthest from its frame in %d prints", text.c_str(), prints), worst,
           "frames", AtMost(1));
}

using Tape = MediaTest;

TEST_F(Tape, EditsFallOnTheirFrames) {
    const SimulatedDeck deck(SimulatedDeck::ByTheClock);
    BatchItem item{.fileType = "AVI", .video = 1, .tapeIn = tapeIn};
    item.print = {.length = length, .include = 1};
    CopyText(item.fileName,
             MakeClip(folder / "clip", {.frames = length, .rate = 30, .paddingSize = 4096}));
    // The list is handed to ToTapedeck together with a callback that frees it, so the test does
    // not free it itself.
    BatchItem* list = ResizeBatchList(nullptr, prints);
    std::fill_n(list, prints, item);

    const BatchDriver batch{ToTapedeck(
        nullptr, list, prints, [](BatchItem* back, int32_t) { FreeBatchList(back); }, nullptr,
        nullptr, nullptr, nullptr, 0, "AVI", "", nullptr, nullptr)};
    batch.Press("GO");
    // All ten prints have to be over before the log is judged; one that does not stop ends the
    // test here.
    for (int print = 1; print <= prints; ++print)
        ASSERT_TRUE(deck.WaitFor("STOP", print));

    // Due at 900 - 6 - 1 = 893; EDIT_OFF follows 30 frames later, at 923.
    ReportWorstMiss(deck, "EDIT_ON", tapeIn - editDelay - 1);
    ReportWorstMiss(deck, "EDIT_OFF", tapeIn + length - editDelay - 1);
    batch.Close(); // last, for this may repeat EDIT OFF to be safe
}

} // namespace
