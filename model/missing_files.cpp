#include "model/missing_files.h"

#include "common/files.h"
#include "common/modules.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/prefs.h"

namespace {

struct TypedPath {
    std::string path;
    std::string type;
};

std::string PluginFilter(const Source& source) {
    const std::string anyFile = FilterEntry("All Files (*.*)", "*.*");
    if (IsFileType(source, "TRA"))
        return FilterEntry("All Transitions (*.tra;*.bmp;*.er)", "*.tra;*.bmp;*.er") +
               FilterEntry("Mavek Transition (*.tra)", "*.tra") +
               FilterEntry("Black to White (*.bmp)", "*.bmp") +
               FilterEntry("TransJammer (*.er)", "*.er") + anyFile;
    return FilterEntry("All Effects (*.vfx;*.8bf;*.eff)", "*.vfx;*.8bf;*.eff") +
           FilterEntry("Mavek Effect (*.vfx)", "*.vfx") +
           FilterEntry("Plug in (*.8bf;*.eff)", "*.8bf;*.eff") + anyFile;
}

bool AskForDiskFile(TypedPath& file, const std::string& filter) {
    FileDialog dialog{.owner = app.mainWindow,
                      .title = "Find Media File",
                      .filter = filter,
                      .folder = DiskFolder(prefs.defaultDirectory),
                      .fileName = file.path};
    const auto chosen = AskFileToOpen(dialog);
    if (!chosen)
        return false;
    file.path = *chosen;
    if (const std::string extension = ExtensionOf(file.path); !extension.empty())
        file.type = extension.substr(0, maxFileTypeLength);
    return true;
}

bool AskForMediaFile(TypedPath& file) {
    if (FILE_GetExtensionNum(FILE_TYPES_DEVICE, file.type.c_str()) < 0)
        return AskForDiskFile(file, MediaFilter(FILE_TYPES_DISK));
    char name[mediaNameBytes];
    CopyText(name, file.path);
    if (!FILE_GetFileName(file.type.c_str(), name))
        return false;
    file.path = FieldText(name);
    return true;
}

// `take` answers whether the file will do; `ask` whether the user has named another.
bool Locate(Source& source, SettingsIndex variant, const std::string& otherFolder, auto take,
            auto ask) {
    TypedPath file{source.path[variant], source.fileType[variant]};
    if (take(file))
        return true;
    file.path = otherFolder + FileNameOf(file.path);
    while (!take(file))
        if (!ask(file))
            return false;
    source.path[variant] = file.path;
    source.fileType[variant] = file.type;
    return true;
}

} // namespace

bool LocatePluginFile(Source& source) {
    return Locate(
        source, FINAL_SETTINGS, ModuleFolder(nullptr),
        [](const TypedPath& file) { return FileExists(file.path); },
        [&](TypedPath& file) { return AskForDiskFile(file, PluginFilter(source)); });
}

bool LocateAndOpenVariant(Source& source, SettingsIndex variant) {
    const auto open = [&](const TypedPath& file) {
        source.file[variant] = OpenMediaFile(file.path, file.type);
        return bool(source.file[variant]);
    };
    return Locate(source, variant, DiskFolder(prefs.defaultDirectory), open, AskForMediaFile);
}
