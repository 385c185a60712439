/*
 * Reads a plug-in's preset file whole and writes it whole; nothing is edited in place.
 * ReadPresetFile turns the RIFF chunks into a PresetFile, from which listing, loading, saving and
 * deleting start. Saving and deleting share ReplacePreset, which changes the vector and writes it
 * out anew, but only if reading found the file intact: otherwise the presets lost in reading would
 * vanish from the disk too. Listing and loading make do with whatever could be read.
 */
#include "render/params/presets.h"

#include "common/paths.h"
#include "common/riff.h"
#include "core/messages.h"
#include "mavek/param_block.h"

namespace {

constexpr uint32_t presetForm = FourCC("MPST");
constexpr uint32_t presetList = FourCC("SETT");
constexpr uint32_t nameChunk = FourCC("NAME");
constexpr uint32_t dataChunk = FourCC("DATA");

// Either part may be missing in a file. A preset without a name is not listed but survives a
// rewrite; one without data is listed, but LoadPreset finds nothing for it.
struct Preset {
    std::optional<std::string> name;
    std::optional<Bytes> data;
};

struct PresetFile {
    std::vector<Preset> presets; // as far as the file could be read
    bool intact = true;          // a file that does not exist is, too
};

std::string PresetPath(const std::string& pluginPath) {
    return WithExtension(pluginPath, "pst");
}

std::optional<Preset> ReadPreset(const Bytes& file, const Chunk& list) {
    Preset preset;
    for (auto chunk = FirstChunk(file, list); chunk; chunk = NextChunk(file, list, *chunk)) {
        // A chunk cut short may claim more bytes than there are, so it has to be refused before
        // subspan, which does not check its bounds.
        if (chunk->cutShort)
            return std::nullopt;
        const auto contents = std::span(file).subspan(size_t(chunk->position), chunk->size);
        // The first NAME and the first DATA count. Repeated ones and chunks of other kinds are
        // passed over, and so are gone after the next rewrite.
        if (chunk->id == nameChunk && !preset.name)
            preset.name = ParamReader{contents}.TakeText(maxPresetNameLength);
        else if (chunk->id == dataChunk && !preset.data)
            preset.data.emplace(contents.begin(), contents.end());
    }
    return preset;
}

PresetFile ReadPresetFile(const std::string& path) {
    if (!FileExists(path))
        return {};
    // A file that exists but cannot be read becomes empty bytes, in which no form is found, so it
    // counts as damaged and not as missing.
    const Bytes bytes = ReadWholeFile(path).value_or(Bytes());
    const std::optional<Chunk> form = FindForm(bytes, presetForm);
    if (!form)
        return {.intact = false};
    PresetFile file{.intact = !form->cutShort};
    for (auto list = FirstChunk(bytes, *form); list; list = NextChunk(bytes, *form, *list)) {
        // A damaged list spoils the file for rewriting, but the loop goes on to gather the presets
        // that are whole.
        file.intact &= !list->cutShort;
        if (list->id != FOURCC_LIST || list->type != presetList)
            continue;
        if (std::optional<Preset> preset = ReadPreset(bytes, *list))
            file.presets.push_back(std::move(*preset));
        else
            file.intact = false;
    }
    return file;
}

void AppendPresets(Bytes& bytes, const std::vector<Preset>& presets) {
    const OpenChunk form(bytes, FOURCC_RIFF, presetForm);
    for (const auto& [name, data] : presets) {
        // The scopes nest as the chunks do: each list is destroyed before the next one begins, and
        // the form last.
        const OpenChunk list(bytes, FOURCC_LIST, presetList);
        // The size takes in the NUL behind the text: a name of 5 characters makes a chunk of 6
        // bytes.
        if (name)
            AppendChunk(bytes, nameChunk,
                        {reinterpret_cast<const uint8_t*>(name->c_str()), name->size() + 1});
        if (data)
            AppendChunk(bytes, dataChunk, *data);
    }
}

// Without data, the preset is only taken out.
bool ReplacePreset(HWND owner, const std::string& path, Preset preset) {
    PresetFile file = ReadPresetFile(path);
    if (!file.intact) {
        ShowMessage(owner, MessageCode::CannotRead, path);
        return false;
    }
    // Must come before the insertion, which moves the name away that is compared here. It also
    // keeps each saved name single.
    std::erase_if(file.presets, [&](const Preset& old) { return old.name == preset.name; });
    if (preset.data)
        file.presets.insert(file.presets.begin(), std::move(preset));
    Bytes bytes;
    AppendPresets(bytes, file.presets);
    const bool written = ReplaceWholeFile(path, bytes);
    if (!written)
        ShowMessage(owner, MessageCode::CannotWrite, path);
    return written;
}

} // namespace

bool FillPresetList(const std::string& pluginPath, HWND comboBox) {
    const std::string path = PresetPath(pluginPath);
    const PresetFile file = ReadPresetFile(path);
    SendMessageA(comboBox, CB_RESETCONTENT, 0, 0);
    for (const Preset& preset : file.presets)
        if (preset.name)
            SendMessageA(comboBox, CB_ADDSTRING, 0, LPARAM(preset.name->c_str()));
    // Comes after the filling, so the list already shows the readable presets when the message
    // appears.
    if (!file.intact)
        ShowMessage(GetParent(comboBox), MessageCode::CannotRead, path);
    return file.intact;
}

bool SavePreset(HWND owner, const std::string& pluginPath, const std::string& name,
                std::span<const uint8_t> block) {
    return ReplacePreset(owner, PresetPath(pluginPath), {name, Bytes(block.begin(), block.end())});
}

bool DeletePreset(HWND owner, const std::string& pluginPath, const std::string& name) {
    return ReplacePreset(owner, PresetPath(pluginPath), {name});
}

// Tells the user nothing: a damaged file, an unknown name and a preset without data all give
// nullopt. If a file holds a name twice, the last one with data wins.
std::optional<Bytes> LoadPreset(const std::string& pluginPath, const std::string& name) {
    std::optional<Bytes> found;
    // The temporary PresetFile lives until the loop ends, so its data can be moved out instead of
    // copied.
    for (Preset& preset : ReadPresetFile(PresetPath(pluginPath)).presets)
        if (preset.name == name && preset.data)
            found = std::move(preset.data);
    return found;
}
