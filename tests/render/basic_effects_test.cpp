// The effects of basic.vfx, driven through the host with the values they start with.
#include "render/composer.h"
#include "render/effect_host.h"
#include "mavek/param_block.h"
#include "tests/render/support/composition.h"

namespace {

enum BasicEffect : int32_t { SOLID = 1, TITLE, MOVE, ECHO, KEY };

struct BasicEffects : RenderTest {
    Item& AddBasic(BasicEffect effect, Place place, Item* a = nullptr, Item* b = nullptr) {
        return AddPlugin(ProgramFile("basic.vfx"), effect, place, a, b);
    }
};

// Half of each, channel by channel.
uint32_t Halfway(uint32_t a, uint32_t b) {
    uint32_t mixed = 0;
    for (int shift = 0; shift < 32; shift += 8)
        mixed |= ((a >> shift & 0xFF) + (b >> shift & 0xFF)) / 2 << shift;
    return mixed;
}

// A layer over an opaque frame, with the layer's own alpha.
uint32_t Over(uint32_t layer, uint32_t beneath) {
    const uint32_t alpha = layer >> 24;
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |=
            ((layer >> shift & 0xFF) * alpha + (beneath >> shift & 0xFF) * (256 - alpha)) / 256
            << shift;
    return result;
}

} // namespace

TEST_F(BasicEffects, TheLibraryListsEveryEffectWithItsInputs) {
    const std::pair<const char*, int32_t> expected[] = {
        {"Solid Color", 0}, {"Title", 1}, {"Move and Size", 1}, {"Echo", 1}, {"Color Key", 2}};
    for (int32_t number = SOLID; number <= KEY; ++number) {
        const Item& item = AddBasic(BasicEffect(number), {.row = 1});
        EXPECT_EQ(CountPluginEffects(*item.source), std::ssize(expected));
        EXPECT_EQ(item.name, expected[number - 1].first);
        EXPECT_EQ(item.inputs, expected[number - 1].second);
    }
}

TEST_F(BasicEffects, ASolidColorHidesWhatIsBeneath) {
    AddClip({}, {.length = 2});
    AddBasic(SOLID, {.row = 1, .length = 2});
    EXPECT_EQ(ComposedPixel(1), 0xFFC03030u);
}

// The earlier frame comes through the host, clamped to the item's first.
TEST_F(BasicEffects, AnEchoMixesInTheFrameFiveBefore) {
    constexpr int32_t inPoint = 10, start = 3;
    Item& clip = AddClip({.frames = 30, .mark = 5}, {.length = 20, .inPoint = inPoint});
    AddBasic(ECHO, {.row = 1, .start = start, .length = 12}, &clip);
    for (const auto& [frame, earlier] : {std::pair{12, 7}, {start + 5, start}, {5, start}}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(ComposedPixel(frame),
                  Halfway(ClipPixel(frame + inPoint, 5), ClipPixel(earlier + inPoint, 5)));
    }
}

// The key is near blue 192 with green 64; frames 32 to 39 of a clip of mark 24 are within reach.
TEST_F(BasicEffects, AColorKeyShowsTheSecondSourceWhereTheFirstHasTheKey) {
    for (const auto& [mark, inPoint, keyed] :
         {std::tuple{24, 32, true}, {24, 39, true}, {24, 40, false}, {16, 32, false}}) {
        SCOPED_TRACE(testing::Message() << mark << ", " << inPoint);
        Item& a = AddClip({.frames = 41, .mark = mark}, {.inPoint = inPoint});
        Item& b = AddClip({.mark = 3}, {.inPoint = 2});
        AddBasic(KEY, {.row = 2}, &a, &b);
        EXPECT_EQ(ComposedPixel(0), keyed ? ClipPixel(2, 3) : ClipPixel(inPoint, mark));
        CloseProject();
    }
}

// Half the size, halfway along a path from the lower left to the upper right: the corners show
// what lies beneath, the middle the source laid over it.
TEST_F(BasicEffects, MoveAndSizeLeavesTheRestTransparent) {
    SetOutputSize(40, 40);
    AddClip({.size = {40, 40}, .mark = 1}, {.length = 3});
    Item& source = AddClip({.size = {40, 40}, .mark = 2}, {.row = 1, .length = 3});
    AddBasic(MOVE, {.row = 2, .length = 3}, &source);
    VideoFormat format = PixelFormat(40, 40);
    RenderFrame(render.composedFrame.data(), FramesToMs(1), format, VideoItems);
    const auto at = [&](int x, int y) { return render.composedFrame[size_t(y) * 40 + x]; };
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}})
        EXPECT_EQ(at(x, y), ClipPixel(1, 1)) << x << ", " << y;
    EXPECT_EQ(at(20, 20), Over(ClipPixel(1, 2), ClipPixel(1, 1)));
    EXPECT_EQ(at(9, 20), ClipPixel(1, 1));
    EXPECT_EQ(at(10, 20), at(20, 20));
    EXPECT_EQ(at(29, 20), at(20, 20));
    EXPECT_EQ(at(30, 20), ClipPixel(1, 1));
}

// Red letters in the middle of the frame; the text comes in the item's parameter block.
TEST_F(BasicEffects, ATitleWritesItsTextOverTheSource) {
    SetOutputSize(40, 40);
    Item& source = AddClip({.size = {40, 40}, .mark = 2}, {.length = 3});
    Item& title = AddBasic(TITLE, {.row = 1, .length = 3}, &source);
    const ParamBlock block{.text = ParamText{.font = {.lfWeight = FW_BOLD, .lfFaceName = "Arial"},
                                             .color = RGB(255, 0, 0),
                                             .text = "HH"}};
    GlobalBlock(std::exchange(title.params, MakeParamBlock(WriteParamBlock(block)).release()));
    VideoFormat format = PixelFormat(40, 40);
    RenderFrame(render.composedFrame.data(), FramesToMs(1), format, VideoItems);
    int inked = 0;
    for (int i = 0; i < 40 * 40; ++i) {
        const uint32_t pixel = render.composedFrame[i];
        if (pixel == ClipPixel(1, 2))
            continue;
        const int x = i % 40, y = i / 40;
        ASSERT_TRUE(x > 5 && x < 35 && y > 10 && y < 30) << x << ", " << y;
        ASSERT_GE(pixel >> 16 & 0xFF, ClipPixel(1, 2) >> 16 & 0xFF);
        ++inked;
    }
    EXPECT_GT(inked, 20);
}
