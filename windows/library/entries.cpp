/*
 * Brings files into the library and takes them out again, asking or warning the user on the way.
 * AddFileToLibrary tests the file, then finds or opens its entry in LibrarySources, then makes one
 * item for media or one for each effect of a plug-in. Removal works on whole entries: a selected
 * item only points to its entry, and the other items of that entry go with it. An item pointer
 * must therefore not be used after RemoveEntry without a new look into the list.
 */
#include "windows/library/entries.h"

#include "common/files.h"
#include "common/message_box.h"
#include "core/app_state.h"
#include "core/file_dialog.h"
#include "core/messages.h"
#include "core/prefs.h"
#include "model/clipboard.h"
#include "model/item.h"
#include "model/source.h"
#include "model/undo.h"
#include "render/effect_host.h"
#include "render/play_list.h"
#include "windows/library/bins.h"
#include "windows/library/drag.h"
#include "windows/library/listing.h"

#include <algorithm>

namespace {

constexpr char caption[] = "MAVEK Library";
constexpr size_t noticeBytes = 2000;

// --- Adding

// Opening an entry asks the user to find a file that does not open, which is no help with one that
// has just been picked.
bool CheckNewFile(const std::string& fileType, const std::string& path) {
    const bool isMedia = KindOfFileType(fileType) == SourceKind::Media;
    if (isMedia && (fileType.size() > maxFileTypeLength ||
                    FILE_GetExtensionNum(FILE_TYPES_ALL, fileType.c_str()) < 0)) {
        ShowMessage(app.mainWindow, MessageCode::UnknownFormat, path);
        return false;
    }
    // The length is tested first, so OpenMediaFile is not given a path above the limit. A plug-in
    // file is tested here for its length alone.
    if (path.size() > maxPathLength || (isMedia && !OpenMediaFile(path, fileType))) {
        ShowMessage(app.mainWindow, MessageCode::CannotRead, path);
        return false;
    }
    return true;
}

// A picture that the library holds as media may become a wipe as well. That takes an entry of its
// own, which goes by the name of the transition that serves it.
Source* OpenEntry(const std::string& fileType, const std::string& path) {
    const SourceFiles files = SingleFile(FINAL_SETTINGS, path, fileType);
    Source* source = OpenSource(LibrarySources, files);
    if (!source || source->kind == KindOfFileType(fileType))
        return source;
    // The entry found is of the other kind. An empty list holds nothing to match, so OpenSource
    // has to make a new entry there, which is then put into LibrarySources.
    SourceList own;
    source = OpenSource(own, files);
    if (source)
        AddSourceToList(LibrarySources, source);
    return source;
}

// Notes beyond maxNotesLength are cut off. When CreateItem gives NULL nothing is reported here;
// AddFileToLibrary finds out by counting the items.
void AddLibraryItem(Source& source, ItemRequest request, const std::string& notes) {
    request.library = true;
    if (Item* item = CreateItem(source, request))
        item->notes = notes.substr(0, maxNotesLength);
}

// Effects are numbered from 1, so a file with 3 of them asks for items 1, 2 and 3. With a count of
// zero or less the message is shown and the loop does not run.
void AddPluginItems(Source& source, const std::string& notes) {
    const int count = CountPluginEffects(source);
    if (count <= 0)
        ShowMessage(app.mainWindow, MessageCode::CannotRead, source.path[0]);
    for (int number = 1; number <= count; ++number)
        AddLibraryItem(source, {.effectNumber = number}, notes);
}

void AddMediaItem(Source& source, const std::string& notes) {
    // A file with both sound and picture gets withoutRow as its sound row, and one with only sound
    // or only picture gets 0.
    const bool oneItemForBoth = source.hasAudio[0] && source.hasVideo[0];
    AddLibraryItem(source,
                   {.soundRow = oneItemForBoth ? withoutRow : 0,
                    .name = FileNameOf(source.path[0]).substr(0, maxNameLength)},
                   notes);
}

// The first call returns the length without the terminator, and the second is told of one byte
// more: for 12 characters it passes 13. A std::string has that extra byte behind its last
// character.
std::string DroppedPath(HDROP drop, UINT index) {
    std::string path(DragQueryFileA(drop, index, nullptr, 0), '\0');
    DragQueryFileA(drop, index, path.data(), UINT(path.size() + 1));
    return path;
}

// --- Removing

int AskAboutRemoving(const Source& source, const std::string& path, bool deleteFile) {
    std::string text = deleteFile ? "Do you want to delete the file.\n"
                                  : "Do you want to remove this item from the library:\n";
    text += path + " ?\n";
    if (SourceHasCompositionItems(source))
        text += "\nThis file will be removed from its involvement\nin the Composition Window "
                "(Possibly in an undo or paste operation).\n";
    text += "This operation CANNOT be undone.";
    return ShowBox(app.mainWindow, text, caption, MB_ICONQUESTION | MB_YESNOCANCEL);
}

// A plug-in file has no media plug-in to delete it, and not every media plug-in deletes.
void DeleteEntryFile(const std::string& path, const std::string& fileType) {
    // FILE_DeleteFile is called in both cases. For a file on disk its answer is ignored: what
    // counts is that the file is gone, or that RemoveFile can still delete it. Otherwise the
    // answer alone decides.
    const bool onDisk = FILE_IsADosDevice(fileType.c_str());
    const bool answer = FILE_DeleteFile(StampedName(path).data(), fileType.c_str());
    if (!(onDisk ? !FileExists(path) || RemoveFile(path) : answer))
        ShowWarning(app.mainWindow, "Unable to delete the file.\n" + path, caption);
}

// What may still refer to the entry is let go before DeleteSource: playback, the dragged item and,
// if the Composition uses the entry, undo and clipboard. The cells hold item pointers too, so they
// are refilled at the end.
void RemoveEntry(Source& source) {
    StopPlaying();
    drag.draggedLibraryItem = nullptr;
    if (SourceHasCompositionItems(source)) {
        ClearUndo();
        ClearClipboard();
    }
    DeleteSource(source);
    MarkProjectModified();
    FillLibraryCells();
}

// The active variant, or the only one that the entry has.
SettingsIndex NamedVariant(const Source& source) {
    const SettingsIndex other = SettingsIndex(1 - output.settingsIndex);
    return source.path[output.settingsIndex].empty() ? other : output.settingsIndex;
}

} // namespace

bool AddFileToLibrary(const std::string& fileType, const std::string& path,
                      const std::string& notes) {
    if (!CheckNewFile(fileType, path))
        return false;
    Source* source = OpenEntry(fileType, path);
    if (!source)
        return false;
    // The entry may have been in the library already with items of its own, so success means
    // growth: going from 2 items to 3 counts, staying at 2 does not.
    const size_t itemsBefore = source->items.size();
    if (source->kind == SourceKind::Media) {
        libraryFileType = fileType;
        AddMediaItem(*source, notes);
    } else {
        AddPluginItems(*source, notes);
    }
    if (source->items.size() > itemsBefore) {
        MarkProjectModified();
        ShowMediaNotices();
        return true;
    }
    if (source->items.empty()) // no cell would show the entry, so it could never be removed
        DeleteSource(*source);
    return false;
}

void ShowMediaNotices() {
    for (Source* source : LibrarySources) {
        // The kind is tested first, so only media entries get noticesShown set. It is set before a
        // box appears, and later calls pass over the entry.
        if (source->kind != SourceKind::Media || std::exchange(source->noticesShown, true))
            continue;
        for (const SettingsIndex variant : bothSettings) {
            const MediaFile& file = source->file[variant];
            char notice[noticeBytes] = "";
            // A thumbnail of the same file has told its notice already.
            const bool again = variant == THUMBNAIL_SETTINGS &&
                               source->path[THUMBNAIL_SETTINGS] == source->path[FINAL_SETTINGS];
            if (source->fileOpen[variant] && !again &&
                FILE_GetOpenNotice(file.module, file.handle, notice, sizeof notice))
                ShowWarning(app.mainWindow, notice + ("\n\n" + source->path[variant]),
                            ProgramTitle());
        }
    }
}

bool AskToSkipUnknownType(HWND owner) {
    return ShowBox(owner, "Unknown file type", "message", MB_OKCANCEL) == IDOK;
}

void AddFilesToLibrary(HWND owner, const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        const std::string extension = ExtensionOf(path);
        if (!extension.empty())
            AddFileToLibrary(extension, path, "");
        else if (!AskToSkipUnknownType(owner))
            break;
    }
    // Cancel ends the loop but still leads here, so the files added before it are shown.
    FillLibraryCells();
}

void DropFilesOnLibrary(HWND window, HDROP drop) {
    // Given this index, DragQueryFile returns the number of files.
    constexpr UINT askForCount = UINT(-1);
    std::vector<std::string> paths(DragQueryFileA(drop, askForCount, nullptr, 0));
    for (UINT i = 0; i < paths.size(); ++i)
        paths[i] = DroppedPath(drop, i);
    // This frees the memory behind the handle, so the paths have to be copied out before it. It is
    // also called for a drop without files.
    DragFinish(drop);
    if (paths.empty())
        return;
    const HWND library = GetAncestor(window, GA_ROOT);
    SetActiveWindow(library);
    AddFilesToLibrary(library, paths);
}

void RemoveLibraryItems(bool deleteFiles) {
    // The loop runs over a snapshot, and RemoveEntry can delete items further on in it, so the
    // look into a fresh list must come before item->selected is read. With 3 selected effects of
    // one file, Yes to the first removes all three and the other two are passed over, while No
    // leads to the next question.
    for (const Item* item : CollectLibraryItems(LibrarySources)) {
        // It may have gone with an earlier item of its entry.
        if (!IsItemInList(item, CollectLibraryItems(LibrarySources)) || !item->selected)
            continue;
        Source& source = *item->source;
        // Copies, because the entry is gone by the time DeleteEntryFile needs them.
        const std::string path = source.path[NamedVariant(source)];
        const std::string fileType = source.fileType[NamedVariant(source)];
        const int answer = AskAboutRemoving(source, path, deleteFiles);
        // Cancel leaves the remaining items alone, but entries removed before it stay removed.
        if (answer == IDCANCEL)
            return;
        if (answer != IDYES)
            continue;
        RemoveEntry(source);
        if (deleteFiles)
            DeleteEntryFile(path, fileType);
    }
}
