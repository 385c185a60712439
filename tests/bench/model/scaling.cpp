// How saving, reading and a ripple grow from a project of 500 items to one of 5,000.

#include "core/prefs.h"
#include "model/item.h"
#include "model/project_file.h"
#include "model/rows.h"
#include "model/source.h"
#include "tests/bench/bench.h"
#include "tests/support/clips.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

namespace {

constexpr int runs = 9;
constexpr int clipFiles = 10;
constexpr int ripplesPerRun = 51;
constexpr int32_t cutLength = 400;

struct Scaling : MediaTest {
    Scaling() {
        prefs.undoLevel = 0;
        ActiveSet().fps = 25;
        for (int clip = 0; clip < clipFiles; ++clip)
            clips.push_back(
                MakeClip(folder / std::to_string(clip), {.sound = MakeWaveFormat(8000, 8, 1)}));
        Store(effect, Bytes(1));
    }

    static Source& Open(const std::string& path) {
        return *OpenSource(LibrarySources, SingleFile(FINAL_SETTINGS, path, ExtensionOf(path)));
    }

    // Cuts on two rows, each with its sound and every other one with an effect. They are made in no
    // order, as after a long time of editing.
    void Compose(int items) {
        CloseProject();
        std::vector<int> cuts(items * 2 / 5);
        std::iota(cuts.begin(), cuts.end(), 0);
        std::ranges::shuffle(cuts, std::mt19937());
        for (const int cut : cuts) {
            ItemRequest request{
                .videoRow = cut % 2, .start = cut * cutLength, .outPoint = cutLength};
            Item* clip = CreateItem(Open(clips[cut % clipFiles]), request);
            request.videoRow = 2;
            request.effectNumber = 1;
            if (cut % 2)
                LinkSource(*CreateItem(Open(effect), request), Input::A, *clip);
        }
    }

    // `run` answers with the seconds that the job took. The two sizes take turns, so that a change
    // in the machine's load while it runs touches both alike.
    void Compare(const std::string& job, const std::function<double()>& run) {
        Project few = Composed(500);
        Project many = Composed(5000);
        std::vector<double> fewSeconds, manySeconds;
        for (int round = 0; round < runs; ++round)
            for (auto [project, seconds] :
                 {std::pair(&few, &fewSeconds), std::pair(&many, &manySeconds)}) {
                const Project::Current current(*project);
                seconds->push_back(run());
                EXPECT_EQ(VideoItems.size() + SoundItems.size(), project->items);
            }
        for (Project* project : {&few, &many}) {
            const Project::Current current(*project);
            CloseProject();
        }
        Report(job + ", 5,000 items", Median(manySeconds) * 1000, "ms");
        Report(job + ", 5,000 items over 500", Median(manySeconds) / Median(fewSeconds), "x",
               AtMost(15));
    }

    // A composition kept aside while the other one is worked on.
    struct Project {
        size_t items = 0;
        ItemList video, sound;
        SourceList sources;

        void Swap() {
            std::swap(video, VideoItems);
            std::swap(sound, SoundItems);
            std::swap(sources, LibrarySources);
        }

        // It is the model's own for the time of one of these.
        struct Current {
            explicit Current(Project& project) : project(project) { project.Swap(); }
            ~Current() { project.Swap(); }
            Project& project;
        };
    };

    Project Composed(size_t items) {
        Compose(int(items));
        Project project{.items = items};
        project.Swap();
        return project;
    }

    std::vector<std::string> clips;
    const std::string effect = folder / "blur.vfx";
    const std::string project = folder / "project.mvk";
};

} // namespace

TEST_F(Scaling, Saving) {
    Compare("saving a project",
            [&] { return SecondsFor([&] { EXPECT_TRUE(WriteProject(project)); }); });
}

TEST_F(Scaling, Reading) {
    Compare("reading a project", [&] {
        WriteProject(project);
        CloseProject();
        return SecondsFor(
            [&] { EXPECT_TRUE(ReadProject(project, VideoItems, SoundItems, false)); });
    });
}

TEST_F(Scaling, Ripple) {
    Compare("a ripple", [] {
        const int32_t end = GetCompositionEnd();
        const auto ripple = [] { RippleAfter(0, cutLength, nullptr); };
        const double seconds = Median(ripplesPerRun, [&] { return SecondsFor(ripple); });
        EXPECT_EQ(GetCompositionEnd(), end + ripplesPerRun * cutLength);
        return seconds;
    });
}
