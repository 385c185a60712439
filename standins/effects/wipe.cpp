// blknwhte.tra: wipes by the grey levels of a BMP picture, which is stretched over the frame. The
// output appears first where the picture is black, and last where it is white. Without a picture
// that can be read, the wipe runs from left to right.
#include "standins/effects/effect_support.h"

#include <cstring>
#include <map>
#include <numeric>
#include <vector>

namespace {

// One byte for each pixel, with no padding between rows. Empty levels mean that the picture has
// not been loaded yet.
struct GreyPicture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> levels; // bottom-up
};

// By path, so that no frame has to read a file.
std::map<std::string, GreyPicture> loadedPictures;

// Gives an empty path when there are no parameters or they are too small to hold the block.
std::string PicturePath(HGLOBAL params) {
    if (!params || GlobalSize(params) < sizeof(WipeParamBlock))
        return {};
    WipeParamBlock block;
    std::memcpy(&block, GlobalLock(params), sizeof block);
    GlobalUnlock(params);
    // The path may fill its field without a closing zero, so the length is bounded by the field.
    return {block.picturePath, strnlen(block.picturePath, sizeof block.picturePath)};
}

// One row of levels 0 to 255. With a height of 1, Wipe finds this same row for each line of the
// frame.
GreyPicture LeftToRight() {
    GreyPicture ramp{wholeShare, 1, std::vector<uint8_t>(wholeShare)};
    std::iota(ramp.levels.begin(), ramp.levels.end(), 0);
    return ramp;
}

GreyPicture LoadPicture(const std::string& path) {
    const OwnedGdiObject bitmap(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                           LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    BITMAP size{};
    if (!bitmap || !GetObjectA(bitmap.get(), sizeof size, &size))
        return LeftToRight();
    std::vector<RGBQUAD> pixels(size_t(size.bmWidth) * size.bmHeight);
    // Asks for 32 bits with the bottom row first, whatever the file holds. Rows of that depth need
    // no padding, so they fit the vector exactly.
    BITMAPINFO wanted{{sizeof wanted.bmiHeader, size.bmWidth, size.bmHeight, 1, 32}};
    const OwnedMemoryDC dc(CreateCompatibleDC(nullptr));
    if (!GetDIBits(dc.get(), HBITMAP(bitmap.get()), 0, size.bmHeight, pixels.data(), &wanted,
                   DIB_RGB_COLORS))
        return LeftToRight();
    GreyPicture picture{size.bmWidth, size.bmHeight};
    // The plain mean of the channels: 30, 60 and 90 give 60.
    for (const RGBQUAD& pixel : pixels)
        picture.levels.push_back(uint8_t((pixel.rgbRed + pixel.rgbGreen + pixel.rgbBlue) / 3));
    return picture;
}

const GreyPicture& PictureFor(HGLOBAL params) {
    const std::string path = PicturePath(params);
    // A new path gets an empty entry, which is filled at once. A file that cannot be read leaves
    // the ramp in its place, so it is not tried again until ForgetPicture drops the entry.
    GreyPicture& picture = loadedPictures[path];
    if (picture.levels.empty())
        picture = LoadPicture(path);
    return picture;
}

void Wipe(EffectCallRecord& call) {
    const GreyPicture& picture = PictureFor(call.params);
    const uint32_t reached = TransitionShare(call);
    // The column for each x is the same in all rows, so it is worked out once. With a 256 wide
    // picture on a 720 wide frame, x = 100 takes column 25600 / 720 = 35.
    std::vector<int32_t> columns(call.width);
    for (int32_t x = 0; x < call.width; ++x)
        columns[x] = int32_t(int64_t(x) * picture.width / call.width);
    ForEachRow(call, [&](int32_t y, size_t i) {
        const uint8_t* levels =
            &picture.levels[size_t(int64_t(y) * picture.height / call.height) * picture.width];
        for (const int32_t column : columns) {
            // The comparison is strict, so share 0 shows no second source even at level 0, and
            // share 256 shows it even at level 255. Share 128 shows it at levels 0 to 127.
            call.destination[i] = levels[column] < reached ? call.sourceB[i] : call.sourceA[i];
            ++i;
        }
    });
    call.flags |= VEFF_RENDER_OPAQUE;
}

// The entry goes by path, so another item with the same picture has to read the file again at its
// next frame.
void ForgetPicture(EffectCallRecord& call) {
    loadedPictures.erase(PicturePath(call.params));
}

std::string PictureName(HGLOBAL params) {
    const std::string path = PicturePath(params);
    // Without a separator, npos + 1 wraps to 0 and the whole path is kept. An empty result makes
    // Describe use the effect's own name.
    return path.substr(path.find_last_of("\\/") + 1);
}

// There is no setUp, so AnswerMessage answers a setup request by leaving the parameters as they
// were.
constexpr Effect effects[] = {{.name = "Black to White",
                               .inputs = 2,
                               .render = Wipe,
                               .close = ForgetPicture,
                               .nameFor = PictureName}};

} // namespace

MAVEK_EXPORT int ENTRYPOINT(int32_t number, EffectMessage message, void* record) {
    return AnswerMessage(effects, number, message, record);
}
