/*
 * Drives effect plug-ins through the host with a probe whose answers the tests can replace, then
 * checks the messages and records it received and the pixels that came out. Records pass by
 * pointer, so the probe reads them and answers through the same memory. The host's state during a
 * call is visible in currentPluginItem and render.pluginCallActive, which must be clear again
 * afterwards. Further tests cover files that are no plug-ins and files that are served by a module
 * found elsewhere.
 */
#include "common/modules.h"
#include "core/app_state.h"
#include "mavek/callback.h"
#include "render/effect_host.h"
#include "tests/render/support/composition.h"

namespace {

struct EffectHost : RenderTest {
    Source& Open(const std::string& path, const std::string& type) {
        return *OpenSource(LibrarySources, SingleFile(FINAL_SETTINGS, path, type));
    }
};

// The way in that a plug-in takes.
int Fetch(int32_t frame, int32_t which, uint32_t* destination, int32_t width, int32_t height) {
    // GetModuleHandleA does not load anything, so callback.dll must already be in the process.
    // Finding the function by name also checks that it is exported.
    return FindExport<decltype(VEffGetFrameProc)>(GetModuleHandleA("callback.dll"),
                                                  "VEffGetFrameProc")(frame, which, destination,
                                                                      width, height, 0);
}

} // namespace

TEST_F(EffectHost, AnItemIsOpenedDescribedSetUpAndClosed) {
    std::vector<EffectMessage> messages;
    static const ItemPictureBits picture{{1, 2, 3}};
    HGLOBAL offered = nullptr;
    int answer = 0;
    probe = [&](int32_t number, EffectMessage message, void* record) {
        messages.push_back(message);
        if (message == VEFF_COUNT) {
            EXPECT_EQ(static_cast<EffectCountRecord*>(record)->programFolder, ProgramFile(""));
            return 3;
        }
        EXPECT_EQ(number, 2);
        if (message == VEFF_INFO) {
            auto& info = *static_cast<EffectInfoRecord*>(record);
            EXPECT_EQ(info.params, offered);
            info = {.inputs = 2, .name = "Two", .hasPicture = 1, .picture = &picture, .flags = 2};
            return 0;
        }
        auto& call = *static_cast<EffectCallRecord*>(record);
        EXPECT_EQ(call.version, message == VEFF_CLOSE ? 1 : 2);
        EXPECT_EQ(render.pluginCallActive, message == VEFF_SETUP);
        // With answer 0 the probe frees the block it was given and leaves a new one. With answer 1
        // it must not free it, because the host goes on using the old block.
        if (answer == 0)
            GlobalFree(call.params);
        call.params = offered;
        ++call.paramsAux;
        return answer;
    };
    Source& source = Open(ProbePath(), "VFX");
    EXPECT_EQ(CountPluginEffects(source), 3);
    offered = GlobalAlloc(GHND, 4);
    Item& item = *CreateItem(source, {.library = true, .effectNumber = 2});
    EXPECT_EQ(item.name, "Two");
    EXPECT_EQ(item.picture->bytes[2], 3);
    EXPECT_EQ(item.inputs, 2);
    EXPECT_EQ(item.pluginFlags, 2u);

    // Only a set-up whose parameters were taken back changes the project.
    const HGLOBAL taken = offered = GlobalAlloc(GHND, 8);
    app.projectModified = false;
    ConfigureEffect(item, 0);
    EXPECT_TRUE(app.projectModified);
    // The cancelled set-up still writes a null handle and raises paramsAux in its record. The host
    // must drop both: the item keeps the taken block and a count of 2, one from the open and one
    // from the accepted set-up.
    answer = 1;
    offered = nullptr;
    app.projectModified = false;
    ConfigureEffect(item, 0);
    ConfigureTransition(item);
    EXPECT_FALSE(app.projectModified) << "cancelled";
    EXPECT_EQ(item.params, taken);
    EXPECT_EQ(item.paramsAux, 2);
    // The answer is still 1, so the probe does not free the block on VEFF_CLOSE and the host has
    // to. GlobalSize gives 0 for a handle that is no longer valid.
    DeleteItem(item);
    EXPECT_EQ(GlobalSize(taken), 0u) << "freed whatever the plug-in answers";
    EXPECT_EQ(messages,
              (std::vector{VEFF_COUNT, VEFF_OPEN, VEFF_INFO, VEFF_SETUP, VEFF_SETUP, VEFF_CLOSE}));
}

TEST_F(EffectHost, ARenderRecordTellsTimesSizesAndFields) {
    AddClip({.frames = 30}, {.length = 30});
    Item& item = AddProbe(PROBE_INVERT, {.row = 1, .start = 4, .length = 9});
    item.pluginFlags = VEFF_INFO_IN_PLACE;
    set.renderFields = set.reverseFields = true;
    EffectCallRecord seen;
    OnProbeRender([&](int32_t, EffectCallRecord& call) {
        EXPECT_EQ(currentPluginItem, &item);
        EXPECT_EQ(call.sourceA[5], 77u);
        seen = call;
    });
    std::vector<uint32_t> source(16 * 12, 77), result(16 * 12);
    const auto renderAt = [&](int32_t frame, VideoFormat format) {
        bool hasAlpha = false;
        RenderPluginFrame(item, result.data(), {source.data(), 768}, {}, FramesToMs(frame),
                          hasAlpha, format);
        return std::vector<int>{seen.frame, seen.width, seen.height, int(seen.flags)};
    };
    // The item starts at frame 4, so frame 7 is its frame 3, while frame 1 lies before it and is
    // held at 0.
    EXPECT_EQ(renderAt(7, PixelFormat(16, 12)), (std::vector{3, 16, 12, 0x28}));
    EXPECT_EQ(renderAt(1, PixelFormat(8, 12)), (std::vector{0, 8, 12, 0}));
    EXPECT_EQ((std::vector{seen.itemStart, seen.itemLength, seen.compositionLength, seen.rate,
                           seen.scale, seen.sourceCount, seen.sizeA, seen.sizeB, seen.fixedValue}),
              (std::vector{4, 9, 30, 25'000'000, 1'000'000, 1, 768, 0, 1000}));
    // For an in-place effect the source's pixels are already in the destination at the call, so
    // both pointers are equal and the probe still reads 77.
    EXPECT_EQ(seen.sourceA, result.data());
    EXPECT_FALSE(currentPluginItem || render.pluginCallActive);
}

TEST_F(EffectHost, AFetchComposesOtherFramesWithoutDisturbingTheCall) {
    const Place place{.row = 1, .start = 2, .length = 4};
    Item& inverse = AddProbe(PROBE_INVERT, {.length = 10}, &AddClip({.mark = 1}, {.length = 10}));
    Item& item = AddProbe(PROBE_DIFFERENCE, place, &inverse, &AddClip({.mark = 2}, {.length = 10}));
    OnProbeRender([&](int32_t number, EffectCallRecord& call) {
        // The first fetch renders the inverse item, which comes back into this lambda as
        // PROBE_INVERT. Checking the number keeps that inner call from fetching in turn.
        if (number == PROBE_DIFFERENCE) {
            std::vector<uint32_t> larger(32 * 24);
            // Frames are held to the item's span. It starts at 2 and lasts 4, so -5 gives frame 2
            // and 99 gives frame 6. Input 0 is the first source, and 7 is taken as the second.
            EXPECT_TRUE(Fetch(-5, 0, larger.data(), 32, 24));
            EXPECT_EQ(larger.back(), ClipPixel(2, 1) ^ 0xFFFFFF);
            EXPECT_TRUE(Fetch(99, 7, call.destination, 4, 3));
            EXPECT_EQ(call.destination[11], ClipPixel(6, 2));
            EXPECT_EQ(currentPluginItem, &item);
            EXPECT_TRUE(render.pluginCallActive);
        }
        AnswerAsUsual(number, VEFF_RENDER, &call);
    });
    EXPECT_EQ(ComposedPixel(3), 0xFFFFFFE7);
    uint32_t pixel = 1;
    EXPECT_FALSE(Fetch(0, 0, &pixel, 1, 1)) << "outside any call";
    EXPECT_EQ(pixel, 1u);
}

TEST_F(EffectHost, FilesThatAreNoPluginsAreHarmless) {
    Store(folder / "noise.vfx", Noise(500, 1));
    Source& noise = Open(folder / "noise.vfx", "VFX");
    EXPECT_EQ(CountPluginEffects(noise), 0);
    EXPECT_FALSE(CreateItem(noise, {.effectNumber = 1}));

    Store(folder / "other.vfx", Contents(ProgramFile("WAVEMVF.mvf")));
    // An item can be made even though the file offers no effects. Its input then shows through,
    // here clip frame 3 because of the in-point.
    Item& item = AddPlugin(folder / "other.vfx", 1, {.row = 1}, &AddClip({}, {.inPoint = 3}));
    EXPECT_EQ(CountPluginEffects(*item.source), 0);
    EXPECT_TRUE(ConfigureEffect(item, 0));
    EXPECT_EQ(ComposedPixel(0), ClipPixel(3));
}

TEST_F(EffectHost, AWipePrefersTheTransitionBesideItsPicture) {
    // The order matters: the transition stored in the second round stays in the folder, and the
    // first round must run without it.
    for (const bool beside : {false, true}) {
        const std::string picture = folder / (beside ? "b.bmp" : "a.BMP");
        Store(picture, Noise(10, 1));
        if (beside)
            Store(folder / "blknwhte.tra", Contents(ProgramFile("blknwhte.tra")));
        EXPECT_EQ(CountPluginEffects(Open(picture, "TRA")), 1);
        const Item& wipe = AddPlugin(picture, 1, {});
        EXPECT_EQ(wipe.source->path[0],
                  (beside ? folder.Path() : ProgramFile("")) + "blknwhte.tra");
        EXPECT_EQ(wipe.name, FileNameOf(picture));
    }
}

TEST_F(EffectHost, ATransJammerFileIsServedByTheBridgeThatWinIniNames) {
    Store(folder / "MAVEKTJ.TRA", Contents(ProbePath()));
    Store(folder / "star.er", Noise(10, 1));
    // No setup.exe is created, as the entry's folder is what leads to the bridge.
    WriteProfileStringA("programs", "mavektj.tra", (folder / "setup.exe").c_str());
    // The entry would outlive the test in the user's profile. The guard deletes it, by writing a
    // null value, even when an assertion ends the test early.
    const OnExit forget([] { WriteProfileStringA("programs", "mavektj.tra", nullptr); });
    Item& item = AddPlugin(folder / "star.er", PROBE_DIFFERENCE, {.row = 1},
                           &AddClip({.mark = 1}, {}), &AddClip({.mark = 2}, {}));
    EXPECT_EQ(item.source->fileType[0], "TRA");
    const Locked params(item.params);
    ASSERT_EQ(params.Bytes().size(), 304u);
    EXPECT_EQ(reinterpret_cast<const char*>(params.Bytes().data()), folder / "star.er");
    EXPECT_EQ(ComposedPixel(0), 0xFF000018);
}
