/*
 * Sorts file types without regard to letter case: TRA and ER are transitions, VFX, 8BF and EFF are
 * effects, and the rest is media.
 */
#include "model/records.h"

#include "common/text.h"

bool IsFileType(const Source& source, std::string_view type) {
    return EqualIgnoringCase(source.fileType[FINAL_SETTINGS], type);
}

SourceKind KindOfFileType(std::string_view type) {
    const auto is = [&](const char* other) { return EqualIgnoringCase(type, other); };
    if (is("TRA") || is("ER"))
        return SourceKind::Transition;
    return is("VFX") || is("8BF") || is("EFF") ? SourceKind::Effect : SourceKind::Media;
}
