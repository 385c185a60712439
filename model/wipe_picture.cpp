#include "model/wipe_picture.h"

#include "common/paths.h"
#include "common/text.h"

#include <cstring>

namespace {

WipeParamBlock BlockIn(const Bytes& params) {
    WipeParamBlock block;
    std::memcpy(&block, params.data(), sizeof block);
    return block;
}

} // namespace

std::optional<std::string> WipePictureOf(const Source& source, const Bytes& params) {
    if (!EqualIgnoringCase(FileNameOf(source.path[FINAL_SETTINGS]), wipeTransitionName) ||
        params.size() < sizeof(WipeParamBlock))
        return std::nullopt;
    const std::string path = FieldText(BlockIn(params).picturePath);
    return EqualIgnoringCase(ExtensionOf(path), "BMP") ? std::optional(path) : std::nullopt;
}

void SetWipePicture(Bytes& params, const std::string& path) {
    WipeParamBlock block = BlockIn(params);
    if (path.size() >= sizeof block.picturePath)
        return;
    CopyText(block.picturePath, path);
    std::memcpy(params.data(), &block, sizeof block);
}
