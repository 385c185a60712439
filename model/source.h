// Opening, reopening and deleting the entries of the library and of the render cache.
#pragma once

#include "model/lists.h"

// By SettingsIndex. A plug-in file is the first.
struct SourceFiles {
    std::array<std::string, 2> names;
    std::array<std::string, 2> types;
    std::array<bool, 2> wanted{};
};

// One wanted file, as that variant.
SourceFiles SingleFile(SettingsIndex variant, const std::string& name, const std::string& type);

// The list's entry for these files: the one it has, or a new one. A missing file is looked for and
// then asked for, and a media variant that stays missing is dropped. NULL after a message.
Source* OpenSource(SourceList& list, const SourceFiles& files);

// Closes the entry's files and opens the wanted ones by its path and fileType as they stand now.
// After a failure, which shows its message, the entry lives on with that variant closed.
bool ReopenSource(Source& source, std::array<bool, 2> wanted);

// Every media entry of the library, with new pictures: for a change of which files are to be open.
void ReopenSources();

void CloseVariant(Source& source, SettingsIndex variant);

// The variant that items are made from: the final one, unless only the thumbnail file is open.
SettingsIndex MainVariant(const Source& source);

// Takes the entry out of its list and destroys it with all of its items.
void DeleteSource(Source& source);

// The same for an entry of the render cache, whose file is deleted too.
void DeleteSourceAndFile(Source& source);

// Empties undo, the clipboard, the composition, the library and the render cache.
void CloseProject();

// For the clips of VideoItems, after the output settings have changed.
void UpdateAspectFlags();

// The size that the buffers for reading frames must hold. A field counts at twice its height.
inline int32_t maxSourceWidth = 0;
inline int32_t maxSourceHeight = 0;

// Starts again from the clips of VideoItems. Call GrowDibBuffers afterwards.
void UpdateMaxSourceSize();
