#include "tapedeck/engine/row_media.h"

#include "common/files.h"
#include "common/media_file.h"
#include "common/text.h"
#include "tapedeck/engine/upcalls.h"

#include <algorithm>
#include <atomic>

BatchSetup given;

namespace {

constexpr int recorderPollMs = 10;
// A recorder whose count stands still for this long is given up.
constexpr int recorderStallMs = 5000;

struct RowMedia {
    MediaFile file;
    MediaFile playList;
    HMODULE queued = nullptr; // the plug-in that is ready to play or record, or doing so
    bool running = false;
    int32_t recordingRow = noRow;
    int32_t recordingFrames = 0; // that the recorder was opened for
    std::string takePath; // of the recording
    std::string keptTake; // the earlier take of that file, while the recording may still fail
};
RowMedia media;

// The thread on which the plug-in may ask before it writes over a file.
std::atomic<DWORD> askingThread = 0;

const WAVEFORMATEX* GivenWave() {
    return given.waveFormat ? &*given.waveFormat : nullptr;
}

bool Check(bool succeeded, const std::string& failure) {
    if (!succeeded)
        ReportFailure(failure);
    return succeeded;
}

bool OpenRowPlayList(const BatchRow& row) {
    MediaFile& file = media.file;
    MediaFile& list = media.playList;
    file = OpenMediaFile(row.fileName, row.rowFileType);
    if (!Check(bool(file), "FILE_OpenFileForRead : trouble opening " + row.fileName + " 0"))
        return false;
    VideoFormat format{};
    CompressorSettings settings{};
    int32_t frames = 0;
    FILE_GetOrigVideoFormat(file.module, file.handle, &format, &settings);
    FILE_GetNumVideoFrames(file.module, file.handle, &frames);
    const int32_t end = std::min(frames, row.outPoint - row.inPoint);
    return Check(FILE_OpenPlayList(&list.module, &list.handle, row.rowFileType.c_str(), &format,
                                   &settings, GivenWave()),
                 "FILE_OpenPlayList : trouble opening list 0") &&
           Check(FILE_AddItemToPlayList(list.module, list.handle, file.handle, 0, end, 0, 1),
                 "FILE_AddItemToPlayList : unable to add 0");
}

bool QueuePlayer(HMODULE player) {
    media.queued = player;
    return Check(FILE_QueuePlaying(player, nullptr), "FILE_QueuePlaying : unable to queue 0");
}

// A take that a capture replaces keeps a second name beside its own until the capture has ended
// whole, so that a capture that is stopped or fails can give it back. Files on a device of the
// plug-in's own, or on a disk without links, have no such name: the editor then fits the entry to
// what the file holds. A second name that an editor ending in mid-capture left behind is of the
// take that the file still holds, or of one that the entry no longer shows, and gives way. A take
// that cannot be replaced gets none: the name would share its read-only mark, and stay for good.
std::string KeepEarlierTake(const std::string& path) {
    const std::string kept = path + ".kept";
    if (!FILE_IsADosDevice(given.fileType.c_str()) || !FileExists(path) || IsReadOnly(path) ||
        (FileExists(kept) && !RemoveFile(kept)) ||
        !CreateHardLinkA(kept.c_str(), path.c_str(), nullptr))
        return {};
    return kept;
}

void SettleEarlierTake(bool replaced) {
    const std::string kept = std::exchange(media.keptTake, {});
    if (kept.empty())
        return;
    if (replaced || !MoveFileExA(kept.c_str(), media.takePath.c_str(), MOVEFILE_REPLACE_EXISTING))
        RemoveFile(kept);
}

// A row that was left without a name is captured into one of the plug-in's own in the capture
// folder. Empty when the plug-in has none to give.
std::string RowFilePath(const BatchRow& row) {
    if (row.fileName.empty()) {
        char name[mediaNameBytes] = "";
        const bool named =
            FILE_GetTempFileName(given.fileType.c_str(), given.captureFolder.c_str(), name);
        return named ? name : "";
    }
    const bool isBareName = row.fileName.find('\\') == row.fileName.npos;
    return isBareName ? given.captureFolder + row.fileName : row.fileName;
}

// The row takes the name that the file has really got, which is where the editor will look for it.
bool CreateRowFile(const BatchRow& row) {
    std::string path = RowFilePath(row);
    if (!Check(!path.empty(), "FILE_GetTempFileName : unable to name the file 0"))
        return false;
    const std::string asked = path;
    std::string kept = KeepEarlierTake(path);
    askingThread = GetCurrentThreadId();
    media.file = CreateMediaFile(path, given.fileType, Overwrite::Ask, row.outPoint - row.inPoint,
                                 &given.videoFormat, &given.compressor, GivenWave());
    askingThread = 0;
    if (!kept.empty() && (!media.file || path != asked)) {
        if (FileExists(asked) || !MoveFileA(kept.c_str(), asked.c_str()))
            RemoveFile(kept);
        kept.clear();
    }
    if (!media.file)
        return false;
    media.takePath = path;
    media.keptTake = std::move(kept);
    media.recordingRow = row.id;
    media.recordingFrames = row.outPoint - row.inPoint;
    ChangeRow(row.id, [&](BatchRow& opened) {
        opened.fileName = path;
        opened.rowFileType = given.fileType;
        opened.inProgress = true;
        opened.done = false;
    });
    ShowRowFile(row.id);
    return true;
}

// The recorder was opened for the row's length and ends by itself. Its clock is not the deck's: it
// may still owe frames when the tape is at the out point, and is waited for as long as it counts
// within that length.
bool AwaitRecorder() {
    int stalled = 0;
    for (int frame, last = -1; (frame = FILE_Position(media.queued, 0)) >= 0; last = frame) {
        stalled = frame == last ? stalled + recorderPollMs : 0;
        if (stalled >= recorderStallMs || frame > media.recordingFrames)
            return false;
        PauseEngine(recorderPollMs);
    }
    return true;
}

bool StopQueued() {
    media.running = false;
    return FILE_Stop(std::exchange(media.queued, nullptr));
}

bool CloseRowFile() {
    return Check(media.file.Close(), "FILE_CloseMediaFile : unable to close Media");
}

// After the file has been closed.
void EndProgress(bool done) {
    SettleEarlierTake(done);
    const int32_t id = std::exchange(media.recordingRow, noRow);
    ChangeRow(id, [&](BatchRow& row) {
        row.inProgress = false;
        row.done = done;
    });
    ShowRowFile(id);
}

} // namespace

DWORD QuestionThread() {
    return askingThread;
}

bool QueueRowPlaying(const BatchRow& row) {
    const bool ready = row.projectRow ? QueuePlayer(given.projectPlayModule)
                                      : OpenRowPlayList(row) && QueuePlayer(media.playList.module);
    if (!ready)
        ReleaseRowMedia();
    return ready;
}

bool QueueRowRecording(const BatchRow& row) {
    if (!CreateRowFile(row))
        return false;
    media.queued = media.file.module;
    const bool ready = Check(FILE_QueueRecording(media.file.module, media.file.handle),
                             "FILE_QueueRecording : unable to queue 0");
    if (!ready)
        ReleaseRowMedia();
    return ready;
}

void StartRowPlaying() {
    media.running = FILE_StartPlaying(media.queued);
    if (!media.running)
        ReleaseRowMedia();
}

void PollRowPlayList() {
    if (media.running && media.playList)
        FILE_Position(media.playList.module, 0);
}

void StopRowPlaying() {
    if (media.queued)
        Check(StopQueued(), "FILE_Stop : unable to stop PList");
    if (media.playList)
        Check(media.playList.Close(), "FILE_CloseMediaFile : unable to close PList");
    if (media.file)
        CloseRowFile();
}

void StartRowRecording() {
    media.running = FILE_StartRecording(media.queued);
    if (!media.running)
        ReleaseRowMedia();
}

void StopRowRecording() {
    if (!media.running)
        return;
    const bool ended = AwaitRecorder();
    const bool stopped = Check(StopQueued() && ended, "FILE_Stop : unable to stop Media");
    const bool closed = CloseRowFile();
    EndProgress(stopped && closed);
}

void ReleaseRowMedia() {
    if (media.queued)
        StopQueued();
    media.playList = {};
    media.file = {};
    if (media.recordingRow != noRow)
        EndProgress(false);
}
