#include "windows/tape_glue.h"

#include "common/files.h"
#include "common/media_file.h"
#include "common/modules.h"
#include "common/paths.h"
#include "common/text.h"
#include "common/waiting.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "core/playback.h"
#include "core/prefs.h"
#include "model/item.h"
#include "model/item_times.h"
#include "model/pictures.h"
#include "model/source.h"
#include "model/upcalls.h"
#include "render/upcalls.h"
#include "windows/library/listing.h"
#include "windows/timeline/item_windows.h"

#include <algorithm>
#include <tuple>

namespace {

struct BatchList {
    Owned<BatchItem*, FreeBatchList> items;
    int32_t count = 0;
};

struct BatchRun {
    Handle thread;                          // the batch window's
    SettingsIndex variant = FINAL_SETTINGS; // whose files are captured
    MediaFile playList;
    BatchList returned; // written by the call-back, and read once its thread has ended
};
BatchRun run;

BatchList printList; // from one print run to the next

SourceList SourcesFromTape() {
    SourceList found = LibrarySources;
    std::erase_if(found, [](const Source* source) {
        return source->kind != SourceKind::Media || !source->fromTape;
    });
    return found;
}

// --- Library entries

Source* AddNewEntry(const SourceFiles& files, const std::string& path) {
    Source* source = OpenSource(LibrarySources, files);
    if (source && source->items.empty() &&
        !CreateItem(*source, {.library = true, .name = FileNameOf(path)}))
        return nullptr;
    return source;
}

// A new take of another length is offered whole in the Library, as a first one is. The
// composition keeps its cuts, as far as the take reaches, and so do the items that undo and the
// clipboard hold for it: they are out of the rows but still of the composition.
void FitItemsToNewTake(Source& source) {
    for (Item* item : source.items) {
        const int32_t length = MeasureSourceLength(*item);
        if (length == item->sourceLength || length == unboundedLength)
            continue;
        if (item->inComposition) {
            if (IsPlaced(*item))
                ItemChanged(*item);
            item->sourceLength = length;
            NormaliseItemTimes(*item);
            continue;
        }
        item->inPoint = 0;
        item->outPoint = item->sourceLength = length;
        NormaliseItemTimes(*item);
        SetGraphLength(item->levelGraph, length);
    }
}

// A capture that was stopped has still written its file, and left a shorter take in it. The items
// are measured by the file of the active settings.
bool TakeHasChanged(const Source& source, SettingsIndex variant) {
    return variant == output.settingsIndex &&
           std::ranges::any_of(source.items, [](const Item* item) {
               const int32_t length = MeasureSourceLength(*item);
               return length != item->sourceLength && length != unboundedLength;
           });
}

// A file that cannot be opened now may only be out of reach: a drive or share away, a codec or
// the card busy. Such an entry keeps its file, and is looked for as usual. It becomes one still to
// be captured only when its take is known to be gone:
// - on a disk, when its folder is there and the file is not;
// - on a device of the plug-in's own, which can be asked only by opening, when its row took part
//   in the run: a capture there replaces the earlier take as it begins, and one that failed
//   before its first frame leaves no file that opens. Files that are kept closed are not opened.
bool TakeIsGone(const Source& source, SettingsIndex variant, bool tried) {
    const std::string& path = source.path[variant];
    const std::string& type = source.fileType[variant];
    if (!source.fromTape || !source.hasFile[variant])
        return false;
    if (FILE_IsADosDevice(type.c_str()))
        return FolderExists(FolderOf(path)) && !FileExists(path);
    const bool keptOpen = variant == FINAL_SETTINGS ? prefs.openFinals : prefs.openThumbnails;
    return tried && keptOpen && !OpenMediaFile(path, type);
}

// Not being captured this time does not cost an entry the file of an earlier capture. Whatever
// take the file holds, the entry's items, pictures and rendered spans follow it.
void ReopenEntry(Source& source, SettingsIndex variant, bool captured, bool tried) {
    std::array<bool, 2> wanted = source.hasFile;
    const bool gone = !captured && TakeIsGone(source, variant, tried);
    wanted[variant] = (wanted[variant] && !gone) || captured;
    ReopenSource(source, wanted);
    if (!captured && !gone && !TakeHasChanged(source, variant))
        return;
    if (variant == MainVariant(source))
        FitItemsToNewTake(source);
    RebuildLibraryPictures(source, variant);
    for (const Item* item : source.items)
        if (IsPlaced(*item))
            ItemChanged(*item);
    UpdateItemWindows();
}

Source* AddEntry(SettingsIndex variant, const std::string& fileType, const std::string& path,
                 bool captured, bool tried) {
    MarkProjectModified();
    SourceFiles files = SingleFile(variant, path, fileType);
    Source* source = FindSourceByFileName(LibrarySources, files.names);
    // A first capture that was stopped has left a take in its file, which the entry shows.
    files.wanted[variant] = captured || (!source && OpenMediaFile(path, fileType));
    if (!source)
        return AddNewEntry(files, path);
    source->path[variant] = path;
    if (captured || !source->hasFile[variant])
        source->fileType[variant] = fileType;
    ReopenEntry(*source, variant, captured, tried);
    return source;
}

// --- The capture list

bool IsEntryName(const std::string& path) {
    return FindSourceByFileName(LibrarySources, {path, path});
}

// The plug-in steers clear only of the files that exist, and no entry of the list has made its
// file yet; a name that another entry holds gets a number behind it: MVK7.avi, MVK7_2.avi.
std::string NameOfItsOwn(const std::string& proposal) {
    if (!IsEntryName(proposal))
        return proposal;
    const size_t nameStart = proposal.rfind('\\') + 1; // 0 without a folder
    const size_t dot = proposal.rfind('.');
    const size_t stemEnd = dot == proposal.npos || dot < nameStart ? proposal.size() : dot;
    for (int number = 2;; ++number) {
        const std::string name =
            proposal.substr(0, stemEnd) + "_" + std::to_string(number) + proposal.substr(stemEnd);
        if (!IsEntryName(name) && !FileExists(name))
            return name;
    }
}

// Empty when the plug-in has none to give.
std::string TemporaryName(const std::string& fileType, const OutputSet& set) {
    char name[mediaNameBytes] = "";
    if (!FILE_GetTempFileName(fileType.c_str(), OutputFolder(set).c_str(), name))
        return {};
    return NameOfItsOwn(name);
}

void ProposeFile(Source& source, SettingsIndex variant) {
    if (source.fileType[variant].empty())
        source.fileType[variant] = ActiveSet().fileType;
    if (source.path[variant].empty())
        source.path[variant] = TemporaryName(source.fileType[variant], ActiveSet());
}

BatchItem CaptureItemOf(const Source& source, SettingsIndex variant) {
    BatchItem item{.audio1 = source.tapeAudio1,
                   .audio2 = source.tapeAudio2,
                   .video = source.tapeVideo,
                   .tapeIn = source.tapeIn,
                   .tapeOut = source.tapeOut,
                   .capture = {.include = source.batchInclude}};
    CopyText(item.fileName, source.path[variant]);
    CopyText(item.fileType, source.fileType[variant]);
    CopyText(item.tapeName, source.tapeName);
    if (const auto first = std::ranges::find(source.items, false, &Item::inComposition);
        first != source.items.end())
        CopyText(item.notes, (*first)->notes);
    return item;
}

// Closes the entries' files, so that the capture can write them.
bool BuildCaptureList(BatchList& list) {
    const SourceList sources = SourcesFromTape();
    if (sources.empty())
        return true;
    list.items.reset(ResizeBatchList(nullptr, sources.size()));
    if (!list.items) {
        ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
        return false;
    }
    for (Source* source : sources) {
        ProposeFile(*source, output.settingsIndex);
        list.items.get()[list.count++] = CaptureItemOf(*source, output.settingsIndex);
        CloseVariant(*source, output.settingsIndex);
    }
    return true;
}

// A row that the user added and left without a name keeps its tape times, as an entry still to be
// captured into a name of its own.
Source* TakeCapturedRow(const BatchItem& row) {
    const OutputSet& set = output.sets[run.variant];
    std::string fileType = FieldText(row.fileType);
    if (fileType.empty())
        fileType = set.fileType;
    std::string path = FieldText(row.fileName);
    if (path.empty())
        path = TemporaryName(fileType, set);
    if (path.empty())
        return nullptr;
    if (path.find('\\') == path.npos)
        path = OutputFolder(set) + path;
    Source* source = AddEntry(run.variant, fileType, path, row.capture.done, row.capture.include);
    if (!source)
        return nullptr;
    for (Item* item : source->items)
        if (!item->inComposition)
            item->notes = FieldText(row.notes);
    source->tapeName = FieldText(row.tapeName);
    source->tapeAudio1 = row.audio1;
    source->tapeAudio2 = row.audio2;
    source->tapeVideo = row.video;
    source->tapeIn = row.tapeIn;
    source->tapeOut = row.tapeOut;
    source->batchInclude = row.capture.include;
    source->fromTape = true;
    return source;
}

// An entry with a file whose row was deleted or renamed leaves the batch, and gets its file back.
void TakeCaptureList(const BatchList& list) {
    SourceList withoutRows = SourcesFromTape();
    for (const BatchItem& row : std::span(list.items.get(), list.count))
        std::erase(withoutRows, TakeCapturedRow(row));
    for (Source* source : withoutRows) {
        if (source->hasFile[run.variant] && !source->file[run.variant]) {
            source->fromTape = source->batchInclude = false;
            ReopenEntry(*source, run.variant, false, false);
        }
    }
    FillLibraryCells();
}

// --- The call-backs, on the batch window's thread. They only leave the list and wake the main
// loop.

void PrintToTapeDone(BatchItem* list, int32_t count) {
    run.returned.items.reset(list);
    run.returned.count = count;
    PostMessageA(app.mainWindow, WM_NULL, 0, 0);
}

void CaptureListDone(BatchItem* list, int32_t count, int32_t) {
    PrintToTapeDone(list, count);
}

// --- A run

// The list is the window's until its call-back.
void BeginRun(HWND window, BatchList& list) {
    app.deckWindow = window;
    run.thread.reset(OpenThread(SYNCHRONIZE, FALSE, GetWindowThreadProcessId(window, nullptr)));
    std::ignore = list.items.release();
    list.count = 0;
}

// The plug-in's player must be idle, and the list is no longer the editor's to play.
MediaFile StopForPrintToTape() {
    FILE_Stop(playback.playModule);
    MediaFile playList;
    playList.module = std::exchange(playback.playModule, nullptr);
    playList.handle = std::exchange(playback.playHandle, nullptr);
    return playList;
}

} // namespace

bool BringBatchWindowToFront() {
    if (!IsWindow(app.deckWindow)) {
        app.deckWindow = nullptr;
        return false;
    }
    SetForegroundWindow(app.deckWindow);
    return true;
}

bool StartBatchCapture(const VideoFormat& format, const WAVEFORMATEX* wave) {
    const auto captureDeck = FindExport<decltype(Capturedeck)>(app.tapedeckModule, "Capturedeck");
    if (!captureDeck)
        return false;
    CloseBatchWindow();
    BatchList list;
    if (!BuildCaptureList(list))
        return true;
    const OutputSet& set = ActiveSet();
    const CompressorSettings compressor = CompressorAtRate(set);
    run.variant = output.settingsIndex;
    if (const HWND window = captureDeck(app.mainWindow, list.items.get(), list.count,
                                        CaptureListDone, set.fileType.c_str(),
                                        OutputFolder(set).c_str(), &format, &compressor, wave))
        BeginRun(window, list);
    else
        TakeCaptureList(list);
    return true;
}

void StartPrintToTape() {
    MediaFile playList = StopForPrintToTape();
    const auto toTapeDeck = FindExport<decltype(ToTapedeck)>(app.tapedeckModule, "ToTapedeck");
    if (!toTapeDeck)
        return;
    CloseBatchWindow();
    OutputSet& set = ActiveSet();
    if (const HWND window = toTapeDeck(
            app.mainWindow, printList.items.get(), printList.count, PrintToTapeDone,
            set.fileType.data(), playList.module, playList.handle, app.previewWindow, 0,
            set.fileType.c_str(), OutputFolder(set).c_str(), &set.compressor, &set.audioFormat)) {
        BeginRun(window, printList);
        run.playList = std::move(playList);
        playback.lentToTape = true;
    }
}

void UpdateCaptureList() {
    for (Source* source : SourcesFromTape())
        if (std::ranges::none_of(source->items, &Item::inComposition) &&
            std::exchange(source->batchInclude, false))
            MarkProjectModified();
}

// A drag runs in the main loop too, and is known by its hold on the mouse.
void TakeBackBatchList() {
    if (run.thread && !IsWindow(app.deckWindow) && !GetCapture())
        CloseBatchWindow();
}

bool BatchCaptureIsOpen() {
    return run.thread && !playback.lentToTape;
}

void CloseBatchWindow() {
    const Handle thread = std::move(run.thread);
    if (!thread)
        return;
    if (IsWindow(app.deckWindow))
        PostMessageA(app.deckWindow, WM_CLOSE, 0, 0);
    WaitAnsweringMessages(thread.get());
    app.deckWindow = nullptr;
    run.playList.Close();
    BatchList list = std::exchange(run.returned, {});
    if (std::exchange(playback.lentToTape, false)) {
        printList = std::move(list);
        PaintWaitingPictures();
    } else
        TakeCaptureList(list);
}

Source* AddCapturedSource(const std::string& fileType, const std::string& path, bool captured) {
    return AddEntry(output.settingsIndex, fileType, path, captured, true);
}

void ForgetPrintList() {
    printList = {};
}
