// Compositions for the render engine, with no windows above it. Times here are in frames.
#pragma once

#include "core/time.h"
#include "model/item.h"
#include "model/source.h"
#include "render/buffers.h"
#include "render/final_render.h"
#include "tests/support/clips.h"

// What the engine asks of the windows.
struct Upcalls {
    std::function<void(int32_t time)> onMarker;
    size_t escapeAtPreview = 0; // Esc is pressed while the frame of this number, from 1, is shown
    std::vector<int> previewedDepths; // 0 for a clip that was shown straight from its file
};
extern Upcalls upcalls;

// The effects of probe.vfx. Unless `probe` is set, they do what their names say and are opaque.
enum ProbeEffect : int32_t { PROBE_RED = 1, PROBE_INVERT = 2, PROBE_DIFFERENCE = 3 };
inline std::function<int(int32_t number, EffectMessage message, void* record)> probe;
int AnswerAsUsual(int32_t number, EffectMessage message, void* record);

// Replaces the probe's rendering only.
void OnProbeRender(std::function<void(int32_t number, EffectCallRecord& call)> render);

std::string ProgramFile(const std::string& name);
std::string ProbePath();

struct Place {
    int32_t row = 0;
    int32_t start = 0;
    int32_t length = 1;
    int32_t inPoint = 0;
};

// The output is 25 uncompressed frames a second of 16 x 12 at 24 bits, with no sound.
struct RenderTest : MediaTest {
    RenderTest();
    ~RenderTest() override;

    OutputSet& set = output.sets[FINAL_SETTINGS];
    void SetOutputSize(int32_t width, int32_t height);

    // Without smoothing or limiting.
    void SetOutputSound(uint32_t rate, int bits, int channels);

    // The video item if the file has pictures, else the sound item.
    Item& AddFile(const std::string& path, Place place);
    Item& AddClip(const ClipRecipe& recipe, Place place);
    Item& AddSound(const WAVEFORMATEX& format, const Bytes& samples, Place place);

    // A transition, unless the file is an effect library.
    Item& AddPlugin(const std::string& path, int32_t number, Place place, Item* a = nullptr,
                    Item* b = nullptr);
    Item& AddProbe(ProbeEffect effect, Place place, Item* a = nullptr, Item* b = nullptr);

    // The first pixel of the composition's frame, composed at 32 bits.
    uint32_t ComposedPixel(int32_t frame);

    // Into outputPath.
    RenderResult Make(int32_t firstFrame, int32_t endFrame);
    std::string outputPath = folder / "out";

    int filesMade = 0;
};

// An opaque 32-bit pixel of a clip's frame.
uint32_t ClipPixel(int32_t frame, int mark = 0);

// Presses Esc, and waits until the engine has seen it.
void PressEscape();
