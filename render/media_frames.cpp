/*
 * Brings the frames of media items from their files into the composition. RenderMediaItem passes a
 * stored frame through when the working format is not plain pixels; otherwise it reads a picture,
 * scales it into a layer, and either writes that straight to the destination or blends it over
 * what is there. Reads land in render.sourceFrame, where each one overwrites the last. Files that
 * are absent or fail are noted in render.missingFiles and render.unreadableFile for the caller to
 * look at afterwards.
 */
#include "render/media_frames.h"

#include "common/bitmaps.h"
#include "model/item_times.h"
#include "render/buffers.h"
#include "render/pixel_rows.h"
#include "render/progress.h"
#include "render/resize.h"

#include <algorithm>
#include <cstring>

namespace {

bool ReadItemPicture(const Item& item) {
    if (!item.picture)
        return false;
    const VideoFormat format{MakeBitmapHeader(ItemPictureBits::width, ItemPictureBits::height, 24)};
    // The copy relies on ReadSourceFrame having grown the buffer to at least this picture's size.
    std::ranges::copy(item.picture->bytes, BeginPackedDib(render.sourceFrame.data(), format));
    return true;
}

const BITMAPINFOHEADER& HeaderOfSourceFrame() {
    return *reinterpret_cast<const BITMAPINFOHEADER*>(render.sourceFrame.data());
}

bool IsPicture(const BITMAPINFOHEADER& header) {
    return header.biCompression == BI_RGB && IsFrameDepth(header.biBitCount);
}

// Rounding may ask for a frame just beyond the end, which is no fault of the file.
void NoteUnreadableFrame(const Source& source, int32_t frame) {
    const std::optional<SettingsIndex> variant = OpenVariant(source);
    int32_t count = 0;
    if (variant)
        FILE_GetNumVideoFrames(source.file[*variant].module, source.file[*variant].handle, &count);
    // In a file of 100 frames, 99 is noted and 100 is not. Without an open file the count stays 0
    // and nothing is noted.
    if (frame >= 0 && frame < count)
        render.unreadableFile = source.path[*variant];
}

bool PassFrameThrough(const Item& item, uint32_t* destination, int32_t frame, VideoFormat& format) {
    // A copy, so that a failed read leaves the caller's format alone.
    BITMAPINFOHEADER wanted = format.header;
    if (!ReadSourceFrame(item, wanted.biWidth, wanted.biHeight, frame, wanted))
        return false;
    const Picture stored = PictureOf(render.sourceFrame.data());
    const BITMAPINFOHEADER& got = HeaderOfSourceFrame();
    // The frame may arrive in another kind than was asked for, and compressed frames vary in size,
    // so both are checked before the copy.
    if (!IsSameFrameKind(got, format.header) || got.biSizeImage > FrameCapacity(format))
        return false;
    std::memcpy(destination, stored.pixels, got.biSizeImage);
    format.header.biSizeImage = got.biSizeImage;
    return true;
}

// Writes every pixel of the layer.
void MakeLayer(const Picture& source, uint32_t* layer, int32_t width, int32_t height,
               bool keepAlpha) {
    if (source.width == width && source.height == height) {
        ConvertTo32Bit(source, layer);
        return;
    }
    // A margin must be painted before the stretch, or old pixels would show there.
    if (!StretchLeavesNoMargin(width, height, source))
        FillBackground(layer, width, height);
    StretchTo32Bit(layer, width, height, source, keepAlpha);
}

} // namespace

std::optional<SettingsIndex> OpenVariant(const Source& source) {
    const SettingsIndex active = output.settingsIndex;
    const SettingsIndex other = active == FINAL_SETTINGS ? THUMBNAIL_SETTINGS : FINAL_SETTINGS;
    if (source.fileOpen[active])
        return active;
    return source.fileOpen[other] ? std::optional(other) : std::nullopt;
}

int32_t SourceFrameAt(const Item& item, int32_t time) {
    return item.source->still ? 0 : MsToSourceUnits(item, SourceTimeAt(item, time));
}

float OpacityAt(const Item& item, int32_t time) {
    // The graph runs on source time, so the composition time is converted first.
    return GetGraphOpacityAt(item.levelGraph, SourceTimeAt(item, time));
}

bool HidesWhatIsBeneath(const Item& item, int32_t time) {
    // An item with alpha does not count even at full opacity, since its own pixels may be
    // see-through.
    return !item.useAlpha && OpacityAt(item, time) >= 1;
}

void NoteMissingFile(const Source& source) {
    const std::string& active = source.path[output.settingsIndex];
    const std::string& name = active.empty() ? source.path[FINAL_SETTINGS] : active;
    // A missing file is met again at each frame that needs it, but is listed once.
    if (std::ranges::find(render.missingFiles, name) == render.missingFiles.end())
        render.missingFiles.push_back(name);
}

bool ReadSourceFrame(const Item& item, int32_t width, int32_t height, int32_t frame,
                     BITMAPINFOHEADER& wanted) {
    const std::optional<SettingsIndex> variant = OpenVariant(*item.source);
    if (!variant) {
        NoteMissingFile(*item.source);
        return GrowDibBuffers(std::max(width, ItemPictureBits::width),
                              std::max(height, ItemPictureBits::height)) &&
               ReadItemPicture(item);
    }
    const BITMAPINFOHEADER& own = item.source->format[*variant].header;
    const MediaFile& file = item.source->file[*variant];
    // For a request of 320 x 240 on a 720 x 576 file the buffers grow to 720 x 576, as the frame
    // may come in its own size. Growing may move sourceFrame, so its address is taken afterwards.
    return GrowDibBuffers(std::max<int32_t>(width, own.biWidth),
                          std::max<int32_t>(height, own.biHeight)) &&
           FILE_ReadFrame(file.module, file.handle, width, height, frame, 0,
                          render.sourceFrame.data(), &wanted);
}

std::optional<Picture> ReadSourcePicture(const Item& item, int32_t width, int32_t height,
                                         int32_t frame) {
    BITMAPINFOHEADER wanted = MakeBitmapHeader(width, height, 32);
    // Compressed data counts as unreadable here, since the layer code needs plain pixels.
    if (ReadSourceFrame(item, width, height, frame, wanted) && IsPicture(HeaderOfSourceFrame()))
        return PictureOf(render.sourceFrame.data());
    NoteUnreadableFrame(*item.source, frame);
    return std::nullopt;
}

bool RenderMediaItem(const Item& item, uint32_t* destination, int32_t time, bool& hasAlpha,
                     VideoFormat& format) {
    const int32_t frame = SourceFrameAt(item, time);
    hasAlpha = false;
    if (!IsPixelFormat(format))
        return PassFrameThrough(item, destination, frame, format);

    const int32_t width = format.header.biWidth, height = format.header.biHeight;
    const std::optional<Picture> source = ReadSourcePicture(item, width, height, frame);
    if (!source)
        return false;
    if (HidesWhatIsBeneath(item, time)) {
        MakeLayer(*source, destination, width, height, item.useAlpha);
    } else {
        // The destination still holds the frame beneath, so the layer is built elsewhere before it
        // is blended in.
        MakeLayer(*source, render.convertedFrame.data(), width, height, item.useAlpha);
        OverlayFrame(item, destination, render.convertedFrame.data(), time, hasAlpha, format);
    }
    return true;
}

void OverlayFrame(const Item& item, uint32_t* destination, uint32_t* layer, int32_t time,
                  bool& hasAlpha, const VideoFormat& format) {
    // Blending needs plain pixels; in other formats the layer replaces the frame whole.
    hasAlpha = IsPixelFormat(format) && !HidesWhatIsBeneath(item, time);
    if (!hasAlpha) {
        std::memcpy(destination, layer, FrameBytes(format));
        return;
    }
    const int32_t width = format.header.biWidth, height = format.header.biHeight;
    if (const float opacity = OpacityAt(item, time); opacity < 1)
        AdjustTransparency(item, layer, opacity, width, height);
    ForEachRow("Overlay: " + item.name, height, [&](size_t y) {
        BlendRow(destination + width * y, layer + width * y, width, output.noBackgroundColor);
    });
}

void AdjustTransparency(const Item& item, uint32_t* layer, float opacity, int32_t width,
                        int32_t height) {
    // Opacity in 256ths: 0.5 gives 128, 0.999 gives 255 and a negative value gives 0.
    const auto factor = uint16_t(std::max(opacity, 0.0f) * 256);
    ForEachRow("Adj Transparency: " + item.name, height,
               [&](size_t y) { FadeRow(layer + width * y, width, factor); });
}
