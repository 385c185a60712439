/*
 * Finds a file that is not where its path says, by trying one other folder and then asking the
 * user until a choice is accepted or the dialog is cancelled. Search runs that sequence on a
 * TypedPath; Locate wraps it for the paths kept in a Source. The callers at the end supply the
 * test that accepts a file and the dialog that asks for another. A Source gets its new path and
 * type after a file has been accepted, so giving up leaves both as they were.
 */
#include "model/missing_files.h"

#include "common/files.h"
#include "common/modules.h"
#include "common/text.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"

namespace {

struct TypedPath {
    std::string path;
    std::string type;
};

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
    // A chosen file without an extension keeps the type it had, which OpenMediaFile is then given.
    if (const std::string extension = ExtensionOf(file.path); !extension.empty())
        file.type = extension.substr(0, maxFileTypeLength);
    return true;
}

bool AskForMediaFile(TypedPath& file) {
    // A type that no plug-in knows has no dialog of its own either.
    if (FILE_GetExtensionNum(FILE_TYPES_DEVICE, file.type.c_str()) < 0)
        return AskForDiskFile(file, MediaFilter(FILE_TYPES_DISK));
    const auto chosen = AskDeviceFile(file.type, file.path);
    file.path = chosen.value_or(file.path);
    return chosen.has_value();
}

bool Exists(const TypedPath& file) {
    return FileExists(file.path);
}

// `take` answers whether the file will do; `ask` whether the user has named another.
bool Search(TypedPath& file, const std::string& otherFolder, auto take, auto ask) {
    if (take(file))
        return true;
    // The two parts are joined as they are, so otherFolder has to end in a separator.
    const std::string elsewhere = otherFolder + FileNameOf(file.path);
    // If the entry already pointed into that folder, a second try would just repeat the first and,
    // when opening, could show the same message twice.
    const bool triedThere = EqualIgnoringCase(elsewhere, file.path);
    file.path = elsewhere;
    if (!triedThere && take(file))
        return true;
    do {
        if (!ask(file))
            return false;
    } while (!take(file));
    return true;
}

bool Locate(Source& source, SettingsIndex variant, const std::string& otherFolder, auto take,
            auto ask) {
    TypedPath file{source.path[variant], source.fileType[variant]};
    if (!Search(file, otherFolder, take, ask))
        return false;
    source.path[variant] = file.path;
    source.fileType[variant] = file.type;
    return true;
}

} // namespace

bool LocatePluginFile(Source& source) {
    const std::string filter = IsFileType(source, "TRA") ? TransitionFilter() : EffectFilter();
    return Locate(source, FINAL_SETTINGS, ModuleFolder(nullptr), Exists,
                  [&](TypedPath& file) { return AskForDiskFile(file, filter); });
}

bool LocateAndOpenVariant(Source& source, SettingsIndex variant) {
    // A file that is there and still refused is named, or the search would look like one for a
    // missing file.
    const auto open = [&](const TypedPath& file) {
        // Each try replaces the variant's file, so once the user gives up it holds the empty
        // result of the last one.
        source.file[variant] = OpenMediaFile(file.path, file.type);
        if (!source.file[variant] && FileExists(file.path))
            ShowMessage(app.mainWindow, MessageCode::CannotRead, file.path);
        return bool(source.file[variant]);
    };
    return Locate(source, variant, DiskFolder(prefs.defaultDirectory), open, AskForMediaFile);
}

std::string LocateWipePicture(const std::string& path) {
    const auto ask = [](TypedPath& file) {
        return AskForDiskFile(file, FilterEntry("Black to White (*.bmp)", "*.bmp"));
    };
    TypedPath file{path};
    return Search(file, DiskFolder(prefs.defaultDirectory), Exists, ask) ? file.path : path;
}
