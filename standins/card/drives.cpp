#include "drives.h"

#include "machine.h"

#include "common/bitmaps.h"
#include "common/paths.h"
#include "common/text.h"

#include <algorithm>

namespace {

// A file is this header, the data of its pictures, and an index with an entry for each.
struct FileHeader {
    uint32_t tag;
    int32_t frameCount;
    uint64_t indexPosition;
};
static_assert(sizeof(FileHeader) == 16);

struct IndexEntry {
    uint64_t position;
    PictureForm form;
    int32_t width;
    int32_t height;
    int32_t reserved;
};
static_assert(sizeof(IndexEntry) == 24);

constexpr uint32_t fileTag = FourCC("CARD");
constexpr char draftExtension[] = "draft";

std::string DriveFolder(int32_t drive) {
    return machine.folder + Format("Drive%i\\", drive);
}

void RequireDrive(int32_t drive) {
    if (!FolderExists(DriveFolder(drive)) || IsDriveMarked("UnreachableDrive", drive))
        throw CardFault(Format("Drive %i does not answer.", drive));
}

void RequireRoom(int32_t drive) {
    if (IsDriveMarked("FullDrive", drive))
        throw CardFault(Format("Drive %i is full.", drive));
}

const std::string& CheckedName(const std::string& name) {
    if (name.size() >= cardNameBytes || name.find_first_of("\\/:*?") != name.npos ||
        name.find_first_not_of(". ") == name.npos)
        throw CardFault("\"" + name + "\" is no valid name.");
    return name;
}

std::string HostPath(const Place& place) {
    if (place.project.empty())
        return machine.folder + CheckedName(place.file);
    RequireDrive(place.drive);
    return DriveFolder(place.drive) + CheckedName(place.project) + '\\' + CheckedName(place.file);
}

// In alphabetical order.
std::vector<std::string> NamesIn(const std::string& folder, bool folders) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + '*').c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    const OnExit close([&] { FindClose(search); });
    do {
        const std::string name = entry.cFileName;
        if (bool(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == folders && name[0] != '.' &&
            name.size() < cardNameBytes && ExtensionOf(name) != draftExtension)
            names.push_back(name);
    } while (FindNextFileA(search, &entry));
    std::ranges::sort(names);
    return names;
}

std::vector<std::string> FilesOf(const std::string& project) {
    return NamesIn(DriveFolder(machine.currentDrive) + project + '\\', false);
}

std::optional<FileHeader> ReadHeader(const File& file) {
    const auto header = ReadRecordAt<FileHeader>(file, 0);
    return header && header->tag == fileTag ? header : std::nullopt;
}

CardFault Unreadable(const Place& place) {
    return CardFault(CardName(place) + " cannot be read.");
}

} // namespace

std::string CardName(const Place& place) {
    return place.project.empty() ? place.file
                                 : Format("%i:\\", place.drive) + place.project + '\\' + place.file;
}

void FormatNewDrives() {
    CreateDirectoryA(machine.folder.c_str(), nullptr);
    for (const int32_t drive : {0, 1}) {
        CreateDirectoryA(DriveFolder(drive).c_str(), nullptr);
        CreateDirectoryA((DriveFolder(drive) + "ROOT").c_str(), nullptr);
    }
}

int32_t StoredFrameCount(const Place& place) {
    const auto header = ReadHeader(OpenToKeep(HostPath(place)));
    if (!header)
        throw Unreadable(place);
    return header->frameCount;
}

Picture LoadPicture(const Place& place, int32_t frame) {
    const File file = OpenToKeep(HostPath(place));
    const auto header = ReadHeader(file);
    if (!header || frame < 0 || frame >= header->frameCount)
        throw Unreadable(place);
    const auto entry = ReadRecordAt<IndexEntry>(file, header->indexPosition +
                                                          uint64_t(frame) * sizeof(IndexEntry));
    if (!entry || entry->form < PictureForm::Rgb || entry->form > PictureForm::Input ||
        !IsSaneFrameSize(entry->width, entry->height))
        throw Unreadable(place);
    Bytes data(PictureBytes(entry->form, entry->width, entry->height));
    if (!ReadAt(file, entry->position, data.data(), data.size()))
        throw Unreadable(place);
    return {entry->form, entry->width, entry->height, std::move(data)};
}

Draft::Draft(const Place& place)
    : place(place), path(HostPath(place) + '.' + draftExtension), end(sizeof(FileHeader)) {
    RequireRoom(place.drive);
    file = CreateForWriting(path);
    if (!file)
        throw CardFault(CardName(place) + " cannot be created.");
}

Draft::~Draft() {
    file.reset();
    DeleteFileA(path.c_str());
}

void Draft::Add(const Picture& picture) {
    RequireRoom(place.drive);
    if (!WriteAt(file, end, picture.data.data(), picture.data.size()))
        throw CardFault(CardName(place) + " cannot be written.");
    Append(index, BytesOf(IndexEntry{end, picture.form, picture.width, picture.height}));
    end += picture.data.size();
}

void Draft::Complete() {
    const FileHeader header{fileTag, int32_t(index.size() / sizeof(IndexEntry)), end};
    if (index.empty() || !WriteAt(file, end, index.data(), index.size()) ||
        !WriteAt(file, 0, &header, sizeof header) || !CloseFile(file) ||
        !MoveFileExA(path.c_str(), HostPath(place).c_str(), MOVEFILE_REPLACE_EXISTING))
        throw CardFault(CardName(place) + " cannot be completed.");
}

MAVEK_EXPORT int DdrChangeDrive(int32_t drive) {
    const bool changed = Attempt(__func__, [&] {
        RequireDrive(drive);
        machine.currentDrive = drive;
    });
    return changed ? drive : -1;
}

MAVEK_EXPORT int DdrGetDriveInfo(ParDriveInfo* info, int32_t drive) {
    return drive >= 0 && drive < cardDriveCount && Attempt(__func__, [&] {
               *info = {.present = FolderExists(DriveFolder(drive))};
               CopyText(info->name, Format("Simulated drive %i", drive));
           });
}

MAVEK_EXPORT int DdrLoadProjectList(ParProjectEntry* projects) {
    int count = 0;
    Attempt(__func__, [&] {
        for (const std::string& name : NamesIn(DriveFolder(machine.currentDrive), true)) {
            if (count < maxCardProjects) {
                projects[count] = {.fileCount = int32_t(FilesOf(name).size())};
                CopyText(projects[count].name, name);
            }
            ++count;
        }
    });
    return count;
}

MAVEK_EXPORT void DdrLoadProject(ParFileEntry* files, const char* projectName) {
    Attempt(__func__, [&] {
        std::vector<std::string> names = FilesOf(CheckedName(projectName));
        names.resize(std::min<size_t>(names.size(), maxCardFiles));
        for (const std::string& name : names) {
            const auto header =
                ReadHeader(OpenToKeep(HostPath({machine.currentDrive, projectName, name})));
            const bool still = EqualIgnoringCase(ExtensionOf(name), "STL");
            *files = {.kind = still ? CARD_STILL : CARD_ANIMATION,
                      .frameCount = header ? header->frameCount : 0};
            CopyText(files++->name, name);
        }
    });
}

MAVEK_EXPORT int DdrDeleteFile(const char* projectName, const char* fileName) {
    return Attempt(__func__, [&] {
        const Place place{machine.currentDrive, projectName, fileName};
        if (!DeleteFileA(HostPath(place).c_str()))
            throw CardFault(CardName(place) + " cannot be deleted.");
    });
}
