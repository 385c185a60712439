/*
 * Moves the parameter dialog's state between its controls, the plug-in's block and the stored
 * presets. Loading hands a block's graphs and text to the controls, and saving collects them again
 * into a block. Presets are saved with flags of 0 and loaded without them, so a chosen one leaves
 * the preview settings alone. The functions work on paramsDialog, whose item, rows and block
 * handle must be set beforehand.
 */
#include "render/params/block_controls.h"

#include "common/dialog_controls.h"
#include "common/message_box.h"
#include "core/messages.h"
#include "model/item.h"
#include "render/params/graph_control.h"
#include "render/params/presets.h"
#include "render/params/preview.h"
#include "render/params/rows.h"
#include "render/params/text_controls.h"

namespace {

constexpr char unnamedPreset[] = "unnamed preset";

// Of several flags in a block, the first here counts.
constexpr std::pair<uint32_t, PreviewBackground> backgroundFlags[] = {
    {PARAMS_OVER_WHITE, PreviewBackground::White},
    {PARAMS_OVER_BLACK, PreviewBackground::Black},
    {PARAMS_OVER_COMPOSITION, PreviewBackground::Composition},
};

const std::string& PluginPath() {
    return paramsDialog.item->source->path[0];
}

std::string PresetName() {
    return ControlText(paramsDialog.window, IDC_PARAMS_PRESET).substr(0, maxPresetNameLength);
}

void ListPresets(const std::string& shownName) {
    FillPresetList(PluginPath(), ParamsControl(IDC_PARAMS_PRESET));
    SetControlText(paramsDialog.window, IDC_PARAMS_PRESET, shownName);
}

// Reads the selected list entry and not the edit field, which Windows brings up to date only after
// it has sent CBN_SELCHANGE.
std::string ChosenPresetName() {
    const HWND box = ParamsControl(IDC_PARAMS_PRESET);
    const int chosen = ComboSelection(paramsDialog.window, IDC_PARAMS_PRESET);
    char name[maxPresetNameLength + 1] = "";
    // The length leaves out the terminator. CB_ERR, the answer when nothing is selected, becomes a
    // huge size_t, so the name stays empty.
    if (size_t(SendMessageA(box, CB_GETLBTEXTLEN, chosen, 0)) < sizeof name)
        SendMessageA(box, CB_GETLBTEXT, chosen, LPARAM(name));
    return name;
}

void LoadRowsAndText(const ParamBlock& block) {
    // Graphs beyond the rows are ignored, and rows beyond the graphs keep what they had.
    for (size_t row = 0; row < std::min(block.graphs.size(), paramsDialog.rows.size()); ++row)
        LoadRow(int(row), block.graphs[row]);
    if (block.text)
        LoadParamText(*block.text);
}

void LoadFlags(uint32_t flags) {
    paramsDialog.pathShown = flags & PARAMS_PATH_SHOWN;
    SetAutomaticPreview(flags & PARAMS_AUTOMATIC_PREVIEW);
    const auto chosen = std::ranges::find_if(
        backgroundFlags, [=](const auto& entry) { return flags & entry.first; });
    // A block with none of these flags leaves the background as it is; CurrentFlags likewise sets
    // none for a background outside the table.
    if (chosen != std::end(backgroundFlags))
        SetPreviewBackground(chosen->second);
}

uint32_t CurrentFlags() {
    uint32_t flags = 0;
    if (paramsDialog.pathShown)
        flags |= PARAMS_PATH_SHOWN;
    if (paramsDialog.automaticPreview)
        flags |= PARAMS_AUTOMATIC_PREVIEW;
    for (const auto& [flag, background] : backgroundFlags)
        if (previewImages.background == background)
            flags |= flag;
    return flags;
}

Bytes CurrentBlockBytes(uint32_t flags) {
    ParamBlock block{.flags = flags, .presetName = PresetName(), .text = CurrentParamText()};
    for (int row = 0; row < std::ssize(paramsDialog.rows); ++row)
        block.graphs.push_back(StoreGraphPoints(RowGraph(row)));
    return WriteParamBlock(block);
}

} // namespace

GlobalBlock BuildParamBlock(uint32_t flags) {
    GlobalBlock block = MakeParamBlock(CurrentBlockBytes(flags));
    if (!block)
        ShowMessage(paramsDialog.window, MessageCode::OutOfMemory);
    return block;
}

void SetUpPresetBox() {
    SendMessageA(ParamsControl(IDC_PARAMS_PRESET), CB_LIMITTEXT, maxPresetNameLength, 0);
    ListPresets(unnamedPreset);
}

void AddNamedPreset() {
    // Has to run before CurrentBlockBytes collects the rows and the text.
    TakeTypedValues();
    const std::string name = PresetName();
    if (SavePreset(paramsDialog.window, PluginPath(), name, CurrentBlockBytes(0)))
        ListPresets(name);
}

void DeleteNamedPreset() {
    const std::string name = PresetName();
    if (ShowMessage(paramsDialog.window, MessageCode::RemovePreset, name, {},
                    MB_YESNO | MB_ICONWARNING) == IDYES &&
        DeletePreset(paramsDialog.window, PluginPath(), name))
        ListPresets(unnamedPreset);
}

void LoadChosenPreset() {
    if (const std::optional<Bytes> bytes = LoadPreset(PluginPath(), ChosenPresetName()))
        LoadRowsAndText(ReadParamBlock(*bytes));
    PreviewOrRepaint();
}

void LoadPluginBlock() {
    // The defaults go in first because a block may have fewer graphs than there are rows: with 2
    // graphs for 3 rows, the third keeps its default.
    for (int row = 0; row < std::ssize(paramsDialog.rows); ++row)
        SetRowDefaults(row);
    HGLOBAL& handle = *paramsDialog.block;
    // A null handle means that there is no block, and the defaults stand without a message. A
    // block that cannot be read is taken out of the handle, so that nothing uses it as one later.
    if (const std::optional<ParamBlock> block = ReadParamBlock(handle)) {
        LoadRowsAndText(*block);
        SetControlText(paramsDialog.window, IDC_PARAMS_PRESET, block->presetName);
        LoadFlags(block->flags);
    } else if (std::exchange(handle, nullptr)) {
        ShowBox(paramsDialog.window, "Error in parameter Block", "Mavek", MB_OK);
    }
}

bool ReplacePluginBlock() {
    GlobalBlock block = BuildParamBlock(CurrentFlags());
    if (!block)
        return false;
    // The plug-in's handle takes over the new block. The former one is freed only on return, after
    // the item's pointer has been compared with it and moved on.
    const GlobalBlock old(std::exchange(*paramsDialog.block, block.release()));
    // Whatever the plug-in goes on to answer, the item must not be left with a freed block.
    if (old && old.get() == paramsDialog.item->params)
        paramsDialog.item->params = *paramsDialog.block;
    return true;
}
