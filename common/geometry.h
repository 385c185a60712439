// Points and rectangles of windows.
#pragma once

#include <windows.h>

constexpr int Width(const RECT& rect) {
    return rect.right - rect.left;
}

constexpr int Height(const RECT& rect) {
    return rect.bottom - rect.top;
}

constexpr RECT RectAt(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
}

// The position in a mouse message; negative left of and above the window.
constexpr POINT PointFrom(LPARAM lParam) {
    return {short(LOWORD(lParam)), short(HIWORD(lParam))};
}

inline RECT ClientRect(HWND window) {
    RECT rect{};
    GetClientRect(window, &rect);
    return rect;
}

// The window's frame in screen coordinates.
inline RECT ScreenRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

// A child window's frame in its parent's client coordinates.
inline RECT PlaceInParent(HWND window) {
    RECT rect = ScreenRect(window);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The end point itself is not drawn.
inline void DrawLine(HDC dc, POINT from, POINT to) {
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, to.x, to.y);
}
