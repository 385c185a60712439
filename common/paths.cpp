/*
 * Cuts paths at two places, the start of the name and the dot of its extension, so that the parts
 * always join up again.
 */
#include "common/paths.h"

#include "mavek/media_types.h"

namespace {

size_t NameStart(std::string_view path) {
    // Without a separator, npos + 1 wraps to 0 and the whole path is the name.
    return path.find_last_of("\\/:") + 1;
}

// The end of the path when its name has no dot.
size_t ExtensionDot(std::string_view path) {
    const size_t dot = path.rfind('.');
    // In "a.b\c" the dot is at 1 and the name starts at 4, so there is no extension.
    return dot != path.npos && dot >= NameStart(path) ? dot : path.size();
}

} // namespace

std::string FolderOf(std::string_view path) {
    return std::string(path.substr(0, NameStart(path)));
}

std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(NameStart(path)));
}

std::string ExtensionOf(std::string_view path) {
    const size_t dot = ExtensionDot(path);
    return dot < path.size() ? std::string(path.substr(dot + 1)) : std::string();
}

std::string WithoutExtension(std::string_view path) {
    return std::string(path.substr(0, ExtensionDot(path)));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    return WithoutExtension(path).append(".").append(extension);
}

std::string StampedName(std::string_view path) {
    std::string name(path);
    // The room has to exist before the call below, which gets a bare pointer without a size.
    name.append(fileNameStampRoom, '\0');
    StampFileName(name.data());
    return name;
}
