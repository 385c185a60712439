/*
 * Renders small compositions of clips and effects through the composer and checks single pixels
 * and the format that each frame comes back in. Clip pixels depend on the frame number and on a
 * mark, so one value shows which clip and frame was drawn. The tests share render.composedFrame,
 * which every render overwrites, so direct looks into it must follow the call they belong to.
 * Probe effects stand in for plugins whose answers a test wants to control.
 */
#include "core/prefs.h"
#include "core/time_scale.h"
#include "render/composer.h"
#include "render/hold_store.h"
#include "render/picture_strip.h"
#include "tests/render/support/composition.h"

namespace {

struct Composer : RenderTest {
    // The format that the frame comes in when any stored format is welcome.
    BITMAPINFOHEADER FormatAt(int32_t frame, VideoFormat wish = {{.biWidth = 16, .biHeight = 12}}) {
        // RenderFrame replaces the wish, a copy of the caller's, with the format it chose. The
        // pixels stay in render.composedFrame.
        RenderFrame(render.composedFrame.data(), FramesToMs(frame), wish, VideoItems);
        return wish.header;
    }
};

} // namespace

TEST_F(Composer, RowsAreDrawnDownwardsOverTheBackground) {
    output.backgroundColor = RGB(1, 2, 3);
    AddClip({.mark = 3}, {.row = 3, .start = 2, .length = 2, .inPoint = 5});
    AddClip({.mark = 1}, {.row = 1, .start = 1, .length = 4});
    // At frame 3 this clip is the topmost. 4 of 16 columns leave (16 - 4) / 2 = 6 on either side,
    // so pixel 0 is margin and pixel 6 the clip's first. The margins also hide the clips of rows 1
    // and 3.
    AddClip({.size = {4, 12}, .mark = 4}, {.row = 4, .start = 3});
    EXPECT_EQ(ComposedPixel(0), 0x010203u);
    EXPECT_EQ(ComposedPixel(1), ClipPixel(0, 1));
    EXPECT_EQ(ComposedPixel(2), ClipPixel(5, 3));
    EXPECT_EQ(ComposedPixel(3), 0x010203u) << "a narrow clip brings margins of background";
    EXPECT_EQ(render.composedFrame[6], ClipPixel(0, 4));
    EXPECT_EQ(ComposedPixel(4), ClipPixel(3, 1));
}

TEST_F(Composer, AClipThatCannotBeReadLeavesWhatIsBeneath) {
    AddClip({.mark = 1}, {.length = 10});
    Item& upper = AddClip({.frames = 2}, {.row = 1});
    // The item now lasts 10 frames while its file has 2, so reading frame 5 fails.
    upper.outPoint = FramesToMs(10);
    EXPECT_EQ(ComposedPixel(5), ClipPixel(5, 1));

    CloseVariant(*upper.source, FINAL_SETTINGS);
    ItemPictureBits grey;
    std::ranges::fill(grey.bytes, 0x55);
    upper.picture = std::make_shared<ItemPictureBits>(grey);
    EXPECT_EQ(ComposedPixel(5), 0xFF555555) << "a closed file shows the item's picture";
}

TEST_F(Composer, OnlyUntouchedKeyFramesPassThrough) {
    Item& clip = AddClip({.bitCount = 16, .codec = FourCC("MSVC")}, {.length = 8});
    EXPECT_EQ(FormatAt(4).biCompression, FourCC("MSVC"));
    // Uncompressed, the frame would take 384 bytes; fewer show that the stored data was handed
    // over as it is.
    EXPECT_LT(FormatAt(4).biSizeImage, 16u * 12 * 2);
    EXPECT_EQ(FormatAt(5).biBitCount, 32);
    // Frame 5 is not a key frame and has to be decoded. 16-bit color keeps 5 bits a channel, so
    // the lower 3 are masked out.
    EXPECT_EQ(render.composedFrame[0] & 0xFFF8F8F8, ClipPixel(5));
    EXPECT_EQ(FormatAt(8).biBitCount, 32);
    clip.useAlpha = true;
    EXPECT_EQ(FormatAt(4).biBitCount, 32);
    clip.useAlpha = false;
    // Moving the last point of the graph is enough: frame 4 is no longer at its untouched level
    // and has to be composed.
    clip.levelGraph.back().value = 1;
    EXPECT_EQ(FormatAt(4).biBitCount, 32);
}

TEST_F(Composer, EightBitsPassThroughOnlyWithTheSamePalette) {
    AddClip({.bitCount = 8, .mark = 1}, {.length = 4});
    EXPECT_EQ(FormatAt(2, ClipFormat({.bitCount = 8, .mark = 1})).biBitCount, 8);
    // Stored 8-bit pixels are palette indices, one byte each, and here the index equals the frame
    // number, 2.
    EXPECT_EQ(render.composedFrame[0], 0x02020202u);
    EXPECT_EQ(FormatAt(2, ClipFormat({.bitCount = 8, .mark = 2})).biBitCount, 32);
    EXPECT_EQ(render.composedFrame[0], ClipPixel(2, 1));
}

TEST_F(Composer, APluginThatTakesAStoredFormatGetsItUnblended) {
    Item& effect = AddProbe(PROBE_INVERT, {.row = 1}, &AddClip({.bitCount = 8}, {.inPoint = 3}));
    EXPECT_EQ(FormatAt(0).biBitCount, 32);
    probe = [](int32_t number, EffectMessage message, void* record) {
        if (message == VEFF_FORMATQUERY)
            static_cast<EffectFormatQuery*>(record)->answer = VEFF_FORMAT_ACCEPTED;
        // The record's type depends on the message, so call may be used only once the message is
        // known to be VEFF_RENDER.
        auto& call = *static_cast<EffectCallRecord*>(record);
        if (message != VEFF_RENDER || call.format->biBitCount == 32)
            return AnswerAsUsual(number, message, record);
        EXPECT_EQ(call.sizeA, 16 * 12);
        call.destination[0] = call.sourceA[0] + 1;
        return 0;
    };
    EXPECT_EQ(FormatAt(0).biBitCount, 8);
    // The source is at frame 3, so its bytes are 03, and the probe added 1 to the first four as
    // one number.
    EXPECT_EQ(render.composedFrame[0], 0x03030304u);
    // At half level the result must be blended with what is beneath, which takes 32-bit pixels
    // even though the plugin accepts the stored format.
    effect.levelGraph = CreateGraph(unboundedLength, 50);
    EXPECT_EQ(FormatAt(0).biBitCount, 32);
}

// The dissolve takes plain 24-bit frames as they are stored, and mixes their bytes just as it would
// their pixels.
TEST_F(Composer, ADissolveMixesStoredFramesAsItWouldPixels) {
    Item& a = AddClip({.mark = 1}, {.length = 3});
    Item& b = AddClip({.mark = 9}, {.length = 3, .inPoint = 5});
    AddPlugin(ProgramFile("dissolve.tra"), 1, {.row = 1, .length = 3}, &a, &b);
    for (int32_t frame = 0; frame < 3; ++frame) {
        // The shares are 64, 128 and 192 of 256, so none of the three frames shows one source
        // alone.
        const int share = (frame + 1) * 256 / 4;
        const auto mix = [=](int x, int y) { return (x * (256 - share) + y * share) >> 8; };
        const COLORREF first = ClipColor(frame, 1), second = ClipColor(frame + 5, 9);
        const std::array expected{mix(GetBValue(first), GetBValue(second)),
                                  mix(GetGValue(first), GetGValue(second)),
                                  mix(GetRValue(first), GetRValue(second))};
        ASSERT_EQ(FormatAt(frame).biBitCount, 24);
        const auto* stored = reinterpret_cast<const uint8_t*>(render.composedFrame.data());
        EXPECT_EQ((std::array<int, 3>{stored[0], stored[1], stored[2]}), expected) << frame;
        // Rows of 16 x 3 = 48 bytes need no padding, so the last pixel is the last 3 of 576 bytes.
        // It shows that the whole frame was mixed.
        EXPECT_EQ((std::array<int, 3>{stored[3 * 16 * 12 - 3], stored[3 * 16 * 12 - 2],
                                      stored[3 * 16 * 12 - 1]}),
                  expected);
        ASSERT_EQ(FormatAt(frame, PixelFormat(16, 12)).biBitCount, 32);
        EXPECT_EQ(render.composedFrame[0],
                  0xFF000000 | expected[2] << 16 | expected[1] << 8 | expected[0]);
    }
}

TEST_F(Composer, NestedEffectsKeepTheirSourcesAndWhatIsBeneathApart) {
    // The mark is also the row and the first frame, so clip n shows ClipPixel(n, n) at frame 0,
    // and the order in which the arguments below are evaluated does not matter.
    const auto clip = [&](int mark) {
        return &AddClip({.mark = mark}, {.row = mark, .inPoint = mark});
    };
    clip(1);
    Item& inner = AddProbe(PROBE_DIFFERENCE, {.row = 10}, clip(2), clip(4));
    Item& inverse = AddProbe(PROBE_INVERT, {.row = 11}, clip(8));
    Item& outer = AddProbe(PROBE_DIFFERENCE, {.row = 12}, &inner, &inverse);
    outer.levelGraph = CreateGraph(unboundedLength, 50);
    for (const int32_t inMemory : {6, 0}) {
        holdSettings.maxHoldBuffers = inMemory;
        // The store is set up again after each change of the limit, once with buffers in memory
        // and once with none.
        ASSERT_TRUE(InitHoldStore(16, 12));
        // The effects give 8F FF 8F, which has a share of 127 / 256 over 08 00 08.
        EXPECT_EQ(ComposedPixel(0), 0xBF4A7E4Au);
        EXPECT_EQ(HoldFrame("", 1), inMemory ? 0 : 10) << "nothing stays held";
    }

    VideoFormat format = PixelFormat(16, 12);
    // clip(1) is the one item that outer does not use, directly or through inner and inverse, so
    // it alone is beneath.
    RenderBeneathItem(0, outer, render.composedFrame.data(), format, VideoItems);
    EXPECT_EQ(render.composedFrame[0], ClipPixel(1, 1));
    LinkSource(outer, Input::B, *clip(3));
    RenderBeneathItem(0, inverse, render.composedFrame.data(), format, VideoItems);
    EXPECT_EQ(render.composedFrame[0], ClipPixel(3, 3));
}

TEST_F(Composer, AResultIsBlendedUnlessItsPluginCallsItOpaque) {
    AddClip({.mark = 16}, {});
    const Item& effect = AddProbe(PROBE_RED, {.row = 1});
    for (const bool opaque : {false, true}) {
        OnProbeRender([=](int32_t, EffectCallRecord& call) {
            call.destination[0] = 0x40FF0000;
            call.flags |= opaque ? VEFF_RENDER_OPAQUE : 0u;
        });
        // 0x40 is a share of 64 / 256: red becomes 255 x 64 / 256 = 63, or 3F, and the clip's blue
        // 128 x 192 / 256 = 96, or 60. An opaque result is kept as it is, its alpha included.
        EXPECT_EQ(ComposedPixel(0), opaque ? 0x40FF0000 : 0xCF3F0060);
        // Rendering itself updates the item from the flag that the plugin returned.
        EXPECT_EQ(effect.useAlpha, !opaque);
    }
}

TEST_F(Composer, ForeignEffectsPassTheirSourceOn) {
    // Ten bytes of noise are no library that could run, so the picture can only be the source's.
    Store(folder / "blur.8bf", Noise(10, 1));
    AddPlugin(folder / "blur.8bf", 1, {.row = 1}, &AddClip({}, {.inPoint = 7}));
    EXPECT_EQ(ComposedPixel(0), ClipPixel(7));
}

TEST_F(Composer, AStripShowsTheEndsOrAPictureForEachSlot) {
    const Item& clip = AddClip({.frames = 60}, {.start = 10, .length = 25, .inPoint = 20});
    view = {.pixelsPerTick = 8};
    const auto framesAt = [&](std::vector<int> xs) {
        // 25 frames at 8 pixels are 200 wide. A picture 60 high is 80 wide, and three of them make
        // the strip 240.
        const PictureStrip strip = BuildPictureStrip(clip, 0, ItemLength(clip), 200, 60).value();
        EXPECT_EQ(strip.pictureInfo.biWidth, 240);
        for (int& x : xs) {
            const COLORREF color = PixelAt({{strip.pictureInfo}, strip.pictureBits}, x, 30);
            x = color == RGB(160, 160, 164) ? -1 : ClipFrameOf(color);
        }
        return xs;
    };
    // The ends are frame 20 and frame 20 + 25 - 1 = 44, the latter flush with the item's end at
    // 200. The grey between them counts as -1.
    EXPECT_EQ(framesAt({0, 79, 80, 119, 120, 199}), (std::vector{20, 20, -1, -1, 44, 44}));
    prefs.showByEndPictures = false;
    // Each slot of 80 pixels covers 10 frames and shows its first.
    EXPECT_EQ(framesAt({0, 79, 80, 159, 160, 199}), (std::vector{20, 20, 30, 30, 40, 40}));
}
