// Disk files, read and written at explicit positions.
#pragma once

#include "common/guards.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// Empty when it could not be opened.
using File = Handle;

// Keeps writers out meanwhile, unless one has the file already.
File OpenForReading(const std::string& path);

// For a file that stays open between reads: others may still write, rename and delete it.
File OpenToKeep(const std::string& path);

// An empty file, replacing any other of that name, for reading and writing by us alone.
File CreateForWriting(const std::string& path);

// For a written file: false when the system reports a failure at the last moment.
bool CloseFile(File& file);

uint64_t FileSize(const File& file);
bool TruncateFile(const File& file, uint64_t size);

// True only when every byte was read or written.
bool ReadAt(const File& file, uint64_t position, void* destination, size_t size);
bool WriteAt(const File& file, uint64_t position, const void* source, size_t size);

template <class Record>
std::optional<Record> ReadRecordAt(const File& file, uint64_t position) {
    Record record;
    return ReadAt(file, position, &record, sizeof record) ? std::optional(record) : std::nullopt;
}

template <class Record>
std::span<const uint8_t> BytesOf(const Record& record) {
    return {reinterpret_cast<const uint8_t*>(&record), sizeof record};
}

void Append(Bytes& bytes, std::span<const uint8_t> more);

std::optional<Bytes> ReadWholeFile(const std::string& path);

// Writes beside the old file and renames, so that a failure leaves the old file as it was.
bool ReplaceWholeFile(const std::string& path, std::span<const uint8_t> contents);

// The same, for a caller that tells a file it may not write from a full disk.
enum class ReplaceResult { Done, Refused, WriteFailed };
ReplaceResult TryToReplaceWholeFile(const std::string& path, std::span<const uint8_t> contents);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool IsReadOnly(const std::string& path);

// Deletes the file and frees its name at once, even while it is held through OpenToKeep.
bool RemoveFile(const std::string& path);

// The bare names of the ordinary files that match, in the folder's own order.
std::vector<std::string> ListFiles(const std::string& pattern);
