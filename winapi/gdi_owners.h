#pragma once
// Owners of GDI objects and device contexts, and the scopes that lend an
// object to a device context or take a window's context for a while.

#include <windows.h>

#include "winapi/owner.h"

namespace winapi {

// A GDI object (bitmap, font, brush, palette, region), deleted with
// DeleteObject.
template <typename Object>
struct GdiObjectTraits {
    using Handle = Object;
    static Handle None() { return nullptr; }
    static bool Holds(Handle object) { return object != nullptr; }
    static void Close(Handle object) { DeleteObject(object); }
};
template <typename Object>
using GdiObject = Owner<GdiObjectTraits<Object>>;

using BitmapOwner = GdiObject<HBITMAP>;
using FontOwner = GdiObject<HFONT>;
using BrushOwner = GdiObject<HBRUSH>;
using PaletteOwner = GdiObject<HPALETTE>;

// A memory device context, deleted with DeleteDC.
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle None() { return nullptr; }
    static bool Holds(Handle dc) { return dc != nullptr; }
    static void Close(Handle dc) { DeleteDC(dc); }
};
class MemoryDc : public Owner<MemoryDcTraits> {
public:
    // Compatible with another context (or the screen for none).
    explicit MemoryDc(HDC compatibleWith) : Owner(CreateCompatibleDC(compatibleWith)) {}
};

// The device context of a window (or of the screen for a null window),
// released to that window.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc()
    {
        if (dc_ != nullptr)
            ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

// Selects an object into a device context and selects the previous one back:
// a context must not be deleted, nor an object, while ours is selected.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(object != nullptr ? SelectObject(dc, object) : nullptr)
    {
    }
    ~SelectedObject()
    {
        if (previous_ != nullptr && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace winapi
