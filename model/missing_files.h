// Finding the files of an entry that are not where it says.
#pragma once

#include "model/records.h"

// Looks where the entry says, then in the program's folder, then asks. False when the user gives
// up.
bool LocatePluginFile(Source& source);

// Opens the variant's file where the entry says, else in the folder last used, else where the user
// says. When the user gives up, the entry keeps the name that it had.
bool LocateAndOpenVariant(Source& source, SettingsIndex variant);

// The same search for the picture of a wipe. Answers with the path as it was when the user gives
// up.
std::string LocateWipePicture(const std::string& path);
