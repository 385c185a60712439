// A plug-in for device types that opens anything, fails to close it, and exports little else.

#include "mavek/media_plugin.h"

MAVEK_EXPORT int MVFILE_IsADosDevice() {
    return 0;
}

MAVEK_EXPORT int MVFILE_OpenFileForRead(MediaHandle* handle, const char*, const char*) {
    static uint32_t record = FourCC("CARD");
    *handle = &record;
    return 1;
}

MAVEK_EXPORT int MVFILE_CloseMediaFile(MediaHandle) {
    return 0;
}
