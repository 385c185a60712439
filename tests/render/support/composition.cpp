/*
 * Sets up a small project for render tests and takes it down again, with helpers that make clips,
 * sounds and effect items on its timeline. Probe is the entry point of a test effect: it passes
 * each call to the function in probe if a test has set one, and to AnswerAsUsual otherwise.
 * Settings and buffers are global, so the fixture's constructor and destructor keep one test from
 * reaching into the next.
 */
#include "tests/render/support/composition.h"

#include "common/modules.h"
#include "core/prefs.h"
#include "core/user_abort.h"
#include "render/composer.h"
#include "render/hold_store.h"
#include "render/host_callbacks.h"

MAVEK_EXPORT int Probe(int32_t number, EffectMessage message, void* record) {
    return probe ? probe(number, message, record) : AnswerAsUsual(number, message, record);
}

// The number of inputs comes from the effect's place after PROBE_RED, so the numbers must run on
// without gaps: red reads no source, invert reads A, and the next reads both.
int AnswerAsUsual(int32_t number, EffectMessage message, void* record) {
    if (message == VEFF_INFO)
        static_cast<EffectInfoRecord*>(record)->inputs = number - PROBE_RED;
    if (message != VEFF_RENDER)
        return 0;
    auto& call = *static_cast<EffectCallRecord*>(record);
    for (int i = 0; i < call.width * call.height; ++i) {
        const uint32_t color = number == PROBE_RED      ? 0xFF0000
                               : number == PROBE_INVERT ? ~call.sourceA[i]
                                                        : call.sourceA[i] ^ call.sourceB[i];
        // Inverting an opaque pixel, or combining two, leaves alpha 0. It is set to full here, as
        // the opaque flag below promises.
        call.destination[i] = color | 0xFF000000;
    }
    call.flags |= VEFF_RENDER_OPAQUE;
    return 0;
}

void OnProbeRender(std::function<void(int32_t, EffectCallRecord&)> render) {
    // The function is copied, but what it captured by reference must live as long as the test may
    // render. Other messages keep their usual answers, so the number of inputs stays right.
    probe = [render](int32_t number, EffectMessage message, void* record) {
        if (message != VEFF_RENDER)
            return AnswerAsUsual(number, message, record);
        render(number, *static_cast<EffectCallRecord*>(record));
        return 0;
    };
}

std::string ProgramFile(const std::string& name) {
    return ModuleFolder(nullptr) + name;
}

std::string ProbePath() {
    return ProgramFile("fixtures\\probe.vfx");
}

RenderTest::RenderTest() {
    output = {.noBackgroundColor = false};
    prefs = {.showStatusBar = false, .undoLevel = 0};
    holdSettings = {folder / "hold.tmp"};
    set.fps = 25;
    set.bitDepth = 24;
    set.hasAudio = false;
    set.outputFolder = folder / "untitled.avi";
    set.compressor = {.fccHandler = FourCC("DIB "), .quality = 10000, .keyFrameRate = 4};
    SetOutputSize(16, 12);
    InstallHostCallbacks();
}

RenderTest::~RenderTest() {
    // Goes first, because the function may refer to locals of the test body, which are gone by
    // now.
    probe = nullptr;
    upcalls = {};
    userAbort = false;
    CloseProject();
    FreeWorkBuffers();
    RemoveHostCallbacks();
}

// The work buffers are made for one size, so a test that changes the size should do it here and
// not in set alone.
void RenderTest::SetOutputSize(int32_t width, int32_t height) {
    set.width = width;
    set.height = height;
    EXPECT_EQ(AllocWorkBuffers(width, height), WorkBuffers::Made);
}

void RenderTest::SetOutputSound(uint32_t rate, int bits, int channels) {
    set.hasAudio = true;
    set.audioFormat = MakeOutputAudioFormat(rate, bits, channels);
    set.audioInterpolateOn = false;
    set.autoGainOn = false;
}

namespace {

// Places count in frames and are turned into times at the current rate, so set.fps must be final
// before items are added. At 25 frames a second, start 2 is 80 ms. The out point counts from the
// start of the source: inPoint 4 and length 2 end at frame 6.
Item& AddItem(const std::string& path, const std::string& type, int32_t effectNumber, Place place) {
    Source* source = OpenSource(LibrarySources, SingleFile(FINAL_SETTINGS, path, type));
    Item* item = !source
                     ? nullptr
                     : CreateItem(*source, {.videoRow = place.row,
                                            .soundRow = place.row,
                                            .start = FramesToMs(place.start),
                                            .inPoint = FramesToMs(place.inPoint),
                                            .outPoint = FramesToMs(place.inPoint + place.length),
                                            .effectNumber = effectNumber});
    // The callers get a reference, so there is no way to hand back a failure.
    if (!item)
        throw std::runtime_error("no item could be made of " + path);
    return *item;
}

} // namespace

Item& RenderTest::AddFile(const std::string& path, Place place) {
    return AddItem(path, ExtensionOf(path), 0, place);
}

Item& RenderTest::AddClip(const ClipRecipe& recipe, Place place) {
    return AddFile(MakeClip(folder / ("clip" + std::to_string(++filesMade)), recipe), place);
}

Item& RenderTest::AddSound(const WAVEFORMATEX& format, const Bytes& samples, Place place) {
    std::string path = folder / ("sound" + std::to_string(++filesMade));
    MediaFile file =
        CreateMediaFile(path, "wav", Overwrite::Silently, 0, nullptr, nullptr, &format);
    // The count is in sample blocks, not bytes: 8 bytes of 16-bit stereo are 2.
    EXPECT_TRUE(FILE_WriteNextAudioSamples(file.module, file.handle, samples.data(),
                                           int32_t(samples.size() / format.nBlockAlign)));
    // The file must be closed before AddFile opens it as a source.
    EXPECT_TRUE(file.Close());
    return AddFile(path, place);
}

Item& RenderTest::AddPlugin(const std::string& path, int32_t number, Place place, Item* a,
                            Item* b) {
    const std::string type = ExtensionOf(path);
    Item& item =
        AddItem(path, KindOfFileType(type) == SourceKind::Media ? "TRA" : type, number, place);
    // Either input may be null and is then left unlinked. If linking A fails, B is not tried.
    EXPECT_TRUE((!a || LinkSource(item, Input::A, *a)) && (!b || LinkSource(item, Input::B, *b)));
    return item;
}

Item& RenderTest::AddProbe(ProbeEffect effect, Place place, Item* a, Item* b) {
    return AddPlugin(ProbePath(), effect, place, a, b);
}

uint32_t RenderTest::ComposedPixel(int32_t frame) {
    VideoFormat format = PixelFormat(set.width, set.height);
    RenderFrame(render.composedFrame.data(), FramesToMs(frame), format, VideoItems);
    // Only the first pixel in memory is returned, which suits frames of a single color.
    return render.composedFrame[0];
}

RenderResult RenderTest::Make(int32_t firstFrame, int32_t endFrame) {
    return MakeFinalFile(ActiveRenderRequest(FramesToMs(firstFrame), FramesToMs(endFrame)),
                         outputPath);
}

uint32_t ClipPixel(int32_t frame, int mark) {
    const COLORREF color = ClipColor(frame, mark);
    // COLORREF has red in its lowest byte and a frame has blue there: RGB(1, 2, 3) becomes
    // 0xFF010203.
    return 0xFF000000 | GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

void PressEscape() {
    // With no window given, the key goes to the queue of the calling thread, so CheckUserAbort has
    // to be asked from this same thread.
    PostMessageA(nullptr, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil(CheckUserAbort));
}
