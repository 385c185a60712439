/*
 * Tests the effect parameter dialog by opening it from a timeline item and driving its controls
 * with window messages. SetUp registers a callback, starts the modal dialog, lets the test take
 * its steps while the window is open and closes it with a posted button. What the dialog stored is
 * then read from the item's global memory block. Tests that have to act as the plug-in put a
 * function into probe, which the exported Probe calls for the messages of probe.vfx. Replacements
 * for GlobalAlloc and GlobalFree let a test refuse memory or note what is freed.
 */
#include "common/dialog_controls.h"
#include "common/geometry.h"
#include "common/modules.h"
#include "core/time.h"
#include "model/links.h"
#include "model/project_file.h"
#include "render/composer.h"
#include "render/effect_host.h"
#include "render/hold_store.h"
#include "render/host_callbacks.h"
#include "render/params/control_ids.h"
#include "render/params/graph_control.h"
#include "render/params/params_dialog.h"
#include "render/params/presets.h"
#include "render/params/preview.h"
#include "render/pixels.h"
#include "tests/support/faults.h"
#include "tests/support/mutation.h"
#include "tests/windows/editor_test.h"

#include <ranges>

namespace {

// The effects of basic.vfx, by number.
enum BasicEffect : int32_t { SOLID = 1, TITLE = 2, MOVE = 3, ECHO = 4, KEY = 5 };

// The usual item length. Its last frame, 24, lies at the end of a graph's time span, so frame 12
// lies at 1000 * 12 / 24 = 500.
constexpr int frames = 25;

struct ParamsDialog : EditorTest {
    const std::string plugin = folder / "basic.vfx";
    // Set by the callback in SetUp. The handle is good only while the steps run, since the dialog
    // is gone once SetUp returns.
    HWND dialog = nullptr;

    ParamsDialog() {
        holdSettings = {folder / "hold.tmp"};
        InstallHostCallbacks();
        RegisterEffectDialogClasses(app.appInstance);
        CopyFileA((ModuleFolder(nullptr) + "basic.vfx").c_str(), plugin.c_str(), false);
    }
    // The project is closed first, while the host callbacks are still installed.
    ~ParamsDialog() {
        CloseProject();
        RemoveHostCallbacks();
    }

    // Opens the plug-in as a library source and places one of its effects, with the same row
    // number for picture and sound. The length is given in frames and becomes an out point in
    // milliseconds. A source, if there is one, is linked to input A; otherwise this helper links
    // nothing.
    Item& AddEffect(BasicEffect effect, Item* source = nullptr, int32_t length = frames,
                    int32_t row = 1) {
        Source& library = *OpenSource(LibrarySources, SingleFile(FINAL_SETTINGS, plugin, "VFX"));
        Item& item = *CreateItem(library, {.videoRow = row,
                                           .soundRow = row,
                                           .outPoint = FramesToMs(length),
                                           .effectNumber = effect});
        if (source) {
            EXPECT_TRUE(LinkSource(item, Input::A, *source));
        }
        return item;
    }

    // Opens the item's dialog, takes the steps in it and leaves it with that button.
    void SetUp(Item& item, int button, const std::function<void()>& steps) {
        // The lambda refers to the parameters of SetUp, so it is taken out again below before they
        // go out of scope.
        spy.onDialog = [&, button](HWND window) {
            dialog = window;
            // A fatal assertion in the steps returns from the steps alone, so the button is still
            // posted and the dialog does not stay open.
            steps();
            // Posted, not sent: the dialog gets it from its message loop after this callback has
            // returned, and behind any message that the steps have posted themselves.
            PostMessageA(dialog, WM_COMMAND, button, 0);
        };
        SetupPluginItem(item);
        spy.onDialog = nullptr;
    }

    HWND Control(int id) const { return GetDlgItem(dialog, id); }
    LRESULT Tell(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return SendMessageA(Control(id), message, wParam, lParam);
    }
    // Sends the command of a click, with BN_CLICKED, which is 0, in the high word. It goes
    // straight to the dialog, so the button need not be visible or enabled.
    void Press(int id) const { SendMessageA(dialog, WM_COMMAND, id, LPARAM(Control(id))); }
    // The controls of the rows have consecutive ids, so a row number is added to the id of row 0.
    // The float travels in the LPARAM.
    void SetValueAt(int row, int32_t time, float value) const {
        Tell(IDC_PARAMS_GRAPH + row, GRAPH_SETVALUEAT, time, ValueParam(value));
    }
    // Looks at the control's own style bit, because IsWindowVisible would also depend on the
    // dialog being visible.
    bool Shown(int id) const { return GetWindowLongA(Control(id), GWL_STYLE) & WS_VISIBLE; }
    // The lock button of a row carries this id only while the row is locked, so finding the
    // control tells the state. Pressing IDC_PARAMS_LOCKED therefore unlocks row 0.
    bool Locked(int row) const { return Control(IDC_PARAMS_LOCKED + row) != nullptr; }
    StoredGraph Points(int row) const { return StoreGraphPoints(Control(IDC_PARAMS_GRAPH + row)); }

    // Renders the video items at that frame into the shared composed frame and returns its first
    // pixel. One pixel is enough for a test whose effect fills the picture with one colour.
    static uint32_t PixelAt(int32_t frame) {
        VideoFormat format = PixelFormat(ActiveSet().width, ActiveSet().height);
        RenderFrame(render.composedFrame.data(), FramesToMs(frame), format, VideoItems);
        return render.composedFrame[0];
    }
    // Returns a copy, so the bytes can still be compared after the block has been changed,
    // replaced or freed.
    static Bytes BlockBytes(HGLOBAL handle) {
        const auto* start = static_cast<const uint8_t*>(GlobalLock(handle));
        Bytes bytes(start, start + GlobalSize(handle));
        GlobalUnlock(handle);
        return bytes;
    }
};

// Read by FailingGlobalAlloc at each call, so a test can let memory run out for a few steps while
// the patch stays in place.
bool failing = false;

HGLOBAL WINAPI FailingGlobalAlloc(UINT flags, SIZE_T size) {
    // The real function is looked up in the exports of kernel32.dll. A plain call to GlobalAlloc
    // would go through the patched import and come back here without end.
    static const auto real =
        FindExport<decltype(GlobalAlloc)>(GetModuleHandleA("kernel32.dll"), "GlobalAlloc");
    return failing ? nullptr : real(flags, size);
}

// probe.vfx hands every message here.
std::function<int(EffectMessage message, EffectCallRecord& call)> probe;

// Handles in the order of the calls, with repeats kept, so a block freed twice shows up as two
// entries.
std::vector<HGLOBAL> freed;

HGLOBAL WINAPI NotedGlobalFree(HGLOBAL block) {
    static const auto real =
        FindExport<decltype(GlobalFree)>(GetModuleHandleA("kernel32.dll"), "GlobalFree");
    freed.push_back(block);
    return real(block);
}

// The colour is in the low three bytes with red on top; the cast drops the alpha above it, so
// 0xFFC03030 gives 0xC0, or 192.
uint8_t Red(uint32_t pixel) {
    return uint8_t(pixel >> 16);
}

} // namespace

// VEFF_INFO and VEFF_COUNT are answered with 0 and never reach a test's function, and neither does
// anything while probe is empty. The record is taken for an EffectCallRecord only when a message
// is passed on.
MAVEK_EXPORT int Probe(int32_t, EffectMessage message, void* record) {
    return probe && message != VEFF_INFO && message != VEFF_COUNT
               ? probe(message, *static_cast<EffectCallRecord*>(record))
               : 0;
}

TEST_F(ParamsDialog, ARampIsStoredRenderedSavedAndShownAgainOnBothTemplates) {
    for (const bool big : {false, true}) {
        prefs.useBigEffectsDialog = big;
        // The second round starts with the project of the first one still open.
        CloseProject();
        Item& solid = AddEffect(SOLID);
        SetUp(solid, IDOK, [&] {
            EXPECT_TRUE(Locked(0)) << "a flat default";
            // Unlocked first, because a locked graph stays flat and the second value would replace
            // the first along the whole row.
            Press(IDC_PARAMS_LOCKED);
            SetValueAt(0, 0, 0);
            SetValueAt(0, paramTimeSpan, 240);
            EXPECT_FALSE(Locked(0));
            SetControlText(dialog, IDC_PARAMS_PRESET, "ramp");
        });
        ASSERT_TRUE(solid.params);
        const Bytes stored = BlockBytes(solid.params);
        const ParamBlock block = ReadParamBlock(stored);
        // 78 + 4 + 16 + 64 makes 162 bytes. The last term counts 8 bytes for each point, so a
        // stray extra point in any row would show here.
        EXPECT_EQ(stored.size(), 78 + 4 + 4 * 4 + 8 * 2 * 4) << "four rows of two points";
        ASSERT_EQ(block.graphs.size(), 4u);
        EXPECT_EQ(block.graphs[0], (StoredGraph{{0, 0}, {paramTimeSpan, 240}}));
        EXPECT_EQ(block.presetName, "ramp");
        // Frame 6 lies at time 250 and gives 240 * 250 / 1000 = 60; frame 12 gives 120 and frame
        // 24 the full 240.
        for (const int32_t frame : {0, 6, 12, 24})
            EXPECT_EQ(Red(PixelAt(frame)), 240 * (paramTimeSpan * frame / (frames - 1)) / 1000)
                << frame;

        const std::string project = folder / "ramp.mpj";
        ASSERT_TRUE(WriteProject(project));
        CloseProject();
        ASSERT_TRUE(ReadProject(project, VideoItems, SoundItems, false));
        // The item behind solid went with the closed project, so the one read from the file is
        // fetched anew.
        Item& reopened = *VideoItems.back();
        ASSERT_TRUE(reopened.params);
        EXPECT_EQ(BlockBytes(reopened.params), stored);
        EXPECT_EQ(Red(PixelAt(12)), 120);

        // Cancel after editing leaves the block as it was.
        const HGLOBAL before = reopened.params;
        SetUp(reopened, IDCANCEL, [&] {
            EXPECT_FALSE(Locked(0));
            EXPECT_EQ(Points(0), block.graphs[0]);
            EXPECT_EQ(ControlText(dialog, IDC_PARAMS_PRESET), "ramp");
            // Both a value and the lock are changed, so Cancel has two kinds of edit to throw
            // away.
            SetValueAt(0, 500, 3);
            Press(IDC_PARAMS_UNLOCKED);
        });
        // The same handle and the same bytes: the block was neither replaced nor written to in
        // place.
        EXPECT_EQ(reopened.params, before);
        EXPECT_EQ(BlockBytes(reopened.params), stored);
    }
}

TEST_F(ParamsDialog, UnusedRowsAreClosedUp) {
    for (const bool big : {false, true}) {
        prefs.useBigEffectsDialog = big;
        // Dialog height by number of rows in use. SOLID has to come before ECHO, since the
        // comparison for two rows needs the height for four.
        std::map<int, int> heights;
        for (const BasicEffect effect : {SOLID, ECHO}) {
            SetUp(AddEffect(effect), IDCANCEL, [&] {
                const int rows = effect == SOLID ? 4 : 2;
                const RECT ok = PlaceInParent(Control(IDOK));
                // The OK button moves up to where the first unused row begins. Hidden graphs keep
                // their places, so they still serve as a measure.
                EXPECT_EQ(ok.top, PlaceInParent(Control(IDC_PARAMS_GRAPH + rows)).top);
                EXPECT_EQ(PlaceInParent(Control(IDC_PARAMS_PRESET)).top, ok.top);
                EXPECT_EQ(PlaceInParent(Control(IDC_PARAMS_NOTICE)).top, ok.bottom + 5);
                EXPECT_TRUE(Shown(IDC_PARAMS_GRAPH + rows - 1));
                EXPECT_FALSE(Shown(IDC_PARAMS_GRAPH + rows));
                heights[rows] = Height(ScreenRect(dialog));
                if (rows == 2) {
                    // The dialog loses exactly the height of the closed rows, from the top of row
                    // 2, where OK now stands, to the top of row 4.
                    EXPECT_EQ(heights[4] - heights[2],
                              PlaceInParent(Control(IDC_PARAMS_GRAPH + 4)).top - ok.top);
                }
            });
        }
    }
}

TEST_F(ParamsDialog, ABlockUnlocksTheRowsThatChangeAndTypedValuesKeepToTheRange) {
    Item& key = AddEffect(KEY);
    // Three graphs for an effect of four rows. Rows 0 and 2 change over time and open unlocked,
    // even though row 2 only goes from 5 to 6. Row 1 is flat and opens locked, and so does row 3,
    // which the block lacks and which takes its default.
    const ParamBlock block{
        .graphs = {{{0, 10}, {500, 200}, {1000, 10}}, {{0, 64}, {1000, 64}}, {{0, 5}, {1000, 6}}},
        .presetName = "kept",
        .text = ParamText{.alignment = PARAMS_ALIGN_LEFT, .text = "hello"}};
    // Releasing the holder hands the block over to the item.
    key.params = MakeParamBlock(WriteParamBlock(block)).release();
    SetUp(key, IDOK, [&] {
        EXPECT_EQ(std::tuple(Locked(0), Locked(1), Locked(2), Locked(3)),
                  std::tuple(false, true, false, true));
        EXPECT_EQ(Points(0), block.graphs[0]);
        EXPECT_EQ(Tell(IDC_PARAMS_GRAPH + 3, GRAPH_GETVALUEAT, 0, 0), 56) << "the default";
        SetFocus(Control(IDC_PARAMS_VALUE + 3));
        // 999 is past the upper end and more digits would only lead further away, so the box
        // itself is set to 255 at once.
        SetControlText(dialog, IDC_PARAMS_VALUE + 3, "999");
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_VALUE + 3), "255");
        EXPECT_EQ(Tell(IDC_PARAMS_GRAPH + 3, GRAPH_GETVALUEAT, 0, 0), 255);
        // A step down on the spin control lowers the value by one and also updates the box.
        SendMessageA(dialog, WM_VSCROLL, SB_LINEDOWN, LPARAM(Control(IDC_PARAMS_SPIN + 3)));
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_VALUE + 3), "254");
        EXPECT_FALSE(Shown(IDC_PARAMS_TEXT)) << "no text for this effect";
        EXPECT_TRUE(Shown(IDC_PARAMS_COLOR));
        EXPECT_FALSE(Shown(IDC_PARAMS_PATH));

        // Over a source the pointer is the eyedropper, and a press picks the colour of a pixel of
        // the frame, which lies in the middle: here the black of a missing source.
        const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
        const RECT pane = ClientRect(Control(IDC_PARAMS_SOURCE_1));
        const auto press = [&](LPARAM at) {
            Tell(IDC_PARAMS_SOURCE_1, WM_LBUTTONDOWN, MK_LBUTTON, at);
            Tell(IDC_PARAMS_SOURCE_1, WM_LBUTTONUP, 0, at);
        };
        Tell(IDC_PARAMS_RESULT, WM_MOUSEMOVE, 0, 0);
        EXPECT_EQ(GetCursor(), arrow);
        Tell(IDC_PARAMS_SOURCE_1, WM_MOUSEMOVE, 0, 0);
        EXPECT_TRUE(GetCursor() && GetCursor() != arrow);
        // The top left corner of the pane lies beside the picture, so the press must leave row 1
        // at 64.
        press(0);
        EXPECT_EQ(Tell(IDC_PARAMS_GRAPH + 1, GRAPH_GETVALUEAT, 0, 0), 64) << "outside the frame";
        press(MAKELPARAM(pane.right / 2, pane.bottom / 2));
        // One press sets all three colour rows, whether locked or not. The check reads them at
        // time 0.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(Tell(IDC_PARAMS_GRAPH + row, GRAPH_GETVALUEAT, 0, 0), 0) << row;
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_VALUE + 1), "0");
    });
    const ParamBlock written = ReadParamBlock(BlockBytes(key.params));
    // Row 1 is locked, so the picked value holds at both ends.
    EXPECT_EQ(written.graphs[1], (StoredGraph{{0, 0}, {1000, 0}}));
    EXPECT_EQ(written.graphs[3], (StoredGraph{{0, 254}, {1000, 254}}));
    // The effect showed no text box, yet the text and alignment that came with the block are
    // written back.
    ASSERT_TRUE(written.text);
    EXPECT_EQ(written.text->text, "hello");
    EXPECT_EQ(written.text->alignment, uint32_t(PARAMS_ALIGN_LEFT));
}

// Typing on moves a value away from 0: short of the range on the side of 0 it may yet come into it.
// Row 0 runs from 2 to 100 and starts at 10, row 1 from -100 to -10 and starts at -50; the effect's
// previews are noted by the value of the row typed into.
TEST_F(ParamsDialog, AValueThatMayYetComeIntoRangeIsClampedOnlyWhenItIsTaken) {
    Source& library = *OpenSource(
        LibrarySources,
        SingleFile(FINAL_SETTINGS, ModuleFolder(nullptr) + "fixtures\\probe.vfx", "VFX"));
    Item& item =
        *CreateItem(library, {.videoRow = 1, .outPoint = FramesToMs(frames), .effectNumber = 1});
    // Shared by the steps and by probe, which needs it to know whose value to note. It has to be
    // set before the dialog opens.
    int row = 0;
    std::vector<int32_t> previewed;
    // Plays the plug-in: on a render it notes the first value of the tested row, and on a set-up
    // it opens the dialog through the function that callback.dll exports.
    probe = [&](EffectMessage message, EffectCallRecord& call) {
        if (message == VEFF_RENDER) {
            const StoredGraph graph = ReadParamBlock(BlockBytes(call.params)).graphs.at(row);
            // Points are stored unsigned; the cast brings back the sign for row 1, where -10 is
            // stored as 0xFFFFFFF6.
            previewed.push_back(int32_t(graph.at(0).value));
        } else if (message == VEFF_SETUP) {
            static const int32_t minimum[] = {2, -100}, maximum[] = {100, -10}, start[] = {10, -50};
            static const char* const names[] = {"Size", "Depth"};
            static const uint32_t descriptors[] = {0, 0};
            const auto open = FindExport<decltype(SetParamsDialog)>(
                GetModuleHandleA("callback.dll"), "SetParamsDialog");
            // The same array is given for the start and the end values, so both rows begin flat.
            EXPECT_EQ(open(2, minimum, maximum, start, start, names, descriptors, "", "Probe",
                           &call.params),
                      IDOK);
        }
        return 0;
    };
    enum class Then { LeaveTheBox, PressEnter };
    // Each case tells what is seen right after typing and after the value is taken. For "16" in
    // row 0 the first key gives 1, which is below 2 but may still grow, so only 16 is previewed.
    // For "999" the values 9 and 99 are in range and previewed, then 999 becomes 100. For "-500"
    // in row 1, -5 waits, -50 is previewed and -500 becomes -100.
    const struct {
        int row;
        const char* keys;
        Then then;
        const char* shownAsTyped;
        int32_t valueAsTyped;
        std::vector<int32_t> previewedAsTyped;
        const char* shownAfter;
        int32_t taken;
    } cases[] = {
        {0, "16", Then::LeaveTheBox, "16", 16, {16}, "16", 16},
        {0, "1", Then::LeaveTheBox, "1", 10, {}, "2", 2},
        {0, "1", Then::PressEnter, "1", 10, {}, "2", 2},
        {0, "999", Then::LeaveTheBox, "100", 100, {9, 99, 100}, "100", 100},
        {1, "-5", Then::LeaveTheBox, "-5", -50, {}, "-10", -10},
        {1, "-500", Then::LeaveTheBox, "-100", -100, {-50, -100}, "-100", -100},
    };
    for (const auto& [typedRow, keys, then, shownAsTyped, valueAsTyped, previewedAsTyped,
                      shownAfter, taken] : cases) {
        SCOPED_TRACE(keys);
        row = typedRow;
        // Drops the block that the previous case stored, so that every case begins with the start
        // values. GlobalFree ignores the null of the first round.
        GlobalFree(std::exchange(item.params, nullptr));
        SetUp(item, IDOK, [&] {
            // With the automatic preview on, each accepted value causes a render. The list is
            // cleared next so that it holds only renders caused by typing.
            Press(IDC_PARAMS_AUTOMATIC);
            previewed.clear();
            const HWND box = Control(IDC_PARAMS_VALUE + row);
            SetFocus(box);
            // Selects the old content, so the first character replaces it.
            Tell(IDC_PARAMS_VALUE + row, EM_SETSEL, 0, -1);
            // The keys go in one at a time, because the values in between are part of what is
            // tested.
            for (const char* key = keys; *key; ++key)
                SendMessageA(box, WM_CHAR, *key, 0);
            EXPECT_EQ(ControlText(dialog, IDC_PARAMS_VALUE + row), shownAsTyped);
            EXPECT_EQ(Tell(IDC_PARAMS_GRAPH + row, GRAPH_GETVALUEAT, 0, 0), valueAsTyped);
            EXPECT_EQ(previewed, previewedAsTyped);
            if (then == Then::LeaveTheBox) {
                // Moving the focus away is what takes the value: a waiting 1 becomes 2 here, in
                // the box and in a last preview.
                SetFocus(Control(IDC_PARAMS_PRESET));
                EXPECT_EQ(ControlText(dialog, IDC_PARAMS_VALUE + row), shownAfter);
                ASSERT_FALSE(previewed.empty());
                EXPECT_EQ(previewed.back(), taken);
            } else {
                PostMessageA(box, WM_KEYDOWN, VK_RETURN, 0); // taken before the OK that follows
            }
        });
        EXPECT_EQ(ReadParamBlock(BlockBytes(item.params)).graphs.at(row),
                  (StoredGraph{{0, uint32_t(taken)}, {1000, uint32_t(taken)}}));
    }
    // The function refers to locals of this test and must not outlive them; Probe answers 0 from
    // here on.
    probe = nullptr;
}

TEST_F(ParamsDialog, ADamagedBlockGivesTheDefaults) {
    Item& solid = AddEffect(SOLID);
    const Bytes garbage{1, 2, 3, 4, 9, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 7};
    solid.params = MakeParamBlock(garbage).release();
    SetUp(solid, IDOK, [&] {
        // 192 is the effect's own default for row 0, so nothing of the damaged bytes has come
        // through.
        EXPECT_EQ(Tell(IDC_PARAMS_GRAPH, GRAPH_GETVALUEAT, 0, 500), 192);
        EXPECT_TRUE(Locked(0));
    });
    // OK writes a complete block over the damaged one, and no message box has troubled the user.
    EXPECT_EQ(ReadParamBlock(BlockBytes(solid.params)).graphs.size(), 4u);
    EXPECT_TRUE(spy.boxes.empty());
}

TEST_F(ParamsDialog, PresetsAreAddedLoadedIntoFewerRowsAndDeleted) {
    Item& title = AddEffect(TITLE, &Place(AddClip("clip")));
    // Six rows are more than the effect has, each running from its row number to 50 so that a
    // loaded row must open unlocked. The flags are 0, to be told apart later from those set in the
    // dialog.
    ParamBlock six{.flags = 0, .presetName = "six"};
    for (int row = 0; row < 6; ++row)
        six.graphs.push_back({{0, StoredValue(float(row), true)}, {1000, StoredValue(50, true)}});
    six.text = ParamText{.alignment = PARAMS_ALIGN_RIGHT, .color = 0x0000FF, .text = "from six"};
    ASSERT_TRUE(SavePreset(nullptr, plugin, "six", WriteParamBlock(six)));
    Bytes bare = WriteParamBlock({.graphs = {{{0, 0}, {1000, 0}}}, .presetName = "bare"});
    // Cut short at the end, the block serves as a preset without text. Choosing it must leave the
    // text box alone.
    bare.resize(bare.size() - 69);
    ASSERT_TRUE(SavePreset(nullptr, plugin, "bare", bare));

    // CB_SETCURSEL does not notify the parent, so the CBN_SELCHANGE that a user's choice would
    // cause is sent by hand. A name not in the list gives CB_ERR, which is -1, and fails the
    // assertion.
    const auto choose = [&](const char* name) {
        const int entry =
            int(Tell(IDC_PARAMS_PRESET, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name)));
        ASSERT_GE(entry, 0) << name;
        Tell(IDC_PARAMS_PRESET, CB_SETCURSEL, entry);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDC_PARAMS_PRESET, CBN_SELCHANGE),
                     LPARAM(Control(IDC_PARAMS_PRESET)));
    };
    spy.answer = IDYES;
    SetUp(title, IDOK, [&] {
        EXPECT_TRUE(Shown(IDC_PARAMS_TEXT));
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_CAPTION_1), "Text");
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_PRESET), "unnamed preset");
        Press(IDC_PARAMS_AUTOMATIC);
        choose("six");
        // Counts the rows in view, since only those graphs of the preset that have a row can be
        // loaded.
        const size_t rows = std::ranges::count_if(
            std::views::iota(0, 6), [&](int row) { return Shown(IDC_PARAMS_GRAPH + row); });
        for (size_t row = 0; row < rows; ++row)
            EXPECT_FALSE(Locked(int(row))) << row;
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_TEXT), "from six");
        // The button of the alignment in force is disabled, which shows that the preset's
        // alignment was taken.
        EXPECT_FALSE(IsWindowEnabled(Control(IDC_PARAMS_ALIGN_RIGHT)));
        choose("bare");
        EXPECT_TRUE(Locked(0));
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_TEXT), "from six") << "a preset without text";

        SetControlText(dialog, IDC_PARAMS_TEXT, "mine");
        SetControlText(dialog, IDC_PARAMS_PRESET, "mine");
        Press(IDC_PARAMS_ADD_PRESET);
        // "six", "bare" and "mine". Deleting goes by the name in the box, so "bare" leaves and two
        // remain.
        EXPECT_EQ(Tell(IDC_PARAMS_PRESET, CB_GETCOUNT), 3);
        SetControlText(dialog, IDC_PARAMS_PRESET, "bare");
        Press(IDC_PARAMS_DELETE_PRESET);
        EXPECT_EQ(Tell(IDC_PARAMS_PRESET, CB_GETCOUNT), 2);
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_PRESET), "unnamed preset");
    });
    const ParamBlock written = ReadParamBlock(BlockBytes(title.params));
    EXPECT_EQ(written.flags, uint32_t(PARAMS_AUTOMATIC_PREVIEW)) << "presets leave the flags";
    const std::optional<Bytes> mine = LoadPreset(plugin, "mine");
    ASSERT_TRUE(mine);
    EXPECT_EQ(ReadParamBlock(*mine).text->text, "mine");
    // The automatic preview was on when this preset was added, yet its flags are 0. The item's
    // block has the flag, although both chosen presets came without it.
    EXPECT_EQ(ReadParamBlock(*mine).flags, 0u);
    EXPECT_FALSE(LoadPreset(plugin, "bare"));
}

TEST_F(ParamsDialog, AThinOutputStillPreviewsAndZooms) {
    // Every set gets the size, and the work buffers are allocated again to match before anything
    // is rendered.
    for (OutputSet& set : output.sets) {
        set.width = 600;
        set.height = 2;
    }
    AllocWorkBuffers(600, 2);
    Item& solid = AddEffect(SOLID);
    SetUp(solid, IDCANCEL, [&] {
        Press(IDC_PARAMS_PREVIEW);
        // Scaled down, a height of 2 could round to 0; the preview has to keep at least one pixel
        // each way.
        ASSERT_GT(previewImages.size.cx * previewImages.size.cy, 0);
        EXPECT_EQ(Red(previewImages.result[0]), 192);
        for (int zoom = 0; zoom < 25; ++zoom)
            Press(IDC_PARAMS_ZOOM_IN);
        EXPECT_EQ(previewImages.size.cx, 600) << "capped at the output";
        for (const int id :
             {IDC_PARAMS_OVER_BLACK, IDC_PARAMS_OVER_COMPOSITION, IDC_PARAMS_ZOOM_OUT})
            Press(id);
        Press(IDC_PARAMS_AUTOMATIC);
        // Goes one line beyond the last frame after SB_BOTTOM, then back to the first. With the
        // automatic preview on, the frames passed are also rendered.
        for (const int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_LINEDOWN, SB_TOP})
            SendMessageA(dialog, WM_HSCROLL, code, LPARAM(Control(IDC_PARAMS_FRAME_BAR)));
        EXPECT_EQ(ControlText(dialog, IDC_PARAMS_FRAME_NUMBER), "0");
        Press(IDC_PARAMS_PREVIEW);
    });
    // The item never had a block, and Cancel must not give it one.
    EXPECT_FALSE(solid.params);
}

TEST_F(ParamsDialog, WithoutMemoryForANewBlockThePlugInKeepsItsOld) {
    Item& solid = AddEffect(SOLID);
    // OK without any change gives the item a block to lose.
    SetUp(solid, IDOK, [] {});
    const HGLOBAL old = solid.params;
    const Bytes bytes = BlockBytes(old);
    const ImportPatch patch(GetModuleHandleA(nullptr), "GlobalAlloc",
                            reinterpret_cast<void*>(FailingGlobalAlloc));
    SetUp(solid, IDCANCEL, [&] {
        Press(IDC_PARAMS_LOCKED);
        SetValueAt(0, 0, 1);
        // Memory fails only for these two presses. OK cannot store its block, so the dialog
        // reports it and stays open; the preview then has none to lend. That makes two message
        // boxes, and the button of SetUp closes the dialog afterwards.
        failing = true;
        Press(IDOK);
        Press(IDC_PARAMS_PREVIEW);
        failing = false;
        EXPECT_EQ(spy.boxes.size(), 2u);
        EXPECT_EQ(Red(previewImages.result[0]), 192) << "the plug-in's own defaults";
    });
    EXPECT_EQ(solid.params, old);
    EXPECT_EQ(BlockBytes(solid.params), bytes);
}

TEST_F(ParamsDialog, APlugInThatSwapsItsBlockDuringAPreviewLeavesNothingBehind) {
    Source& library = *OpenSource(
        LibrarySources,
        SingleFile(FINAL_SETTINGS, ModuleFolder(nullptr) + "fixtures\\probe.vfx", "VFX"));
    Item& item =
        *CreateItem(library, {.videoRow = 1, .outPoint = FramesToMs(frames), .effectNumber = 1});
    item.params = MakeParamBlock(WriteParamBlock({.graphs = {{{0, 3}, {1000, 3}}}})).release();
    const HGLOBAL own = item.params;
    // Kept in step: for each render, the block that the editor lent and the one that the plug-in
    // left in its place.
    std::vector<HGLOBAL> lent, replacements;
    probe = [&](EffectMessage message, EffectCallRecord& call) {
        if (message == VEFF_RENDER) {
            lent.push_back(call.params);
            // The plug-in frees the lent block itself and leaves another, so the editor has to
            // free what it finds in the record, not the handle it put there.
            GlobalFree(call.params);
            call.params = replacements.emplace_back(GlobalAlloc(GHND, 8));
        } else if (message == VEFF_SETUP) {
            static const int32_t minimum = 0, maximum = 9, start = 3, end = 3;
            static const char* const name = "Row";
            static const uint32_t descriptor = 0;
            const auto open = FindExport<decltype(SetParamsDialog)>(
                GetModuleHandleA("callback.dll"), "SetParamsDialog");
            EXPECT_EQ(open(1, &minimum, &maximum, &start, &end, &name, &descriptor, "", "Probe",
                           &call.params),
                      0);
        }
        return 0;
    };
    const ImportPatch patch(GetModuleHandleA(nullptr), "GlobalFree",
                            reinterpret_cast<void*>(NotedGlobalFree));
    SetUp(item, IDCANCEL, [&] {
        // The second round shows that the first swap has not spoiled what the next preview lends.
        for (int preview = 0; preview < 2; ++preview) {
            freed.clear();
            Press(IDC_PARAMS_PREVIEW);
            ASSERT_EQ(lent.size(), size_t(preview + 1));
            // Who frees first does not matter, so both lists are sorted. A leak would make the
            // noted list shorter and a double free longer.
            std::ranges::sort(freed);
            std::vector expected{lent.back(), replacements.back()};
            std::ranges::sort(expected);
            EXPECT_EQ(freed, expected) << "each freed once, by the plug-in or by the editor";
            // The plug-in gets a block of its own for the preview, which is why the item's block
            // survives being freed by it.
            EXPECT_NE(lent.back(), own);
            EXPECT_EQ(item.params, own);
        }
    });
    probe = nullptr;
    EXPECT_EQ(item.params, own);
    EXPECT_EQ(ReadParamBlock(BlockBytes(own)).graphs.size(), 1u);
}

TEST_F(ParamsDialog, AnItemOfOneFrameHasNowhereToScroll) {
    Item& solid = AddEffect(SOLID, nullptr, 1);
    SetUp(solid, IDCANCEL, [&] {
        // With one frame there is no distance between first and last, so every scroll code has to
        // end at frame 0.
        for (const int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_LINEUP, SB_TOP}) {
            SendMessageA(dialog, WM_HSCROLL, code, LPARAM(Control(IDC_PARAMS_FRAME_BAR)));
            EXPECT_EQ(GetScrollPos(Control(IDC_PARAMS_FRAME_BAR), SB_CTL), 0);
            EXPECT_EQ(ControlText(dialog, IDC_PARAMS_FRAME_NUMBER), "0");
        }
        // A thumb position far beyond the only frame must not move the time either.
        SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 700),
                     LPARAM(Control(IDC_PARAMS_FRAME_BAR)));
        EXPECT_EQ(Tell(IDC_PARAMS_GRAPH, GRAPH_GETCURRENTTIME), 0);
    });
}

// The expected values follow (colour * alpha + level * (256 - alpha)) / 256, rounded down, with
// alpha kept. Opaque white over 0 gives 255 * 255 / 256 = 254, or 0xFE; alpha 0x80 over 255 gives
// 255 * 128 / 256 = 127, or 0x7F.
TEST_F(ParamsDialog, APictureIsLaidOverAGreyByItsAlpha) {
    const struct {
        uint32_t pixel;
        uint8_t level;
        uint32_t expected;
    } cases[] = {
        {0xFFFFFFFF, 0, 0xFFFEFEFE}, {0x00FFFFFF, 0, 0x00000000},   {0x00123456, 255, 0x00FFFFFF},
        {0x80FF0000, 0, 0x807F0000}, {0x80000000, 255, 0x807F7F7F},
    };
    for (const auto& [pixel, level, expected] : cases) {
        // Two equal pixels, to see that the work goes on past the first.
        uint32_t pixels[2] = {pixel, pixel};
        OverlayOnLevel(pixels, 1, 2, level);
        EXPECT_EQ(pixels[0], expected) << std::hex << pixel;
        EXPECT_EQ(pixels[1], expected);
    }
}

TEST_F(ParamsDialog, MutatedBlocksAreShownStoredAndRenderedWithoutHarm) {
    Item& title = AddEffect(TITLE);
    // Row 0 has two points at time 300, a step from 40 to 45, so that damage also falls on points
    // of equal time.
    ParamBlock block{
        .flags = PARAMS_AUTOMATIC_PREVIEW | PARAMS_PATH_SHOWN,
        .graphs = {{{0, StoredValue(-20, true)},
                    {300, StoredValue(40, true)},
                    {300, StoredValue(45, true)},
                    {1000, StoredValue(10, true)}},
                   {{0, StoredValue(5, true)}, {1000, StoredValue(-5, true)}},
                   {{0, StoredValue(30, true)}, {1000, StoredValue(30, true)}},
                   {{0, 50}, {1000, 90}}},
        .presetName = "moving",
        .text = ParamText{.alignment = PARAMS_ALIGN_CENTER, .color = 0x00FFFFFF, .text = "Text"}};
    ForEachMutation(WriteParamBlock(block), 25, [&](const Bytes& bytes) {
        title.params = MakeParamBlock(bytes).release();
        SetUp(title, IDOK, [&] {
            Press(IDC_PARAMS_PREVIEW);
            SendMessageA(dialog, WM_HSCROLL, SB_PAGEDOWN, LPARAM(Control(IDC_PARAMS_FRAME_BAR)));
        });
        const ParamBlock written = ReadParamBlock(BlockBytes(title.params));
        // However the bytes were changed, OK must write four rows, each beginning at 0 and ending
        // at the full span. Equal times pass the order check, since a step is allowed.
        ASSERT_EQ(written.graphs.size(), 4u);
        for (const StoredGraph& graph : written.graphs) {
            EXPECT_EQ(std::tuple(graph.front().time, graph.back().time),
                      std::tuple(0, paramTimeSpan));
            EXPECT_TRUE(std::ranges::is_sorted(graph, {}, &StoredPoint::time));
        }
        // The pixel is not looked at; rendering the stored block merely has to come to an end.
        PixelAt(frames / 2);
    });
}

TEST_F(ParamsDialog, ThePreviewLiesOverTheChosenBackground) {
    // A solid of default colour in row 0 gives the composition something to show behind the item
    // in row 2.
    AddEffect(SOLID, nullptr, frames, 0);
    Item& clear = AddEffect(SOLID, nullptr, frames, 2);
    SetUp(clear, IDCANCEL, [&] {
        SetValueAt(3, 0, 0); // a colour of no opacity
        const std::pair<int, uint32_t> backgrounds[] = {
            {IDC_PARAMS_OVER_COMPOSITION, 0xFFC03030},
            {IDC_PARAMS_OVER_WHITE, 0x00FFFFFF},
            {IDC_PARAMS_OVER_BLACK, 0x00000000},
        };
        for (const auto& [button, corner] : backgrounds) {
            Press(button);
            // The button of the background in use is disabled, as a sign of the choice.
            EXPECT_FALSE(IsWindowEnabled(Control(button)));
            Press(IDC_PARAMS_PREVIEW);
            // Only the colour is compared, as the mask drops the alpha byte.
            EXPECT_EQ(previewImages.result[0] & 0xFFFFFF, corner & 0xFFFFFF) << button;
        }
    });
}
