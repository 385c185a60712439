/*
 * Keeps a window's rectangle in a settings section as position and size, and brings a stray one
 * back onto the screen.
 */
#include "core/window_place.h"

#include "common/geometry.h"

#include <algorithm>

RECT ReadWindowRect(const ProfileSection& section, const RECT& fallback,
                    const std::string& prefix) {
    const auto read = [&](const char* key, int32_t usual, int32_t least) {
        return ReadNumber(section, (prefix + key).c_str(), usual, least, maxWindowPixels);
    };
    // A position may be negative, as on a monitor to the left of the main one, but a size is at
    // least 1.
    return RectAt(read("XPosition", fallback.left, -maxWindowPixels),
                  read("YPosition", fallback.top, -maxWindowPixels),
                  read("Width", Width(fallback), 1), read("Height", Height(fallback), 1));
}

void WriteWindowRect(const ProfileSection& section, const RECT& rect, const std::string& prefix) {
    WriteNumber(section, (prefix + "XPosition").c_str(), rect.left);
    WriteNumber(section, (prefix + "YPosition").c_str(), rect.top);
    WriteNumber(section, (prefix + "Width").c_str(), Width(rect));
    WriteNumber(section, (prefix + "Height").c_str(), Height(rect));
}

RECT KeptOnScreen(const RECT& rect) {
    const auto keep = [](int edge, int screen) {
        // On a screen 1024 wide with a caption height of 23, a left edge of 1100 becomes 1001, -50
        // becomes 0 and 1000 stays. The size is kept, so the right and bottom edges may still lie
        // off the screen.
        return edge > screen ? screen - GetSystemMetrics(SM_CYCAPTION) : std::max(edge, 0);
    };
    return RectAt(keep(rect.left, GetSystemMetrics(SM_CXSCREEN)),
                  keep(rect.top, GetSystemMetrics(SM_CYSCREEN)), Width(rect), Height(rect));
}
