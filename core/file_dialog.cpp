/*
 * Fills the platform's file dialogs from a FileDialog record and turns their NUL-separated buffers
 * into strings and lists. Run does the shared work; AskOne and AskFilesToOpen differ in how they
 * read the buffer it returns. Filters travel the other way, as strings with NULs inside, so they
 * must stay std::string until the dialog takes them. Types that live on a device go through their
 * plug-in's dialog instead.
 */
#include "core/file_dialog.h"

#include "common/paths.h"
#include "common/text.h"

#include <commdlg.h>

namespace {

// Room for the folder and all the names of a multiple selection. One that does not fit makes the
// dialog fail, which Run reports like a cancel.
constexpr size_t manyNamesBytes = 256 * 1024;

const char* TextOrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

// The buffer as the dialog leaves it; empty when it was cancelled.
std::string Run(FileDialog& dialog, decltype(GetOpenFileNameA) show, size_t bytes, DWORD flags) {
    // One byte is kept back so that even the longest offered name ends with a NUL; resize then
    // fills the rest with zeros.
    std::string names = dialog.fileName.substr(0, bytes - 1);
    names.resize(bytes);
    OPENFILENAMEA request{.lStructSize = sizeof request,
                          .hwndOwner = dialog.owner,
                          .lpstrFilter = TextOrNull(dialog.filter),
                          .nFilterIndex = DWORD(dialog.filterIndex),
                          .lpstrFile = names.data(),
                          .nMaxFile = DWORD(bytes),
                          .lpstrInitialDir = TextOrNull(dialog.folder),
                          .lpstrTitle = TextOrNull(dialog.title),
                          .Flags = dialog.flags | flags | OFN_EXPLORER | OFN_HIDEREADONLY,
                          .lpstrDefExt = TextOrNull(dialog.defaultExtension)};
    bool chosen = show(&request);
    // A plain cancel gives no extended error, so only a refused name leads to the second try, this
    // time with an empty name box.
    if (!chosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        names[0] = '\0'; // the dialog does not even open on an offered name that it dislikes
        chosen = show(&request);
    }
    dialog.filterIndex = int(request.nFilterIndex);
    // The string has the full buffer size, NULs included; callers go through c_str() to stop at
    // the first NUL or to walk the list.
    return chosen ? names : std::string();
}

std::optional<std::string> AskOne(FileDialog& dialog, decltype(GetOpenFileNameA) show) {
    const std::string path = Run(dialog, show, maxPathLength + 1, 0).c_str();
    return path.empty() ? std::nullopt : std::optional(path);
}

} // namespace

std::vector<std::string> SplitAtNuls(const char* list) {
    std::vector<std::string> texts;
    // Steps over each text and its NUL. "a\0b\0\0" gives "a" and "b"; a list that starts with a
    // NUL gives nothing.
    for (; *list; list += texts.back().size() + 1)
        texts.emplace_back(list);
    return texts;
}

std::string FilterEntry(const std::string& description, const std::string& pattern) {
    // The NULs are added as characters, since a "\0" literal would count as an empty text. The
    // list's final NUL is the one that c_str() supplies.
    return description + '\0' + pattern + '\0';
}

std::string MediaFilter(FileTypeGroup group) {
    std::string buffer(filesFilterBytes, '\0');
    FILE_MakeFilesFilter(group, buffer.data());
    std::string filter;
    // Copies the entries without the zeros that fill up the buffer. Otherwise an entry appended to
    // the result would lie behind the list's end and not be seen.
    for (const std::string& text : SplitAtNuls(buffer.c_str()))
        filter += text + '\0';
    return filter;
}

std::string MediaFilterExtension(FileTypeGroup group, int filterIndex) {
    char extension[extensionBytes] = "";
    // The dialog counts filters from 1 and the plug-in call from 0: entry 1 is asked for as 0.
    FILE_GetExtension(group, extension, filterIndex - 1);
    return extension;
}

std::string EffectFilter() {
    return FilterEntry("All Effects (*.vfx;*.8bf;*.eff)", "*.vfx;*.8bf;*.eff") +
           FilterEntry("Mavek Effect (*.vfx)", "*.vfx;") +
           FilterEntry("Plug in (*.8bf;*.eff)", "*.8bf;*.eff") +
           FilterEntry("All Files (*.*)", "*.*");
}

std::string TransitionFilter() {
    return FilterEntry("All Transitions (*.tra;*.bmp;*.er)", "*.tra;*.bmp;*.er") +
           FilterEntry("Mavek Transition (*.tra)", "*.tra") +
           FilterEntry("Black to White (*.bmp)", "*.bmp") +
           FilterEntry("TransJammer (*.er)", "*.er") + FilterEntry("All Files (*.*)", "*.*");
}

std::optional<std::string> AskFileToOpen(FileDialog& dialog) {
    return AskOne(dialog, GetOpenFileNameA);
}

std::optional<std::string> AskFileToSave(FileDialog& dialog) {
    return AskOne(dialog, GetSaveFileNameA);
}

// One file comes back as its path; several as their folder followed by their names.
std::vector<std::string> AskFilesToOpen(FileDialog& dialog) {
    std::vector<std::string> paths =
        SplitAtNuls(Run(dialog, GetOpenFileNameA, manyNamesBytes, OFN_ALLOWMULTISELECT).c_str());
    // Covers both a cancel, which gives an empty list, and a single file, which is already a full
    // path.
    if (paths.size() < 2)
        return paths;
    // Only a root such as "C:\" comes with its backslash. "C:\films", "a.avi", "b.avi" become
    // "C:\films\a.avi" and "C:\films\b.avi".
    const std::string folder = paths[0].ends_with('\\') ? paths[0] : paths[0] + '\\';
    paths.erase(paths.begin());
    for (std::string& path : paths) {
        // A name that brings its own folder is left as it is.
        if (FolderOf(path).empty())
            path.insert(0, folder);
    }
    return paths;
}

bool IsDiskType(const std::string& fileType) {
    return FILE_GetExtensionNum(FILE_TYPES_DISK, fileType.c_str()) >= 0;
}

std::optional<std::string> AskDeviceFile(const std::string& fileType, const std::string& offered) {
    // The same buffer carries the offered name in and the chosen one out.
    char name[mediaNameBytes];
    CopyText(name, offered);
    if (!FILE_GetFileName(fileType.c_str(), name))
        return std::nullopt;
    return FieldText(name);
}

bool IsSameDeviceFile(const std::string& first, const std::string& second) {
    const auto identity = [](const std::string& path) {
        const std::string folder = FolderOf(path);
        // "N:\clip.avi" and "n:\root\CLIP.dat" both come down to N:\ROOT\clip, apart from case,
        // and so count as the same file.
        return (folder.ends_with(":\\") ? folder + "ROOT\\" : folder) +
               WithoutExtension(FileNameOf(path));
    };
    return EqualIgnoringCase(identity(first), identity(second));
}
