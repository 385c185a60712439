// What must hold before a render or a play list writes in a file type: that its plug-in takes the
// formats, and that the new file replaces none that the composition reads.
#pragma once

#include "model/records.h"

#include <string>

// Whether writing so many frames under this name would replace a file that an item is read from.
// The name has its file type as its extension.
bool IsOutputFileASource(const std::string& fileName, int32_t frameCount,
                         const ItemList& videoItems, const ItemList& soundItems);

// Asks the file type's plug-in. A format is NULL when it is not wanted.
bool CanWriteFormats(const std::string& fileType, const VideoFormat* format,
                     const CompressorSettings& compressor, const WAVEFORMATEX* wave);
