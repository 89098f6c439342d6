/*
 * Finds dialog templates and bitmaps in the running executable by explicit language lookup, then
 * creates the dialogs and bitmaps from the bytes found. It uses the indirect dialog functions and
 * CreateDIBitmap, so the platform's own choice of language never decides. ShowDialog and
 * CreateModelessDialog signal a missing template as -1 or null.
 */
#include "ui/language_resources.h"

#include "base/resources.h"
#include "ui/bitmap_header.h"
#include "base/handles.h"

namespace quorvex {

namespace {

ResourceBytes ResourceInLanguage(HINSTANCE module, LPCSTR type, int id)
{
    return FindResourceByLanguage(module, type, MAKEINTRESOURCEA(id), ThreadResourceLanguage());
}

// Where the image bits of a packed bitmap begin: after the information
// header, the colour masks of a bit-field bitmap and the colour table.
DWORD ImageBitsOffset(const BITMAPINFOHEADER& header)
{
    const DWORD colours = ColourTableEntries(header.biBitCount, header.biClrUsed);
    // For example, a 40-byte header with 16 colours gives 40 + 16 * 4 = 104. Bit-field masks
    // follow only a plain 40-byte header and add 12 bytes; larger headers hold the masks within
    // biSize.
    DWORD offset = header.biSize + colours * sizeof(RGBQUAD);
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER))
        offset += 3 * sizeof(DWORD);
    return offset;
}

}  // namespace

HINSTANCE InstallerResources()
{
    // A null module name gives the executable's own module.
    return GetModuleHandleA(nullptr);
}

LPCDLGTEMPLATEA DialogTemplate(int id)
{
    return static_cast<LPCDLGTEMPLATEA>(ResourceInLanguage(InstallerResources(), RT_DIALOG, id).data);
}

INT_PTR ShowDialog(int id, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    LPCDLGTEMPLATEA found = DialogTemplate(id);
    if (found == nullptr)
        return -1;
    return DialogBoxIndirectParamA(InstallerResources(), found, owner, procedure, parameter);
}

HWND CreateModelessDialog(int id, HWND owner, DLGPROC procedure, LPARAM parameter)
{
    LPCDLGTEMPLATEA found = DialogTemplate(id);
    if (found == nullptr)
        return nullptr;
    return CreateDialogIndirectParamA(InstallerResources(), found, owner, procedure, parameter);
}

HBITMAP LoadBitmapInLanguage(HINSTANCE module, int id)
{
    const ResourceBytes bytes = ResourceInLanguage(module, RT_BITMAP, id);
    if (!bytes || bytes.size < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto* info = static_cast<const BITMAPINFO*>(bytes.data);
    const DWORD bitsOffset = ImageBitsOffset(info->bmiHeader);
    // An offset at or beyond the resource's end leaves no image bits to read.
    if (bitsOffset >= bytes.size)
        return nullptr;
    const void* bits = static_cast<const BYTE*>(bytes.data) + bitsOffset;
    // As the platform loads bitmaps: a two-colour one stays monochrome (a
    // mask), any other becomes compatible with the screen.
    WindowDc screen(nullptr);
    if (!screen)
        return nullptr;
    if (info->bmiHeader.biBitCount == 1) {
        // A new memory DC holds a one-by-one monochrome bitmap, so a bitmap made compatible with
        // it is monochrome. Both device contexts are released by their owners on return, while the
        // bitmap goes to the caller.
        MemoryDc monochrome(screen.Get());
        return monochrome ? CreateDIBitmap(monochrome.Get(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS)
                          : nullptr;
    }
    return CreateDIBitmap(screen.Get(), &info->bmiHeader, CBM_INIT, bits, info, DIB_RGB_COLORS);
}

}  // namespace quorvex
