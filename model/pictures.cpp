/*
 * Makes the small pictures of items from a BMP file or from the first frame of an open media file.
 * Both ways end in FitIntoPicture, after the header's depth, compression and size have been
 * checked. MakeLibraryPicture chooses between a frame and one of two placeholders, and
 * RebuildLibraryPictures repeats that choice for the items of a source that are outside the
 * composition.
 */
#include "model/pictures.h"

#include "common/bitmaps.h"
#include "common/message_box.h"
#include "common/modules.h"
#include "core/app_state.h"
#include "core/messages.h"
#include "model/upcalls.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace {

constexpr SIZE pictureSize = {ItemPictureBits::width, ItemPictureBits::height};

bool Refuse(const std::string& reason) {
    ShowWarning(app.mainWindow, reason, "MAVEK Library");
    return false;
}

bool IsPictureDepth(int bitCount) {
    return bitCount == 8 || bitCount == 16 || bitCount == 24 || bitCount == 32;
}

ItemPicture LoadPlaceholder(const char* name) {
    // The result of loading is not looked at: if it fails, the picture stays as constructed, and
    // callers still get one rather than NULL.
    auto picture = std::make_shared<ItemPictureBits>();
    LoadBmpPicture(*picture, ModuleFolder(nullptr) + name);
    return picture;
}

// Leaves the picture alone unless the packed DIB is uncompressed and lies within its buffer.
void FitPackedDib(ItemPictureBits& picture, const Bytes& dib) {
    VideoFormat format{};
    BITMAPINFOHEADER& header = format.header;
    std::memcpy(&header, dib.data(), sizeof header);
    // In an 8-bit DIB a colour count of 0 means a full table. It has to be spelled out before the
    // pixels are located: 256 colours of 4 bytes behind a 40-byte header put them at 1064.
    if (header.biBitCount == 8 && header.biClrUsed == 0)
        header.biClrUsed = std::size(format.colors);
    if (header.biCompression != BI_RGB || !IsPictureDepth(header.biBitCount) ||
        !IsSaneFrameSize(header.biWidth, header.biHeight) ||
        header.biClrUsed > std::size(format.colors))
        return;
    const size_t pixelsAt = HeaderAndColorBytes(header);
    // The offset and the image size both come from the header, so their sum is held against the
    // real buffer before anything behind the header is copied.
    if (pixelsAt + ImageBytes(header.biWidth, header.biHeight, header.biBitCount) > dib.size())
        return;
    std::memcpy(format.colors, &dib[sizeof header], pixelsAt - sizeof header);
    FitIntoPicture(picture, format, &dib[pixelsAt]);
}

void ReadFirstFrame(ItemPictureBits& picture, const Source& source, SettingsIndex variant) try {
    const MediaFile& file = source.file[variant];
    VideoFormat wanted = source.format[variant];
    // Each direction takes the larger of the stream's size and the picture's, so a frame of either
    // size has room: a stream of 64 x 480 gets a buffer for 80 x 480.
    Bytes dib(FrameBufferBytes(std::max(wanted.header.biWidth, pictureSize.cx),
                               std::max(wanted.header.biHeight, pictureSize.cy)));
    if (FILE_ReadFrame(file.module, file.handle, pictureSize.cx, pictureSize.cy, 0, 0, dib.data(),
                       &wanted.header))
        FitPackedDib(picture, dib);
} catch (const std::bad_alloc&) {
    ShowMessage(app.mainWindow, MessageCode::OutOfMemory);
}

// What the user is told of comes before the sizes are checked: a picture of an odd depth is
// refused with the same words as one of 4 bits.
std::optional<BITMAPINFOHEADER> ReadInfoHeader(const File& file) {
    const auto fileHeader = ReadRecordAt<BITMAPFILEHEADER>(file, 0);
    if (!fileHeader || fileHeader->bfType != bmpSignature)
        return std::nullopt;
    return ReadRecordAt<BITMAPINFOHEADER>(file, sizeof(BITMAPFILEHEADER));
}

} // namespace

bool LoadBmpPicture(ItemPictureBits& picture, const std::string& fileName) try {
    const File file = OpenForReading(fileName);
    if (!file)
        return Refuse("Access to file denied.\n" + fileName);
    const auto stored = ReadInfoHeader(file);
    // A file without the BMP signature ends here with no message from this function, unlike the
    // refusals below.
    if (!stored)
        return false;
    if (stored->biCompression != BI_RGB)
        return Refuse("Unable to read a compressed bmp file.");
    if (!IsPictureDepth(stored->biBitCount))
        return Refuse("Only able to read 8, 16, 24, or 32 bit images.\nUnable to read this file.");
    const auto layout = ReadBmpLayout(file);
    if (!layout)
        return false;

    Bytes pixels(layout->format.header.biSizeImage);
    if (!ReadBmpPixels(file, *layout, pixels.data()))
        return false;
    // The picture is first touched here, when all reading is done; that is what keeps it unchanged
    // after a failed read.
    FitIntoPicture(picture, layout->format, pixels.data());
    return true;
} catch (const std::bad_alloc&) {
    return Refuse("Not enough RAM to read file.");
}

ItemPicture NoFilePicture() {
    // Loaded at the first call and then shared: each caller gets the same bits, and a failed load
    // is not tried again.
    static const ItemPicture picture = LoadPlaceholder("nofile.dat");
    return picture;
}

ItemPicture AudioPicture() {
    static const ItemPicture picture = LoadPlaceholder("audio.dat");
    return picture;
}

ItemPicture MakeLibraryPicture(const Source& source, SettingsIndex variant, ItemTrack track) {
    // Tested before the track, so a sound item whose file is not open gets this placeholder and
    // not the one for sound.
    if (!source.file[variant])
        return NoFilePicture();
    if (track == ItemTrack::Sound || !source.hasVideo[variant])
        return AudioPicture();
    auto picture = std::make_shared<ItemPictureBits>();
    ReadFirstFrame(*picture, source, variant);
    return picture;
}

void RebuildLibraryPictures(Source& source, SettingsIndex variant) {
    for (Item* item : source.items)
        if (!item->inComposition)
            item->picture = MakeLibraryPicture(source, variant, item->track);
}
