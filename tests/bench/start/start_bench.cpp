// How long the editor takes to appear, and what it costs while nobody uses it.

#include "tests/bench/bench.h"
#include "tests/journeys/editor.h"

#include <gtest/gtest.h>

namespace {

TEST(Start, ToTheMainWindow) {
    const double seconds = Median(5, [] {
        Editor editor;
        return SecondsFor([&] { editor.Start(); });
    });
    Report("start, until all windows are ready", seconds, "s", AtMost(1));
}

TEST(Start, Idle) {
    Editor editor;
    editor.Start();
    const double before = editor.ProcessorSeconds();
    ASSERT_GT(before, 0) << "the system does not count processor time";
    const double seconds = SecondsFor([] { Sleep(5000); });
    Report("idle processor use", 100 * (editor.ProcessorSeconds() - before) / seconds, "%",
           AtMost(1));
}

} // namespace
