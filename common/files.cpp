/*
 * Opens, reads, writes, replaces and removes disk files through Windows calls. Handles come from
 * Open, and ReadAt and WriteAt carry their position with each call, so callers need not keep track
 * of a file pointer. Replacing and removing both work through a spare name in the same folder,
 * which UnusedNameBeside finds, and finish or undo the change by renaming.
 */
#include "common/files.h"

#include "common/paths.h"
#include "common/text.h"

namespace {

File Open(const std::string& path, DWORD access, DWORD sharing, DWORD disposition) {
    const QuietErrors quiet;
    const HANDLE handle = CreateFileA(path.c_str(), access, sharing, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    // CreateFileA reports failure by a value that is not null. It is turned into null so that a
    // File tests as empty and does not try to close it.
    return File(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// Splits a position into its 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1. The
// files are opened without FILE_FLAG_OVERLAPPED, so the calls still wait until they are done.
OVERLAPPED At(uint64_t position) {
    OVERLAPPED at{};
    at.Offset = DWORD(position);
    at.OffsetHigh = DWORD(position >> 32);
    return at;
}

DWORD AttributesOf(const std::string& path) {
    const QuietErrors quiet;
    return GetFileAttributesA(path.c_str());
}

std::string UnusedNameBeside(const std::string& path) {
    // Starting from the thread's id keeps threads that work at the same time from trying the same
    // name first. Thread 0x1a4 tries ~mv1a4.tmp, then ~mv1a5.tmp. A folder that cannot be reached
    // also ends the search, and creating the file then fails.
    for (unsigned number = GetCurrentThreadId();; ++number) {
        std::string name = FolderOf(path) + Format("~mv%x.tmp", number);
        if (AttributesOf(name) == INVALID_FILE_ATTRIBUTES)
            return name;
    }
}

} // namespace

File OpenForReading(const std::string& path) {
    if (File file = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING))
        return file;
    // The first attempt fails while someone has the file open for writing, because it does not
    // share that access; this one does. A missing file fails both times.
    return OpenToKeep(path);
}

File OpenToKeep(const std::string& path) {
    return Open(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                OPEN_EXISTING);
}

File CreateForWriting(const std::string& path) {
    return Open(path, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS);
}

bool CloseFile(File& file) {
    // release empties the guard first, so that the handle is not closed a second time.
    return file && CloseHandle(file.release());
}

uint64_t FileSize(const File& file) {
    LARGE_INTEGER size;
    // A failure gives 0 too, the same as an empty file.
    return GetFileSizeEx(file.get(), &size) ? size.QuadPart : 0;
}

bool TruncateFile(const File& file, uint64_t size) {
    const LARGE_INTEGER end{.QuadPart = LONGLONG(size)};
    return SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) && SetEndOfFile(file.get());
}

bool ReadAt(const File& file, uint64_t position, void* destination, size_t size) {
    OVERLAPPED at = At(position);
    DWORD got = 0;
    // No bytes to read counts as success without a call. A size beyond 32 bits is cut by the cast,
    // so the count cannot match and the answer is false.
    return size == 0 || (ReadFile(file.get(), destination, DWORD(size), &got, &at) && got == size);
}

bool WriteAt(const File& file, uint64_t position, const void* source, size_t size) {
    OVERLAPPED at = At(position);
    DWORD put = 0;
    return size == 0 || (WriteFile(file.get(), source, DWORD(size), &put, &at) && put == size);
}

// Not inline: there GCC 12 takes the vector's growing for an overflow.
void Append(Bytes& bytes, std::span<const uint8_t> more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

std::optional<Bytes> ReadWholeFile(const std::string& path) {
    const File file = OpenForReading(path);
    const uint64_t size = FileSize(file);
    // The size is limited before memory is taken for it. An empty file passes and gives empty
    // contents, not nothing.
    if (!file || size > INT32_MAX)
        return std::nullopt;
    Bytes contents(size);
    if (!ReadAt(file, 0, contents.data(), contents.size()))
        return std::nullopt;
    return contents;
}

bool ReplaceWholeFile(const std::string& path, std::span<const uint8_t> contents) {
    return TryToReplaceWholeFile(path, contents) == ReplaceResult::Done;
}

ReplaceResult TryToReplaceWholeFile(const std::string& path, std::span<const uint8_t> contents) {
    // Asked before the draft is made, so that a read-only file costs no writing.
    if (IsReadOnly(path))
        return ReplaceResult::Refused;
    const std::string draft = UnusedNameBeside(path);
    File file = CreateForWriting(draft);
    if (!file)
        return ReplaceResult::Refused;
    // Flushing brings out disk errors while the old file is still in place.
    const bool filled =
        WriteAt(file, 0, contents.data(), contents.size()) && FlushFileBuffers(file.get());
    // CloseFile stands first so that it runs even after a failed write. The draft is open without
    // sharing and must be closed before it can be renamed or deleted.
    const bool written = CloseFile(file) && filled;
    if (written && MoveFileExA(draft.c_str(), path.c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return ReplaceResult::Done;
    DeleteFileA(draft.c_str());
    // A draft that was written but could not take the file's place means Refused; one that could
    // not be completed means WriteFailed.
    return written ? ReplaceResult::Refused : ReplaceResult::WriteFailed;
}

bool FileExists(const std::string& path) {
    return !(AttributesOf(path) & FILE_ATTRIBUTE_DIRECTORY); // the error value has every bit set
}

bool IsReadOnly(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

bool FolderExists(const std::string& path) {
    const DWORD attributes = AttributesOf(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool RemoveFile(const std::string& path) {
    if (!FileExists(path) || IsReadOnly(path))
        return false;
    // A deleted file keeps its name until its last reader has closed it, so it moves aside first.
    const std::string aside = UnusedNameBeside(path);
    // Where renaming is not possible, a plain delete is still tried.
    if (!MoveFileA(path.c_str(), aside.c_str()))
        return DeleteFileA(path.c_str());
    if (DeleteFileA(aside.c_str()))
        return true;
    // The delete failed, so the file gets its old name back and the caller finds it as it was.
    MoveFileA(aside.c_str(), path.c_str());
    return false;
}

std::vector<std::string> ListFiles(const std::string& pattern) {
    constexpr DWORD notOrdinary =
        FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // Set up only after the check above, so FindClose is not given an invalid handle.
    const OnExit close([&] { FindClose(search); });
    // FindFirstFileA has already filled the first entry, so it is looked at before the next is
    // asked for.
    do {
        if (!(entry.dwFileAttributes & notOrdinary))
            names.emplace_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    return names;
}
