// Scope guards for what the platform hands out.
#pragma once

#include <windows.h>
#include <mmsystem.h>
#include <vfw.h>

#include <memory>
#include <span>
#include <type_traits>
#include <utility>

template <auto release>
struct ReleaseWith {
    void operator()(auto* handle) const { release(handle); }
};

// A handle that is given to `release` when its owner goes.
template <class HandleType, auto release>
using Owned = std::unique_ptr<std::remove_pointer_t<HandleType>, ReleaseWith<release>>;

using Handle = Owned<HANDLE, CloseHandle>;
using Library = Owned<HMODULE, FreeLibrary>;
using GlobalBlock = Owned<HGLOBAL, GlobalFree>;
using MemoryDC = Owned<HDC, DeleteDC>;
using DrawDib = Owned<HDRAWDIB, DrawDibClose>;
template <class HandleType>
using GdiObject = Owned<HandleType, DeleteObject>;

// The base of guards that are tied to their scope.
struct Pinned {
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};

template <class Action>
class OnExit : Pinned {
public:
    explicit OnExit(Action action) : action(std::move(action)) {}
    ~OnExit() { action(); }

private:
    Action action;
};

// Gives a variable another value for a while.
template <class T>
class Override : Pinned {
public:
    Override(T& variable, std::type_identity_t<T> value)
        : variable(variable), previous(std::exchange(variable, std::move(value))) {}
    ~Override() { variable = std::move(previous); }

private:
    T& variable;
    T previous;
};

// The device context of a window's client area; of the screen for NULL.
class WindowDC : Pinned {
public:
    explicit WindowDC(HWND window) : window(window), dc(GetDC(window)) {}
    ~WindowDC() { ReleaseDC(window, dc); }
    operator HDC() const { return dc; }

private:
    HWND window;
    HDC dc;
};

class PaintDC : Pinned {
public:
    explicit PaintDC(HWND window) : window(window) { BeginPaint(window, &paint); }
    ~PaintDC() { EndPaint(window, &paint); }
    operator HDC() const { return paint.hdc; }
    const RECT& Dirty() const { return paint.rcPaint; }

private:
    HWND window;
    PAINTSTRUCT paint{};
};

// Keeps a pen, brush, font or bitmap selected.
class Selected : Pinned {
public:
    Selected(HDC dc, HGDIOBJ object) : dc(dc), previous(SelectObject(dc, object)) {}
    ~Selected() { SelectObject(dc, previous); }

private:
    HDC dc;
    HGDIOBJ previous;
};

// Puts back a device context's colours, modes, clipping and selections.
class SavedDC : Pinned {
public:
    explicit SavedDC(HDC dc) : dc(dc), state(SaveDC(dc)) {}
    ~SavedDC() { RestoreDC(dc, state); }

private:
    HDC dc;
    int state;
};

// The bytes of a global memory block; none for NULL.
class Locked : Pinned {
public:
    explicit Locked(HGLOBAL block)
        : block(block), start(block ? static_cast<BYTE*>(GlobalLock(block)) : nullptr) {}
    ~Locked() {
        if (start)
            GlobalUnlock(block);
    }
    std::span<BYTE> Bytes() const { return {start, start ? size_t(GlobalSize(block)) : 0}; }

private:
    HGLOBAL block;
    BYTE* start;
};

class WaitCursor : Pinned {
public:
    ~WaitCursor() { SetCursor(previous); }

private:
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
};

// Keeps the system from showing its own boxes about missing files and empty drives.
class QuietErrors : Pinned {
public:
    QuietErrors() { SetErrorMode(previous | SEM_NOOPENFILEERRORBOX | SEM_FAILCRITICALERRORS); }
    ~QuietErrors() { SetErrorMode(previous); }

private:
    UINT previous = GetErrorMode();
};
