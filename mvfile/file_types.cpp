#include "file_types.h"

#include "common/files.h"
#include "common/modules.h"
#include "common/text.h"
#include "mavek/media.h"
#include "mavek/media_plugin.h"

#include <algorithm>

namespace {

struct FileType {
    std::string extension;
    std::string filter; // "description\0*.extension\0"
    std::string pluginFile;
    bool onDisk;
};

// Never changes once it is loaded, so any thread may read it.
struct PluginTable {
    std::vector<FileType> types; // disk types first
    int diskTypeCount = 0;
    bool loaded = false;
} table;

constexpr size_t closingNuls = 2;

std::string FilterText(std::span<const FileType> types) {
    std::string text;
    for (const FileType& type : types)
        text += type.filter;
    return text;
}

bool HasRoomFor(const std::vector<FileType>& types, const FileType& type) {
    return types.size() < maxFileTypes && type.extension.size() < extensionBytes &&
           FilterText(types).size() + type.filter.size() + closingNuls <= filesFilterBytes;
}

void AddTypesOf(const std::string& pluginFile, std::vector<FileType>& types) {
    const Library plugin = LoadQuietly(pluginFile);
    if (!plugin)
        return;
    const auto isOnDisk =
        FindExport<decltype(MVFILE_IsADosDevice)>(plugin.get(), "MVFILE_IsADosDevice");
    const bool onDisk = !isOnDisk || isOnDisk();

    for (UINT k = 0;; ++k) {
        const std::string extension = LoadText(plugin.get(), mediaExtensionStrings + k);
        if (extension.empty())
            return;
        const std::string description = LoadText(plugin.get(), mediaDescriptionStrings + k);
        const FileType type{extension, description + '\0' + "*." + extension + '\0', pluginFile,
                            onDisk};
        if (!description.empty() && HasRoomFor(types, type))
            types.push_back(type);
    }
}

std::span<const FileType> TypesOf(FileTypeGroup group) {
    const std::span<const FileType> all = table.types;
    switch (group) {
    case FILE_TYPES_DISK: return all.first(table.diskTypeCount);
    case FILE_TYPES_DEVICE: return all.subspan(table.diskTypeCount);
    default: return all;
    }
}

const FileType* FindType(FileTypeGroup group, const char* ext) {
    for (const FileType& type : TypesOf(group)) {
        if (ext && EqualIgnoringCase(type.extension, ext))
            return &type;
    }
    return nullptr;
}

} // namespace

Library LoadPluginFor(const char* ext) {
    const FileType* type = FindType(FILE_TYPES_ALL, ext);
    return type ? LoadQuietly(type->pluginFile) : nullptr;
}

MAVEK_EXPORT int LoadAllFileDlls() try {
    if (table.loaded)
        return 1;
    std::vector<FileType> types;
    for (const std::string& pluginFile : ListFiles(ModuleFolder(ThisModule()) + "*.mvf"))
        AddTypesOf(pluginFile, types);
    const auto deviceTypes = std::ranges::stable_partition(types, &FileType::onDisk);
    table.diskTypeCount = int(types.size() - deviceTypes.size());
    table.types = std::move(types);
    table.loaded = true;
    return 1;
} catch (const std::exception&) {
    return 0;
}

MAVEK_EXPORT int FILE_MakeFilesFilter(FileTypeGroup group, char* destination) {
    if (!destination)
        return 0;
    if (group < FILE_TYPES_ALL || group > FILE_TYPES_DEVICE)
        return 1;
    for (const FileType& type : TypesOf(group))
        destination = std::ranges::copy(type.filter, destination).out;
    std::fill_n(destination, group == FILE_TYPES_DISK ? 1 : closingNuls, '\0');
    return 1;
}

MAVEK_EXPORT int FILE_GetExtension(FileTypeGroup group, char* destination, int32_t index) {
    const int64_t slot = int64_t(index) + (group == FILE_TYPES_DEVICE ? table.diskTypeCount : 0);
    if (!destination || slot < 0 || slot >= maxFileTypes)
        return 0;
    std::strcpy(destination,
                slot < std::ssize(table.types) ? table.types[slot].extension.c_str() : "");
    return 1;
}

MAVEK_EXPORT int FILE_GetExtensionNum(FileTypeGroup group, const char* ext) {
    const FileType* type = FindType(group, ext);
    return type ? int(type - table.types.data()) : -1;
}
