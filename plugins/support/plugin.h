// What our media-file plug-ins have in common.
#pragma once

#include "mavek/media_plugin.h"

#include <cstring>
#include <memory>
#include <span>
#include <string>

// The record behind a handle, or NULL when the handle is NULL or another plug-in's. A Record begins
// with `uint32_t tag = ownTag`.
template <class Record>
Record* RecordOf(MediaHandle handle) {
    const bool own = handle && std::memcmp(handle, &Record::ownTag, sizeof Record::ownTag) == 0;
    return own ? static_cast<Record*>(handle) : nullptr;
}

// Ends an open call: the record, if there is one, is the caller's until it is closed.
template <class Record>
int HandOver(std::unique_ptr<Record> record, MediaHandle* handle) {
    *handle = record.release();
    return *handle != nullptr;
}

// Begins an open for writing: checks the stamp, and puts the extension (of at most three
// characters) on the name in the caller's buffer.
bool AcceptOutputName(char* name, const char* extension);

// Deletes the file that is in the way of a new one, if the user agrees. Since this destroys data,
// it comes after every other reason to refuse the open.
bool MakeWayForOutput(const std::string& path, bool askOverwrite, const char* caption);

// Answers MVFILE_GetOpenNotice with the notices, a paragraph each.
int GiveNotices(std::span<const std::string> notices, char* text, int32_t size);

// Fills the results of MVFILE_CanWriteVideoColorDepth.
int AnswerDepths(const int32_t* depths, int32_t* results, auto canWrite) {
    if (!depths || !results)
        return 0;
    for (; *depths; ++depths, ++results)
        *results = canWrite(*depths);
    return 1;
}
