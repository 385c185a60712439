// The 80 x 60 pictures of items.
#pragma once

#include "model/records.h"

// Fits an uncompressed BMP file into the picture. A failure leaves the picture as it was.
bool LoadBmpPicture(ItemPictureBits& picture, const std::string& fileName);

// The placeholders in the program's folder, for a file that is not open and for sound.
ItemPicture NoFilePicture();
ItemPicture AudioPicture();

// The variant's first frame, or the placeholder that stands for it.
ItemPicture MakeLibraryPicture(const Source& source, SettingsIndex variant, ItemTrack track);

// Gives each library item of the source its picture anew.
void RebuildLibraryPictures(Source& source, SettingsIndex variant);
