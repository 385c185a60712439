// Taking paths apart and putting them together. A dot in a folder's name is never an extension.
#pragma once

#include <string>
#include <string_view>

// Up to and including the last separator; empty for a bare name.
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);

// Without the dot.
std::string ExtensionOf(std::string_view path);
std::string WithoutExtension(std::string_view path);
std::string WithExtension(std::string_view path, std::string_view extension);

// The path as a host passes it to a media plug-in: data() is followed by the file-name stamp, and
// has room for the extension that an open for writing may add. Read it back through c_str().
std::string StampedName(std::string_view path);
