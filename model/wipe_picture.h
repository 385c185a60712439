// A picture that serves as a wipe has no entry of its own: it is named in the parameter blocks of
// the wipe transition's items.
#pragma once

#include "common/files.h"
#include "model/records.h"

inline constexpr char wipeTransitionName[] = "blknwhte.tra";

// Nothing unless these are the parameters of a wipe.
std::optional<std::string> WipePictureOf(const Source& source, const Bytes& params);

// For parameters that name a picture. A path that does not fit leaves them as they are.
void SetWipePicture(Bytes& params, const std::string& path);
