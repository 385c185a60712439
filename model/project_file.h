// Project files (*.mvk): both output settings sets, the composition and the library.
#pragma once

#include "model/records.h"

// False after a message, with any file of that name as it was. Leaves projectModified alone.
bool WriteProject(const std::string& path);

// Takes over the file's output settings, adds its library to ours and appends its composition to
// the lists, which may be one and the same. Records no undo and leaves projectModified alone. With
// `merge`, an entry that had a library item before gets no other. False after a message; what stood
// in front of the damage has then been read.
bool ReadProject(const std::string& path, ItemList& videoList, ItemList& soundList, bool merge);
